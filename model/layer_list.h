// Edits of the scene's list of layers: add, duplicate, remove and move, as
// the blend drawer offers them. A layer is its index; the back and the front
// layer are indices 0 and 1 and cannot be removed, and the list holds 2 to
// maxLayerCount. Each edit moves whole layers (their texture names with
// them) and returns where the layer it made or moved now is, or -1 when the
// edit cannot be made; a layer it makes still needs its texture loaded.
#pragma once

#include "scene_state.h"

// A layer with straight alpha and the sample texture (front.tga in the
// texture folder) just above `below`, 0.1 nearer than the nearest layer.
int addLayer(SceneState& scene, int below);
// A copy of the layer's settings just above it, 0.1 nearer than the nearest.
int duplicateLayer(SceneState& scene, int layer);
// Layers 3 and up only; the ones above it move down a place.
bool removeLayer(SceneState& scene, int layer);
// The layer taken out and put in at `to`, the others closing up.
int moveLayer(SceneState& scene, int from, int to);
