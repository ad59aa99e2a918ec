// The off-screen framebuffer the scene is drawn into when its target is not
// the window: a colour buffer in the target's format and a depth buffer, of
// the scene's size (the window's part above the panel), with 1 or 4 samples
// (then resolved into a one-sample twin). Made again when the format, the
// samples or the window's size change. Every call takes window pixels; while
// drawing into it, viewports and scissors go through drawing_origin.h. Needs
// the render window's context current.
#pragma once

#include "target_formats.h"

// Which of two targets the calls below work on: 0, the scene's, or 1, the
// second of a comparison. Stays until selected again.
void selectTarget(int which);

// Makes the framebuffer ready for the format, samples and size; false, with
// the reason from GL, when the context refuses it.
bool prepareTarget(const TargetFormat& format, int samples, int width, int height, const char** problem);

// Drawing goes to the target, in its terms: an sRGB target blends in linear
// light (GL_FRAMEBUFFER_SRGB, on only while drawing into it). endTargetDrawing
// puts the window's framebuffer back.
void beginTargetDrawing();
void endTargetDrawing();

// The target's stored values at the window's pixel (GL's origin, bottom left),
// as floats; the multisampled colour read from its resolved twin.
void readTargetPixel(int x, int y, float rgba[4]);

// The stored values over a rectangle of window pixels (GL's origin), as RGBA
// floats, the bottom row first: width × height × 4 of them.
void readTargetArea(int x, int y, int width, int height, float* rgba);

// The target's picture copied into the window's back buffer as a display gets
// it: the stored values, clamped to 0..1, with no conversion (an sRGB target
// shows its encoded values). With markOverOne, a float target's pixels whose
// colour passes 1 in any channel are hatched magenta and black. Only the
// columns fromX..toX (window pixels) of the scene when given.
void showTarget(int width, int height, bool markOverOne = false, int fromX = -1, int toX = -1);

// One pixel of the target's picture copied to the window's back buffer again.
void showTargetPixel(int x, int y);

// The one-sample framebuffer that holds the target's picture, for work that
// draws into it and reads it back (the inspector): bound for drawing and
// reading until endTargetDrawing.
void beginResolvedDrawing();
