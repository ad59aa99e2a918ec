#define GL_GLEXT_PROTOTYPES
#include "target_framebuffer.h"

#include <GL/glext.h>

namespace {

struct Buffers {
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

struct Target {
    const TargetFormat* format = nullptr;
    int samples = 1, width = 0, height = 0;
    Buffers drawn;     // what the scene is drawn into
    Buffers resolved;  // its one-sample twin, while drawn has 4 samples
    bool resolvedCurrent = false;
};

Target target;

void release(Buffers& b) {
    glDeleteFramebuffers(1, &b.framebuffer);
    glDeleteRenderbuffers(1, &b.colour);
    glDeleteRenderbuffers(1, &b.depth);
    b = Buffers();
}

GLenum make(Buffers& b, GLenum format, int samples, int width, int height) {
    glGenFramebuffers(1, &b.framebuffer);
    glGenRenderbuffers(1, &b.colour);
    glGenRenderbuffers(1, &b.depth);
    GLsizei count = samples > 1 ? samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, b.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status;
}

// The multisampled colour resolved into the twin, once a frame's drawing is done.
void resolve() {
    if (target.samples == 1 || target.resolvedCurrent) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.drawn.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolved.framebuffer);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.resolvedCurrent = true;
}

GLuint pictureFramebuffer() { return target.samples > 1 ? target.resolved.framebuffer : target.drawn.framebuffer; }

}  // namespace

bool prepareTarget(const TargetFormat& format, int samples, int width, int height, const char** problem) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (samples != 4) samples = 1;
    if (target.format == &format && target.samples == samples && target.width == width && target.height == height &&
        target.drawn.framebuffer != 0)
        return true;
    release(target.drawn);
    release(target.resolved);
    target = Target();
    GLenum status = make(target.drawn, format.internalFormat, samples, width, height);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples > 1)
        status = make(target.resolved, format.internalFormat, 1, width, height);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        release(target.drawn);
        release(target.resolved);
        *problem = status == GL_FRAMEBUFFER_UNSUPPORTED ? "the context does not render to this format"
                                                        : "the context could not make this framebuffer";
        return false;
    }
    target.format = &format;
    target.samples = samples;
    target.width = width;
    target.height = height;
    return true;
}

void beginTargetDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, target.drawn.framebuffer);
    if (target.format->srgb) glEnable(GL_FRAMEBUFFER_SRGB);
    target.resolvedCurrent = false;
}

void beginResolvedDrawing() {
    resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer());
    if (target.format->srgb) glEnable(GL_FRAMEBUFFER_SRGB);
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

void showTarget(int width, int height) {
    resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
