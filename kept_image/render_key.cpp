/*
 * Copies the drawing state out of the global scene record into a key, and compares two such keys
 * field by field. The copy holds its own values, so later changes to the scene leave an earlier
 * key as it was. A new field has to be filled in renderKeyNow and compared in operator==; missing
 * from either, its changes go unnoticed.
 */
#include "render_key.h"

#include "scene_state.h"

#include <algorithm>
#include <iterator>

namespace {

RenderKey::Layer layerKey(const TextureLayer& layer) {
    RenderKey::Layer key;
    key.texture = layer.textureName;
    key.visible = layer.visible;
    key.spinAngle = layer.spinAngle;
    key.blend = layerBlend(layer);
    return key;
}

// N is deduced from both arrays, so different lengths don't compile, and std::equal can't run past
// b. Floats compare exactly: a NaN makes a key unequal even to itself.
template <typename T, std::size_t N>
bool sameArray(const T (&a)[N], const T (&b)[N]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

bool sameLayer(const RenderKey::Layer& a, const RenderKey::Layer& b) {
    return a.texture == b.texture && a.visible == b.visible && a.spinAngle == b.spinAngle && a.blend == b.blend;
}

}  // namespace

RenderKey renderKeyNow(int windowWidth, int windowHeight) {
    RenderKey key;
    key.layers[0] = layerKey(scene.back);
    key.layers[1] = layerKey(scene.front);
    key.textureGeneration = scene.textureGeneration;
    // std::copy takes its length from the scene's array, which must not be longer than the key's.
    std::copy(std::begin(scene.backgroundColor), std::end(scene.backgroundColor), key.backgroundColor);
    key.renderBackground = scene.renderBackground;
    std::copy(std::begin(scene.rotation), std::end(scene.rotation), key.rotation);
    std::copy(std::begin(scene.translation), std::end(scene.translation), key.translation);
    key.width = windowWidth;
    key.height = windowHeight;
    key.renderTarget = scene.renderTarget;
    key.targetSamples = scene.targetSamples;
    key.markOverOne = scene.markOverOne;
    key.compare = scene.compare;
    key.compareTarget = scene.compareTarget;
    key.compareSplit = scene.compareSplit;
    return key;
}

// Every field counts, even an idle one: compareSplit going from 0.5 to 0.6 makes the keys differ
// while compare is 0.
bool operator==(const RenderKey& a, const RenderKey& b) {
    return sameLayer(a.layers[0], b.layers[0]) && sameLayer(a.layers[1], b.layers[1]) &&
           a.textureGeneration == b.textureGeneration && sameArray(a.backgroundColor, b.backgroundColor) &&
           a.renderBackground == b.renderBackground && sameArray(a.rotation, b.rotation) &&
           sameArray(a.translation, b.translation) && a.width == b.width && a.height == b.height &&
           a.renderTarget == b.renderTarget && a.targetSamples == b.targetSamples && a.markOverOne == b.markOverOne &&
           a.compare == b.compare && a.compareTarget == b.compareTarget && a.compareSplit == b.compareSplit;
}
