// The scene's render target as a view of the render window: while the target
// is not the window, the scene is drawn into an off-screen framebuffer of that
// format and the window shows its picture (render_target/target_framebuffer).
// `t` over the scene steps the target through its formats.
#pragma once

#include "render_window.h"

RenderView renderTargetView();

// Whether the scene is drawn into an off-screen target now: a format other
// than the window's, which the context takes.
bool sceneInTarget();

// The target made ready for a window of that size, for a view that draws the
// scene into it instead of the normal view (the grid); false for the window
// or a format the context refuses.
bool prepareSceneTarget(int width, int height);

// Why the context refused the chosen format; "" while it takes it.
const char* targetProblem();

// The scene record's target moved on to the next format (after the last, the
// window again).
void stepSceneTarget();
