// A layer's whole blend stage as GL takes it: factors and equations for colour
// and for alpha (alpha taking the colour's factors while linked) and the
// constant colour. The frame, the grid's cells and the inspector all blend by it.
#pragma once

#include "scene_state.h"

struct LayerBlend {
    GLenum colourSource = GL_ONE, colourDestination = GL_ZERO;
    GLenum alphaSource = GL_ONE, alphaDestination = GL_ZERO;
    GLenum colourEquation = GL_FUNC_ADD, alphaEquation = GL_FUNC_ADD;
    float constant[4] = {0, 0, 0, 0};
};

LayerBlend layerBlend(const TextureLayer& layer);

// The same with another colour pair, as a cell of the pair grid has it; alpha
// follows the pair while the layer keeps it linked.
LayerBlend layerBlendWithPair(const TextureLayer& layer, GLenum source, GLenum destination);

bool saysAllInOneFunc(const LayerBlend& blend);  // both equations add, alpha as colour
bool usesConstantColour(const LayerBlend& blend);
// What glBlendFunc alone gives: the state every layer starts with.
inline bool isPlainBlend(const LayerBlend& blend) { return saysAllInOneFunc(blend) && !usesConstantColour(blend); }
bool isConstantFactor(GLenum factor);
