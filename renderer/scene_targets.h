// The off-screen framebuffers the scene is drawn into, as one value the
// program makes once and hands to every view that draws into them, shows
// them or reads them back: the scene's target and a comparison's second,
// each with why the context last refused its format (said once a format).
// And what the scene's sides need of them: where the divider stands, which
// side a pixel shows, the stored values.
#pragma once

#include "scene_drawing.h"
#include "scene_mode.h"
#include "scene_state.h"
#include "target_framebuffer.h"

#include <vector>

struct TargetRefusal {
    const char* problem = "";
    const TargetFormat* format = nullptr;
};

struct SceneTargets {
    DrawTarget sides[2];
    TargetRefusal refusals[2];
};

// Whether the scene is drawn into an off-screen target now: a format other
// than the window's, which the context takes.
bool sceneInTarget(const SceneState& scene, const SceneTargets& targets);

// A side's target (0 the scene's, 1 the comparison's second) made ready for
// a window of that size, holding only `part` of the scene where given; false,
// with the refusal kept and said once, for a format the context refuses.
bool prepareSceneSide(const SceneState& scene, SceneTargets& targets, int which, int width, int height,
                      const SceneRect* part = nullptr);
// The scene's target made ready for a window of that size, for a view that
// draws the scene into it instead of the normal view (the grid); false for
// the window or a format the context refuses.
bool prepareSceneTarget(const SceneState& scene, SceneTargets& targets, int width, int height);

// The one drawing of the scene into a target made ready (prepareTarget), in
// its own pixels, as the drawing asks.
void drawSceneInto(const SceneState& scene, DrawTarget& target, SceneDrawing drawing = SceneDrawing());
// The scene drawn into a side's target, with that side's transparency.
void drawSceneSide(const SceneState& scene, SceneTargets& targets, int which);

// Why the context refused the chosen format; "" while it takes it.
const char* targetProblem(const SceneState& scene, const SceneTargets& targets);

// Where the divider stands in the scene's area, in window pixels.
int compareSplitX(const SceneState& scene, const SceneRect& area);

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
