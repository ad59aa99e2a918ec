/*
 * Edits the list in place by swapping neighbouring slots whole, so a layer's texture names travel
 * with it. A removed layer ends up just past the end of the list, and openSlotAbove brings the
 * slot there back in for the next new layer. Each edit checks its indices, and the room where it
 * needs any, before it changes anything.
 */
#include "layer_list.h"

#include "scene_state.h"
#include "texture_path.h"

#include <algorithm>

namespace {

bool inList(const SceneState& scene, int layer) { return layer >= 0 && layer < scene.layerCount; }

float nearestDepth(const SceneState& scene) {
    float nearest = sceneLayer(scene, 0).depth;
    for (int i = 1; i < scene.layerCount; ++i) nearest = std::max(nearest, sceneLayer(scene, i).depth);
    return nearest;
}

// Makes room just above `below`: the slot past the end, with whatever
// texture name it last held, rotates in there.
int openSlotAbove(SceneState& scene, int below) {
    int at = below + 1;
    // Callers have checked that there is room. With 3 layers and below at 0, slot 3 reaches place
    // 1 by the swaps 3-2 and 2-1.
    ++scene.layerCount;
    for (int i = scene.layerCount - 1; i > at; --i) std::swap(sceneLayer(scene, i), sceneLayer(scene, i - 1));
    return at;
}

}  // namespace

int addLayer(SceneState& scene, int below) {
    if (!inList(scene, below) || scene.layerCount >= maxLayerCount) return -1;
    // Taken before the slot opens, or the depth left in that slot would count too. A larger depth
    // is nearer.
    float depth = nearestDepth(scene) + layerDepthStep;
    int at = openSlotAbove(scene, below);
    TextureLayer& layer = sceneLayer(scene, at);
    // Only the setup is reset; the slot keeps its texture names.
    static_cast<LayerSetup&>(layer) = LayerSetup();
    composeTexturePath(scene.textureFolder, layer.texturePath, "front.tga");
    layer.depth = depth;
    return at;
}

int duplicateLayer(SceneState& scene, int layer) {
    if (!inList(scene, layer) || scene.layerCount >= maxLayerCount) return -1;
    float depth = nearestDepth(scene) + layerDepthStep;
    LayerSetup copied = sceneLayer(scene, layer);
    int at = openSlotAbove(scene, layer);
    static_cast<LayerSetup&>(sceneLayer(scene, at)) = copied;
    sceneLayer(scene, at).depth = depth;
    return at;
}

bool removeLayer(SceneState& scene, int layer) {
    // Refusing the indices below minLayerCount also keeps the count from falling under it.
    if (layer < minLayerCount || !inList(scene, layer)) return false;
    for (int i = layer; i < scene.layerCount - 1; ++i) std::swap(sceneLayer(scene, i), sceneLayer(scene, i + 1));
    --scene.layerCount;
    return true;
}

int moveLayer(SceneState& scene, int from, int to) {
    if (!inList(scene, from) || !inList(scene, to)) return -1;
    // At most one of the two loops runs: 1 to 3 swaps 1-2 and 2-3, and equal places swap nothing.
    for (int i = from; i < to; ++i) std::swap(sceneLayer(scene, i), sceneLayer(scene, i + 1));
    for (int i = from; i > to; --i) std::swap(sceneLayer(scene, i), sceneLayer(scene, i - 1));
    return to;
}
