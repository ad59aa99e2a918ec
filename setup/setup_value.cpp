#include "setup_value.h"

#include <cstring>

Setup setupOf(const SceneState& state) {
    Setup setup;
    setup.scene = state;  // the SceneSetup part
    setup.back = state.back;
    setup.front = state.front;
    return setup;
}

void putSetup(SceneState& state, const Setup& setup) {
    static_cast<SceneSetup&>(state) = setup.scene;
    static_cast<LayerSetup&>(state.back) = setup.back;
    static_cast<LayerSetup&>(state.front) = setup.front;
}

namespace {

// The text buffers compare up to their end of text: what follows it is not the setup.
bool sameLayer(const LayerSetup& a, const LayerSetup& b) {
    return std::strcmp(a.texturePath, b.texturePath) == 0 && a.visible == b.visible && a.spinning == b.spinning &&
           a.spinAngle == b.spinAngle && a.sourceFactor == b.sourceFactor &&
           a.destinationFactor == b.destinationFactor && a.colourEquation == b.colourEquation &&
           a.alphaEquation == b.alphaEquation && a.alphaLinked == b.alphaLinked &&
           a.alphaSourceFactor == b.alphaSourceFactor && a.alphaDestinationFactor == b.alphaDestinationFactor &&
           std::memcmp(a.constantColour, b.constantColour, sizeof a.constantColour) == 0 &&
           a.premultiplied == b.premultiplied && a.logicOp == b.logicOp &&
           std::memcmp(a.writeMask, b.writeMask, sizeof a.writeMask) == 0 && a.srgbTexture == b.srgbTexture;
}

bool sameScene(const SceneSetup& a, const SceneSetup& b) {
    return std::memcmp(a.backgroundColor, b.backgroundColor, sizeof a.backgroundColor) == 0 &&
           a.renderBackground == b.renderBackground && std::memcmp(a.rotation, b.rotation, sizeof a.rotation) == 0 &&
           std::memcmp(a.translation, b.translation, sizeof a.translation) == 0 &&
           std::strcmp(a.textureFolder, b.textureFolder) == 0 && a.renderTarget == b.renderTarget &&
           a.targetSamples == b.targetSamples && a.markOverOne == b.markOverOne && a.compare == b.compare &&
           a.compareTarget == b.compareTarget && a.compareSplit == b.compareSplit;
}

}  // namespace

bool operator==(const Setup& a, const Setup& b) {
    return sameScene(a.scene, b.scene) && sameLayer(a.back, b.back) && sameLayer(a.front, b.front);
}
