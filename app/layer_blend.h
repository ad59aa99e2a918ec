// A layer's whole blend stage as GL takes it: factors and equations for colour
// and for alpha (alpha taking the colour's factors while linked), the
// constant colour, the logic op that replaces blending while on, and the
// channels written. The one description of the stage outside the scene record:
// the frame, the grid's cells, the inspector, the render key and the code text
// all take it; a new part of the stage is added here once.
#pragma once

#include "scene_state.h"

#include <string>

struct LayerBlend {
    GLenum colourSource = GL_ONE, colourDestination = GL_ZERO;
    GLenum alphaSource = GL_ONE, alphaDestination = GL_ZERO;
    GLenum colourEquation = GL_FUNC_ADD, alphaEquation = GL_FUNC_ADD;  // an advanced equation: both, factors ignored
    float constant[4] = {0, 0, 0, 0};
    bool alphaLinked = true;  // as the user set it: the alpha factors follow the colour's
    GLenum logicOp = 0;       // 0: blended; else glLogicOp's operation, on the stored bytes instead
    bool writeMask[4] = {true, true, true, true};  // red, green, blue, alpha: a channel off keeps the frame's
    bool premultipliedSource = false;  // the texture's colour arrives multiplied by its alpha, as compositing takes it
};

bool operator==(const LayerBlend& a, const LayerBlend& b);
inline bool operator!=(const LayerBlend& a, const LayerBlend& b) { return !(a == b); }

LayerBlend layerBlend(const TextureLayer& layer);

// The same with another colour pair, as a cell of the pair grid has it; alpha
// follows the pair while the layer keeps it linked.
LayerBlend layerBlendWithPair(const TextureLayer& layer, GLenum source, GLenum destination);

bool saysAllInOneFunc(const LayerBlend& blend);  // both equations add, alpha as colour
bool usesConstantColour(const LayerBlend& blend);
// What glBlendFunc alone gives, the logic op and the mask aside.
inline bool isPlainBlend(const LayerBlend& blend) { return saysAllInOneFunc(blend) && !usesConstantColour(blend); }
bool writesEveryChannel(const LayerBlend& blend);
// The channels the mask writes (or, with written false, leaves alone) as
// "R G A"; "" for none.
std::string maskChannels(const LayerBlend& blend, bool written = true);
bool isConstantFactor(GLenum factor);
// One of GL_KHR_blend_equation_advanced's: colour and alpha at once, no factors.
bool isAdvancedEquation(GLenum equation);

// The one table of names: a factor's or an equation's GL name, as the panel,
// the drawer, the inspector and the OpenGL code text all write it; "" for a
// value no table holds.
const char* blendFactorName(GLenum factor);
const char* blendEquationName(GLenum equation);
const char* logicOpName(GLenum operation);
