/*
 * Edits the scene's layer list in place by swapping neighbouring slots, so a texture name travels
 * with its layer and is neither copied nor lost. New layers reuse the slot just past the end.
 * Indices and the layer limit are checked before the first change, so a refused edit leaves the
 * list as it was.
 */
#include "layer_list.h"

#include "scene_state.h"
#include "startup.h"

#include <algorithm>

namespace {

bool inList(int layer) { return layer >= 0 && layer < scene.layerCount; }

float nearestDepth() {
    float nearest = sceneLayer(0).depth;
    for (int i = 1; i < scene.layerCount; ++i) nearest = std::max(nearest, sceneLayer(i).depth);
    return nearest;
}

// Makes room just above `below`: the slot past the end, with whatever
// texture name it last held, rotates in there.
int openSlotAbove(int below) {
    int at = below + 1;
    ++scene.layerCount;
    // With three layers and below = 0, slots 3 and 2 swap, then 2 and 1, which leaves the spare
    // slot at 1.
    for (int i = scene.layerCount - 1; i > at; --i) std::swap(sceneLayer(i), sceneLayer(i - 1));
    return at;
}

}  // namespace

int addLayer(int below) {
    if (!inList(below) || scene.layerCount >= maxLayerCount) return -1;
    // Read before the slot opens, or the spare slot's old depth would count among the layers.
    float depth = nearestDepth() + layerDepthStep;
    int at = openSlotAbove(below);
    TextureLayer& layer = sceneLayer(at);
    // Resets only the LayerSetup part; the rest of the slot stays as it was rotated in.
    static_cast<LayerSetup&>(layer) = LayerSetup();
    composePath(layer.texturePath, "front.tga");
    layer.depth = depth;
    return at;
}

int duplicateLayer(int layer) {
    if (!inList(layer) || scene.layerCount >= maxLayerCount) return -1;
    float depth = nearestDepth() + layerDepthStep;
    LayerSetup copied = sceneLayer(layer);
    int at = openSlotAbove(layer);
    static_cast<LayerSetup&>(sceneLayer(at)) = copied;
    sceneLayer(at).depth = depth;
    return at;
}

bool removeLayer(int layer) {
    if (layer < minLayerCount || !inList(layer)) return false;
    // Carries the removed layer to the last slot, which the smaller count then leaves out.
    for (int i = layer; i < scene.layerCount - 1; ++i) std::swap(sceneLayer(i), sceneLayer(i + 1));
    --scene.layerCount;
    return true;
}

int moveLayer(int from, int to) {
    if (!inList(from) || !inList(to)) return -1;
    // At most one of the two loops runs. Moving 1 to 3 swaps 1 with 2, then 2 with 3, so the old
    // layers 2 and 3 become 1 and 2.
    for (int i = from; i < to; ++i) std::swap(sceneLayer(i), sceneLayer(i + 1));
    for (int i = from; i > to; --i) std::swap(sceneLayer(i), sceneLayer(i - 1));
    return to;
}
