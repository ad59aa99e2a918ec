// The scene as its code says it, read from the scene given: its layers in
// the order the frame draws them (sorted where the scene sorts), each with
// its stage as drawn and its depth state, and its weighted blended
// transparency's settings. Copy as (apis/copy_as.h) and the runnable examples both start here,
// so that neither draws another order or mode than the frame.
#pragma once

#include "code_text.h"
#include "scene_state.h"

#include <vector>

LayerSampling layerSamplingOf(const TextureLayer& layer);  // its sampling as the code text takes it
LayerCode layerCodeOf(const SceneState& scene, int layer);
std::vector<LayerCode> sceneLayersCode(const SceneState& scene);
WeightedCode weightedCodeOf(const SceneState& scene);
