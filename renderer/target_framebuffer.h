// The off-screen framebuffer the scene is drawn into when its target is not
// the window: a colour buffer in the target's format and a depth buffer, of
// the scene's size (the window's part above the panel), with 1 or 4 samples
// (then resolved into a one-sample twin). Made again when the format, the
// samples or the window's size change. Every call takes window pixels; while
// drawing into it, viewports and scissors go through drawing_origin.h. Needs
// the render window's context current.
#pragma once

#include "drawing_origin.h"
#include "offscreen_image.h"
#include "scene_rect.h"
#include "target_formats.h"

// A multisampled framebuffer: colour and depth renderbuffers.
struct MultisampledImage {
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

// One target, as a value every call below is given. It holds the scene's
// part of the window alone: its pixel (0, 0) is the scene's corner (a target
// of the whole window drew under a scissor and resolved what the panel
// covers).
struct DrawTarget {
    const TargetFormat* format = nullptr;  // null until prepared
    int samples = 1, width = 0, height = 0;  // the window's size
    SceneRect area;                          // the scene's part, which the framebuffer's size is
    // The one-sample picture: drawn into at 1 sample, the resolve at 4. A
    // texture, which the marking of values over 1 samples.
    OffscreenImage picture;
    MultisampledImage multisampled;  // drawn into at 4 samples
    bool resolvedCurrent = false;
};

// Makes the framebuffer ready for the format, samples and size; false, with
// the reason from GL, when the context refuses it. It holds the scene's part
// of a window of that size, or only `part` of it (window pixels) where given:
// a compared side's, which is then all that is drawn.
bool prepareTarget(DrawTarget& target, const TargetFormat& format, int samples, int width, int height,
                   const char** problem, const SceneRect* part = nullptr);

// Drawing goes to the target, in its terms: an sRGB target blends in linear
// light (GL_FRAMEBUFFER_SRGB, on only while drawing into it). endTargetDrawing
// puts the window's framebuffer back.
void beginTargetDrawing(DrawTarget& target);
void endTargetDrawing(const DrawTarget& target);

// Where the window's pixel (0, 0) lies in the target: the scene's corner is
// its origin.
WindowOrigin targetOrigin(const DrawTarget& target);

// The target's stored values at the window's pixel (GL's origin, bottom left),
// as floats; the multisampled colour read from its resolved twin.
void readTargetPixel(DrawTarget& target, int x, int y, float rgba[4]);

// The stored values over a rectangle of window pixels (GL's origin), as RGBA
// floats, the bottom row first: width × height × 4 of them.
void readTargetArea(DrawTarget& target, int x, int y, int width, int height, float* rgba);

// The target's picture copied into the window's back buffer as a display gets
// it: the stored values, clamped to 0..1, with no conversion (an sRGB target
// shows its encoded values). With markOverOne, a float target's pixels whose
// colour passes 1 in any channel are hatched magenta and black. Only the
// columns fromX..toX (window pixels) of the scene when given.
void showTarget(DrawTarget& target, int width, int height, bool markOverOne = false, int fromX = -1, int toX = -1);

// One pixel of the target's picture copied to the window's back buffer again.
void showTargetPixel(const DrawTarget& target, int x, int y);

// The one-sample framebuffer that holds the target's picture, for work that
// draws into it and reads it back (the inspector): bound for drawing and
// reading until endTargetDrawing.
void beginResolvedDrawing(DrawTarget& target);
// While drawing into a multisampled target (beginTargetDrawing): its samples
// resolved into the picture, which reads then come from, the drawing still
// going to the samples. The scissor keeps to what is read.
void resolveForReading(DrawTarget& target);
