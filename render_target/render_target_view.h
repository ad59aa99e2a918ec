// The scene's render target as a view of the render window: while the target
// is not the window, the scene is drawn into an off-screen framebuffer of that
// format and the window shows its picture (render_target/target_framebuffer).
// `t` over the scene steps the target through its formats.
#pragma once

#include "render_view.h"
#include "target_formats.h"
#include "scene_targets.h"
#include "target_framebuffer.h"

#include <vector>

RenderView renderTargetView();

// Whether the scene is drawn into an off-screen target now: a format other
// than the window's, which the context takes.
bool sceneInTarget(const SceneState& scene, const SceneTargets& targets);

// The target made ready for a window of that size, for a view that draws the
// scene into it instead of the normal view (the grid); false for the window
// or a format the context refuses.
bool prepareSceneTarget(const SceneState& scene, SceneTargets& targets, int width, int height);

// Why the context refused the chosen format; "" while it takes it.
const char* targetProblem(const SceneState& scene, const SceneTargets& targets);

// The scene record's target moved on to the next format (after the last, the
// window again).
void stepSceneTarget(SceneState& scene);

// Two targets side by side: the scene's on the left of a divider the pointer
// drags, the second on its right, each labelled with its format. Turned on
// the first time, it compares GL_RGBA8 with GL_SRGB8_ALPHA8.
void compareTargets(SceneState& scene, bool on);

// The format of the scene's target (0) or the comparison's second (1): the
// scene's own on both sides of a comparison by transparency.
const TargetFormat& targetFormatOf(const SceneState& scene, int which);

// The Transparency drawn on a side: the scene's, or in a comparison by
// transparency as blended on the left and weighted blended on the right.
int sceneTransparencyOf(const SceneState& scene, int which);

// Which target shows at a window pixel's column (GL's x): 1 right of the
// divider while comparing, else 0.
int sceneTargetAt(const SceneState& scene, const SceneTargets& targets, int x, int windowWidth, int windowHeight);

// What the scene's float targets store, beyond what a display shows: the
// values under the scene's part of the window, each column from the target
// the window shows there, the top row first, with alpha while a shown target
// stores it.
struct StoredValues {
    int width = 0, height = 0;
    int channels = 0;           // 3 (RGB) or 4 (RGBA)
    std::vector<float> values;  // width × height × channels
};

// The values of the scene's last drawing into its targets; false, leaving
// *values empty, unless a target it shows stores floats (else a PNG holds
// all there is).
bool storedSceneValues(const SceneState& scene, SceneTargets& targets, int windowWidth, int windowHeight,
                       StoredValues* values);
