/*
 * Keeps an off-screen framebuffer for the scene and copies its pixels to the window or to the
 * caller. prepareTarget must succeed first; a frame then draws between beginTargetDrawing and
 * endTargetDrawing, and the reading and showing calls use the one-sample picture. At 4 samples the
 * drawing lands in a separate multisampled framebuffer, and resolvedCurrent tells whether the
 * picture has caught up with it.
 */
#define GL_GLEXT_PROTOTYPES
#include "target_framebuffer.h"

#include "scene_view.h"
#include "float_rounding.h"

#include "drawing_origin.h"
#include "offscreen_image.h"
#include "scene_rect.h"
#include "window_pixels.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

// GL ignores the name 0 when deleting, so an image that was never made can be passed too.
void release(MultisampledImage& m) {
    glDeleteFramebuffers(1, &m.framebuffer);
    glDeleteRenderbuffers(1, &m.colour);
    glDeleteRenderbuffers(1, &m.depth);
    m = MultisampledImage();
}

GLenum status(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum complete = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    return complete;
}

// Both buffers get the same sample count, since mixed counts make a framebuffer incomplete. On
// failure the names stay in m for the caller to release.
GLenum makeMultisampled(MultisampledImage& m, GLenum format, int samples, int width, int height) {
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
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    return status(m.framebuffer);
}

GLuint drawnFramebuffer(const DrawTarget& t) { return t.samples > 1 ? t.multisampled.framebuffer : t.picture.framebuffer; }

// The multisampled colour resolved into the twin, once a frame's drawing is
// done; no depth, which whatever draws into the twin clears first. A resolve
// of both over the whole window took two fifths of a frame.
void resolve(DrawTarget& t) {
    // At 1 sample the scene was drawn straight into the picture. At 4, the flag spares a second
    // blit until beginTargetDrawing clears it, so several reads of one frame cost one resolve.
    if (t.samples == 1 || t.resolvedCurrent) return;
    int w = t.picture.width, h = t.picture.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.picture.framebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    t.resolvedCurrent = true;
}

// Pixels whose stored colour passes 1 in any channel, hatched magenta and
// black in stripes 4 pixels wide, over the window's picture of the target.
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

void markValuesOverOne(const DrawTarget& t, int width, int height) {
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
    glUniform2f(glGetUniformLocation(program, "corner"), float(t.area.x), float(t.area.y));
    glUniform2f(glGetUniformLocation(program, "size"), float(t.area.width), float(t.area.height));
    glBindTexture(GL_TEXTURE_2D, t.picture.colour);
    // The rectangle spans the whole window; the scissor set by showTarget is what confines it to
    // the scene's part.
    glRecti(0, 0, width, height);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    endWindowPixels();
    glPopAttrib();
}

}  // namespace

bool prepareTarget(DrawTarget& t, const TargetFormat& format, int samples, int width, int height, const char** problem,
                   const SceneRect* part) {
    if (format.floating) learnSmallFloatRounding();
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (samples != 4) samples = 1;
    SceneRect area = part != nullptr ? *part : sceneRect(width, height);
    bool sameArea = t.area.x == area.x && t.area.y == area.y && t.area.width == area.width && t.area.height == area.height;
    // The format is compared by address, so the TargetFormat passed in must outlive the target,
    // and an equal copy elsewhere would cause a rebuild.
    if (t.format == &format && t.samples == samples && t.width == width && t.height == height && sameArea) return true;
    release(t.multisampled);
    t.format = nullptr;  // made again at the next call unless complete
    t.resolvedCurrent = false;
    t.area = area;
    // An empty area still gets images of one pixel, as a zero-sized attachment is incomplete;
    // t.area keeps the size it was given.
    int w = std::max(1, t.area.width), h = std::max(1, t.area.height);
    sizeOffscreenImage(t.picture, w, h, true, format.internalFormat);
    GLenum complete = status(t.picture.framebuffer);
    if (complete == GL_FRAMEBUFFER_COMPLETE && samples > 1)
        complete = makeMultisampled(t.multisampled, format.internalFormat, samples, w, h);
    // Here t.format is still null, so the next call cannot take the early return and tries again.
    // The picture stays allocated, and problem is written only on this path.
    if (complete != GL_FRAMEBUFFER_COMPLETE) {
        release(t.multisampled);
        *problem = complete == GL_FRAMEBUFFER_UNSUPPORTED ? "the context does not render to this format"
                                                          : "the context could not make this framebuffer";
        return false;
    }
    t.format = &format;
    t.samples = samples;
    t.width = width;
    t.height = height;
    return true;
}

namespace {

// Window pixels land on the target's, the scene's corner at its origin: the
// whole window's viewport, as the frame's projection expects.
void bindForDrawing(const DrawTarget& t, GLuint framebuffer) {
    // With the scene's corner at (0, 200) in a 1280 by 720 window, the viewport becomes (0, -200,
    // 1280, 720), so window pixel (10, 210) lands on the target's (10, 10). GL accepts a negative
    // viewport origin.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    WindowOrigin origin = targetOrigin(t);
    glViewport(origin.x, origin.y, t.width, t.height);
    if (t.format->srgb) glEnable(GL_FRAMEBUFFER_SRGB);
}

}  // namespace

WindowOrigin targetOrigin(const DrawTarget& t) { return {-t.area.x, -t.area.y}; }

void beginTargetDrawing(DrawTarget& t) {
    bindForDrawing(t, drawnFramebuffer(t));
    t.resolvedCurrent = false;
}

// Unlike resolve, this leaves resolvedCurrent alone, because drawing goes on and the frame still
// needs its final resolve. The bindings end up split: drawing to the samples, reading from the
// picture.
void resolveForReading(DrawTarget& t) {
    if (t.samples == 1) return;
    // As the frame resolves: with no sRGB conversion on.
    GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_FRAMEBUFFER_SRGB);
    int w = t.picture.width, h = t.picture.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.picture.framebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.multisampled.framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.picture.framebuffer);
    if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
}

// At 4 samples the flag stays true after the resolve, so what is then drawn into the picture
// survives later reads and shows, until the next beginTargetDrawing.
void beginResolvedDrawing(DrawTarget& t) {
    resolve(t);
    bindForDrawing(t, t.picture.framebuffer);
}

// The window reports an sRGB back buffer and would encode while this is on.
void endTargetDrawing(const DrawTarget& t) {
    glDisable(GL_FRAMEBUFFER_SRGB);
    // The viewport as it stands, in the window's pixels again.
    GLint viewport[4];
    // The viewport is read back rather than taken from t, since drawing may have changed it.
    // Subtracting the origin undoes bindForDrawing's shift: a y of -200 less -200 is 0.
    glGetIntegerv(GL_VIEWPORT, viewport);
    WindowOrigin origin = targetOrigin(t);
    glViewport(viewport[0] - origin.x, viewport[1] - origin.y, viewport[2], viewport[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
}

void readTargetPixel(DrawTarget& t, int x, int y, float rgba[4]) {
    resolve(t);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.picture.framebuffer);
    glReadPixels(x - t.area.x, y - t.area.y, 1, 1, GL_RGBA, GL_FLOAT, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowFramebuffer());
}

void readTargetArea(DrawTarget& t, int x, int y, int width, int height, float* rgba) {
    resolve(t);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.picture.framebuffer);
    // A row is width times 16 bytes, already a multiple of 4, so this alignment adds no padding
    // and rgba fills without gaps.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x - t.area.x, y - t.area.y, width, height, GL_RGBA, GL_FLOAT, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowFramebuffer());
}

// There is no resolve here: it copies the picture as last resolved, so at 4 samples a showTarget
// or a read has to come before it.
void showTargetPixel(const DrawTarget& t, int x, int y) {
    int tx = x - t.area.x, ty = y - t.area.y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer());
    glBlitFramebuffer(tx, ty, tx + 1, ty + 1, x, y, x + 1, y + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
}

// Only the scene's part: the panel covers the rest of the window.
void showTarget(DrawTarget& t, int width, int height, bool markOverOne, int fromX, int toX) {
    resolve(t);
    SceneRect area = sceneRect(width, height);
    if (fromX >= 0) {
        // The width comes first because it needs the old area.x. For a scene from 0 to 800 and
        // columns 200 to 500 it is min(500, 800) - max(200, 0) = 300, then x becomes 200. Columns
        // that miss the scene give 0, not a negative width.
        area.width = std::max(0, std::min(toX, area.x + area.width) - std::max(fromX, area.x));
        area.x = std::max(fromX, area.x);
    }
    int tx = area.x - t.area.x, ty = area.y - t.area.y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer());
    glBlitFramebuffer(tx, ty, tx + area.width, ty + area.height, area.x, area.y, area.x + area.width,
                      area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    if (markOverOne && t.format->floating) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
        markValuesOverOne(t, width, height);
        glDisable(GL_SCISSOR_TEST);
    }
}
