#define GL_GLEXT_PROTOTYPES
#include "target_framebuffer.h"

#include "drawing_origin.h"
#include "offscreen_image.h"
#include "scene_rect.h"
#include "window_pixels.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

// A multisampled framebuffer: colour and depth renderbuffers.
struct Multisampled {
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

// It holds the scene's part of the window alone: its pixel (0, 0) is the
// scene's corner. A target of the whole window drew under a scissor and
// resolved what the panel covers.
struct Target {
    const TargetFormat* format = nullptr;
    int samples = 1, width = 0, height = 0;  // the window's size
    SceneRect area;                           // the scene's part, which the framebuffer's size is
    // The one-sample picture: drawn into at 1 sample, the resolve at 4. A
    // texture, which the marking of values over 1 samples.
    OffscreenImage picture;
    Multisampled multisampled;  // drawn into at 4 samples
    bool resolvedCurrent = false;
};

// The target the scene is drawn into, and in a comparison the second one.
Target targets[2];
int current = 0;
Target& slot() { return targets[current]; }

void release(Multisampled& m) {
    glDeleteFramebuffers(1, &m.framebuffer);
    glDeleteRenderbuffers(1, &m.colour);
    glDeleteRenderbuffers(1, &m.depth);
    m = Multisampled();
}

GLenum status(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum complete = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

GLenum makeMultisampled(Multisampled& m, GLenum format, int samples, int width, int height) {
    glGenFramebuffers(1, &m.framebuffer);
    glGenRenderbuffers(1, &m.colour);
    glGenRenderbuffers(1, &m.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status(m.framebuffer);
}

GLuint drawnFramebuffer() { return slot().samples > 1 ? slot().multisampled.framebuffer : slot().picture.framebuffer; }

// The multisampled colour resolved into the twin, once a frame's drawing is
// done; no depth, which whatever draws into the twin clears first. A resolve
// of both over the whole window took two fifths of a frame.
void resolve() {
    if (slot().samples == 1 || slot().resolvedCurrent) return;
    int w = slot().picture.width, h = slot().picture.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, slot().multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot().picture.framebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    slot().resolvedCurrent = true;
}

GLuint pictureFramebuffer() { return slot().picture.framebuffer; }
GLuint pictureTexture() { return slot().picture.colour; }

// Pixels whose stored colour passes 1 in any channel, hatched magenta and
// black in stripes 4 pixels wide, over the window's picture of the slot().
const char* const markerSource = R"(#version 120
uniform sampler2D picture;
uniform vec2 corner, size;  // the scene's part of the window, which the picture holds
void main() {
    vec4 c = texture2D(picture, (gl_FragCoord.xy - corner) / size);
    if (max(c.r, max(c.g, c.b)) <= 1.0) discard;
    gl_FragColor = mod(gl_FragCoord.x + gl_FragCoord.y, 8.0) < 4.0 ? vec4(1.0, 0.0, 1.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
)";

GLuint markerProgram() {
    // Built at the first use and kept for later calls.
    static GLuint program = 0;
    if (program != 0) return program;
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &markerSource, nullptr);
    glCompileShader(shader);
    program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    // Only marks the shader for deletion: it lives on while attached to the program.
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
    glUniform2f(glGetUniformLocation(program, "corner"), float(slot().area.x), float(slot().area.y));
    glUniform2f(glGetUniformLocation(program, "size"), float(slot().area.width), float(slot().area.height));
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
    Target& t = slot();
    if (t.format == &format && t.samples == samples && t.width == width && t.height == height) return true;
    release(t.multisampled);
    t.format = nullptr;  // made again at the next call unless complete
    t.resolvedCurrent = false;
    t.area = sceneRect(width, height);
    int w = std::max(1, t.area.width), h = std::max(1, t.area.height);
    sizeOffscreenImage(t.picture, w, h, true, format.internalFormat);
    GLenum complete = status(t.picture.framebuffer);
    if (complete == GL_FRAMEBUFFER_COMPLETE && samples > 1)
        complete = makeMultisampled(t.multisampled, format.internalFormat, samples, w, h);
    if (complete != GL_FRAMEBUFFER_COMPLETE) {
        release(t.multisampled);
        *problem = complete == GL_FRAMEBUFFER_UNSUPPORTED ? "the context does not render to this format"
                                                          : "the context could not make this framebuffer";
        return false;
    }
    slot().format = &format;
    slot().samples = samples;
    slot().width = width;
    slot().height = height;
    return true;
}

namespace {

// Window pixels land on the target's, the scene's corner at its origin.
void bindForDrawing(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    setDrawingOrigin(-slot().area.x, -slot().area.y, slot().width, slot().height);
    if (slot().format->srgb) glEnable(GL_FRAMEBUFFER_SRGB);
}

}  // namespace

void beginTargetDrawing() {
    bindForDrawing(drawnFramebuffer());
    slot().resolvedCurrent = false;
}

void beginResolvedDrawing() {
    resolve();
    bindForDrawing(pictureFramebuffer());
}

// The window reports an sRGB back buffer and would encode while this is on.
void endTargetDrawing() {
    glDisable(GL_FRAMEBUFFER_SRGB);
    resetDrawingOrigin();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void readTargetPixel(int x, int y, float rgba[4]) {
    resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glReadPixels(x - slot().area.x, y - slot().area.y, 1, 1, GL_RGBA, GL_FLOAT, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void readTargetArea(int x, int y, int width, int height, float* rgba) {
    resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x - slot().area.x, y - slot().area.y, width, height, GL_RGBA, GL_FLOAT, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void showTargetPixel(int x, int y) {
    int tx = x - slot().area.x, ty = y - slot().area.y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(tx, ty, tx + 1, ty + 1, x, y, x + 1, y + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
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
    int tx = area.x - slot().area.x, ty = area.y - slot().area.y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(tx, ty, tx + area.width, ty + area.height, area.x, area.y, area.x + area.width,
                      area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (markOverOne && slot().format->floating) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
        markValuesOverOne(width, height);
        glDisable(GL_SCISSOR_TEST);
    }
}
