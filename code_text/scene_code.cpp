/*
 * Copies the scene's raw settings into the structs the code text is written from, turning integer
 * switches into bools. The list of layers is built by asking for the draw order first and then
 * converting each layer by its index.
 */
#include "scene_code.h"

#include "draw_order.h"

#include <algorithm>

LayerSampling layerSamplingOf(const TextureLayer& layer) {
    return {layer.magFilter, layer.minFilter, layer.wrap, layer.anisotropy, layer.edgeBleed != 0};
}

LayerCode layerCodeOf(const SceneState& scene, int layer) {
    const TextureLayer& drawn = sceneLayer(scene, layer);
    return {layerName(layer), layerBlend(drawn), drawn.depthWrite != 0, scene.depthTest != 0, layerSamplingOf(drawn),
            drawn.alphaToCoverage != 0};
}

std::vector<LayerCode> sceneLayersCode(const SceneState& scene) {
    int order[maxLayerCount];
    int count = layerDrawOrder(scene, order);
    std::vector<LayerCode> layers;
    for (int i = 0; i < count; ++i) layers.push_back(layerCodeOf(scene, order[i]));
    return layers;
}

WeightedCode weightedCodeOf(const SceneState& scene) {
    WeightedCode weighted;
    // Clamped to a valid row: -1 becomes 0, and a value past the end becomes the last row.
    weighted.weightFunction = std::clamp(scene.oitWeight, 0, oitWeightCount - 1);
    weighted.accumulationFormat =
        OitAccumulations[std::clamp(scene.oitAccumulation, 0, oitAccumulationCount - 1)].internalFormat;
    weighted.texturePremultiplied = scene.oitTexturePremultiplied != 0;
    return weighted;
}
