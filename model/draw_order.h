// The order the layers are drawn in, from the scene alone (no GL): the
// list's, or with sort back to front, farthest from the eye first (list
// order among equals). The frame, copy as and the examples all draw by it.
#pragma once

#include "scene_mode.h"
#include "scene_state.h"

// Fills order with the layers' indices in the mode's order (the scene's own
// where none is given); returns how many.
int layerDrawOrder(const SceneState& scene, const SceneMode& mode, int order[maxLayerCount]);
int layerDrawOrder(const SceneState& scene, int order[maxLayerCount]);
