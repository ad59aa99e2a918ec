#include "draw_order.h"

#include <algorithm>

int layerDrawOrder(const SceneState& scene, const SceneMode& mode, int order[maxLayerCount]) {
    int count = std::clamp(scene.layerCount, minLayerCount, maxLayerCount);
    float eyeDepth[maxLayerCount];
    const float* m = scene.rotation;
    for (int i = 0; i < count; ++i) {
        order[i] = i;
        // The layer's centre, through the pair's rotation; the view only
        // moves every layer alike. Spin turns a layer about its own centre.
        const TextureLayer& layer = sceneLayer(scene, i);
        eyeDepth[i] = m[2] * layer.shift[0] + m[6] * layer.shift[1] + m[10] * layer.depth + m[14];
    }
    if (mode.sort == SortBackToFront)
        std::stable_sort(order, order + count, [&](int a, int b) { return eyeDepth[a] < eyeDepth[b]; });
    return count;
}

int layerDrawOrder(const SceneState& scene, int order[maxLayerCount]) {
    return layerDrawOrder(scene, sceneMode(scene), order);
}
