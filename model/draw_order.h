// The order the layers are drawn in, from the scene alone (no GL): the
// list's, or with sort back to front, farthest from the eye first (list
// order among equals). The frame, copy as and the examples all draw by it.
#pragma once

#include "scene_state.h"

// Fills order with the layers' indices; returns how many.
int layerDrawOrder(const SceneState& scene, int order[maxLayerCount]);
