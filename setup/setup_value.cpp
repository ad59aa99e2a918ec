/*
 * Copies the setup parts out of the live scene record and back into it, and compares two such
 * copies through the field tables. Both directions clamp the layer count and call rowsFollowStage
 * on each layer they copy.
 */
#include "setup_value.h"

#include "layer_blend.h"
#include "scene_fields.h"

#include <algorithm>

Setup setupOf(const SceneState& state) {
    Setup setup;
    setup.scene = state;  // the SceneSetup part
    setup.layerCount = std::clamp(state.layerCount, minLayerCount, maxLayerCount);
    for (int i = 0; i < setup.layerCount; ++i) {
        const TextureLayer& layer = sceneLayer(state, i);
        setup.layers[i] = layer;
        setup.layers[i].blend = storedBlend(layer);  // a pick in the panel counts as set
        rowsFollowStage(setup.layers[i]);
    }
    return setup;
}

void putSetup(SceneState& state, const Setup& setup) {
    // The cast to the base limits the assignment to the setup part; the layers below are assigned
    // the same way.
    static_cast<SceneSetup&>(state) = setup.scene;
    state.layerCount = std::clamp(setup.layerCount, minLayerCount, maxLayerCount);
    for (int i = 0; i < state.layerCount; ++i) {
        TextureLayer& layer = sceneLayer(state, i);
        static_cast<LayerSetup&>(layer) = setup.layers[i];
        rowsFollowStage(layer);
    }
}

Setup defaultSetup() { return setupOf(sceneDefaults); }

bool operator==(const Setup& a, const Setup& b) {
    if (a.layerCount != b.layerCount || !sameFields(sceneFields, sceneFieldCount, &a.scene, &b.scene)) return false;
    // Layers past the count are left out, so leftovers there cannot make equal setups differ.
    for (int i = 0; i < a.layerCount && i < maxLayerCount; ++i)
        if (!sameFields(layerFields, layerFieldCount, &a.layers[i], &b.layers[i])) return false;
    return true;
}
