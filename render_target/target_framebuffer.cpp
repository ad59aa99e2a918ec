#define GL_GLEXT_PROTOTYPES
#include "target_framebuffer.h"

#include "scene_rect.h"
#include "window_pixels.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

struct Buffers {
    GLuint framebuffer = 0, colour = 0, texture = 0, depth = 0;
};

struct Target {
    const TargetFormat* format = nullptr;
    int samples = 1, width = 0, height = 0;
    Buffers drawn;     // what the scene is drawn into
    Buffers resolved;  // its one-sample twin, while drawn has 4 samples
    bool resolvedCurrent = false;
};

// The target the scene is drawn into, and in a comparison the second one.
Target targets[2];
int current = 0;
Target& slot() { return targets[current]; }

void release(Buffers& b) {
    glDeleteFramebuffers(1, &b.framebuffer);
    glDeleteRenderbuffers(1, &b.colour);
    glDeleteTextures(1, &b.texture);
    glDeleteRenderbuffers(1, &b.depth);
    b = Buffers();
}

// A one-sample colour buffer is a texture, which the marking of values over 1
// samples; a multisampled one a renderbuffer.
GLenum make(Buffers& b, GLenum format, int samples, int width, int height) {
    glGenFramebuffers(1, &b.framebuffer);
    glGenRenderbuffers(1, &b.depth);
    GLsizei count = samples > 1 ? samples : 0;
    if (samples > 1) {
        glGenRenderbuffers(1, &b.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, b.colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
    } else {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &b.texture);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    }
    glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    if (samples > 1)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status;
}

// The multisampled colour resolved into the twin, once a frame's drawing is done.
void resolve() {
    if (slot().samples == 1 || slot().resolvedCurrent) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, slot().drawn.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot().resolved.framebuffer);
    glBlitFramebuffer(0, 0, slot().width, slot().height, 0, 0, slot().width, slot().height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    slot().resolvedCurrent = true;
}

GLuint pictureFramebuffer() { return slot().samples > 1 ? slot().resolved.framebuffer : slot().drawn.framebuffer; }
GLuint pictureTexture() { return slot().samples > 1 ? slot().resolved.texture : slot().drawn.texture; }

// Pixels whose stored colour passes 1 in any channel, hatched magenta and
// black in stripes 4 pixels wide, over the window's picture of the slot().
const char* const markerSource = R"(#version 120
uniform sampler2D picture;
uniform vec2 size;
void main() {
    vec4 c = texture2D(picture, gl_FragCoord.xy / size);
    if (max(c.r, max(c.g, c.b)) <= 1.0) discard;
    gl_FragColor = mod(gl_FragCoord.x + gl_FragCoord.y, 8.0) < 4.0 ? vec4(1.0, 0.0, 1.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
)";

GLuint markerProgram() {
    static GLuint program = 0;
    if (program != 0) return program;
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &markerSource, nullptr);
    glCompileShader(shader);
    program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    return program;
}

void markValuesOverOne(int width, int height) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    beginWindowPixels(width, height);
    GLuint program = markerProgram();
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glUniform2f(glGetUniformLocation(program, "size"), float(width), float(height));
    glBindTexture(GL_TEXTURE_2D, pictureTexture());
    glRecti(0, 0, width, height);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    endWindowPixels();
    glPopAttrib();
}

}  // namespace

void selectTarget(int which) { current = which == 1 ? 1 : 0; }

bool prepareTarget(const TargetFormat& format, int samples, int width, int height, const char** problem) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (samples != 4) samples = 1;
    if (slot().format == &format && slot().samples == samples && slot().width == width && slot().height == height &&
        slot().drawn.framebuffer != 0)
        return true;
    release(slot().drawn);
    release(slot().resolved);
    slot() = Target();
    GLenum status = make(slot().drawn, format.internalFormat, samples, width, height);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples > 1)
        status = make(slot().resolved, format.internalFormat, 1, width, height);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        release(slot().drawn);
        release(slot().resolved);
        *problem = status == GL_FRAMEBUFFER_UNSUPPORTED ? "the context does not render to this format"
                                                        : "the context could not make this framebuffer";
        return false;
    }
    slot().format = &format;
    slot().samples = samples;
    slot().width = width;
    slot().height = height;
    return true;
}

void beginTargetDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, slot().drawn.framebuffer);
    if (slot().format->srgb) glEnable(GL_FRAMEBUFFER_SRGB);
    slot().resolvedCurrent = false;
}

void beginResolvedDrawing() {
    resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer());
    if (slot().format->srgb) glEnable(GL_FRAMEBUFFER_SRGB);
}

// The window reports an sRGB back buffer and would encode while this is on.
void endTargetDrawing() {
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void readTargetPixel(int x, int y, float rgba[4]) {
    resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void showTargetPixel(int x, int y) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(x, y, x + 1, y + 1, x, y, x + 1, y + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Only the scene's part: the panel covers the rest of the window.
void showTarget(int width, int height, bool markOverOne, int fromX, int toX) {
    resolve();
    SceneRect area = sceneRect(width, height);
    if (fromX >= 0) {
        area.width = std::max(0, std::min(toX, area.x + area.width) - std::max(fromX, area.x));
        area.x = std::max(fromX, area.x);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, area.x, area.y,
                      area.x + area.width, area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (markOverOne && slot().format->floating) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
        markValuesOverOne(width, height);
        glDisable(GL_SCISSOR_TEST);
    }
}
