// How the scene's layers are drawn, as one value every consumer takes (the
// frame, each compared side, the inspector, copy as, the examples): the order
// they are drawn in and how their transparency is drawn. And what else the
// scene asks of its drawing: an off-screen target, two side by side, which
// format each side has. From the scene alone, no GL.
#pragma once

#include "scene_state.h"
#include "target_formats.h"

struct SceneMode {
    int sort = SortOff;            // a LayerSort
    int transparency = AsBlended;  // a Transparency
};
inline bool operator==(const SceneMode& a, const SceneMode& b) {
    return a.sort == b.sort && a.transparency == b.transparency;
}

// The scene's mode on a side of what the window shows (0 the scene's, 1 a
// comparison's second): its own, or, compared by transparency, as blended on
// the left and weighted blended on the right.
SceneMode sceneMode(const SceneState& scene, int side = 0);

// The scene asks for an off-screen target: a format other than the window's.
bool sceneWantsTarget(const SceneState& scene);
// It asks for two side by side, by target or by transparency.
bool sceneCompares(const SceneState& scene);
bool comparesTransparency(const SceneState& scene);

// The format of the scene's target (0) or the comparison's second (1): the
// scene's own on both sides of a comparison by transparency.
const TargetFormat& targetFormatOf(const SceneState& scene, int which);
