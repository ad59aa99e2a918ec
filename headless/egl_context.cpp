/*
 * Makes a desktop OpenGL context current with no window system, trying Mesa's surfaceless platform
 * before the first EGL device. Since no surface comes with it, a caller has to bind a framebuffer
 * of its own before drawing. The size limit is read from the current context, so it is valid only
 * after the context has been opened.
 */
#include "egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

namespace {

EGLDisplay platformDisplay() {
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr) return EGL_NO_DISPLAY;
    // Asked without a display, EGL lists its client extensions; it returns null where it cannot,
    // which counts here as none offered.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    std::string offered = extensions != nullptr ? extensions : "";
    if (offered.find("EGL_MESA_platform_surfaceless") != std::string::npos) {
        EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display that fails to initialize is not the end: control falls through to the device
        // platform.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (offered.find("EGL_EXT_platform_device") == std::string::npos || queryDevices == nullptr) return EGL_NO_DISPLAY;
    EGLDeviceEXT device = nullptr;
    EGLint count = 0;
    if (!queryDevices(1, &device, &count) || count < 1) return EGL_NO_DISPLAY;
    EGLDisplay display = getDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

}  // namespace

bool openHeadlessContext(std::string* problem) {
    EGLDisplay display = platformDisplay();
    if (display == EGL_NO_DISPLAY) {
        *problem = "no EGL device: neither EGL_MESA_platform_surfaceless nor EGL_EXT_platform_device gives a display";
        return false;
    }
    // Must precede eglCreateContext, which makes a context for the bound API, and EGL's default is
    // OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        *problem = "no EGL device: this EGL offers no desktop OpenGL";
        return false;
    }
    // No version asked: the highest compatibility context, as GLX gives the window.
    const EGLint wanted[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, wanted);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        *problem = "no EGL device: no OpenGL 3 compatibility context with no surface";
        return false;
    }
    return true;
}

int headlessLargestSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint texture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    // The smaller limit holds for renderbuffers and textures alike: 16384 and 8192 give 8192.
    return int(largest < texture ? largest : texture);
}
