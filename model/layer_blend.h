// A layer's blend stage (blend_stage.h) as the frame, the grid's cells, the
// inspector, the render key and the code text all take it, from the one
// value the scene record stores; the panel's rows of the colour factors kept
// equal to it by one function; and the one table of the stage's GL names.
#pragma once

#include "blend_stage.h"
#include "scene_state.h"

#include <string>

bool operator==(const LayerBlend& a, const LayerBlend& b);
inline bool operator!=(const LayerBlend& a, const LayerBlend& b) { return !(a == b); }

// The stage as drawn: the stored one, its colour factors the panel's rows'
// where those were chosen since the last settling, alpha taking them while
// linked, and an advanced colour equation alpha's too.
LayerBlend layerBlend(const TextureLayer& layer);

// The stage as stored once settled: the stored one with the panel's rows
// taken where they were chosen since. What a setup and the render key hold.
LayerBlend storedBlend(const TextureLayer& layer);

// The one function that keeps the panel's two rows and the stage equal:
// rows chosen since it last ran (in the panel, on a grid's cell) give the
// stage its colour factors; else the rows follow the stage. The frame's
// owner runs it for every layer before each frame.
void settleLayerRows(TextureLayer& layer);
// The rows as the stage has them, for a layer whose stage was just given
// (a setup read, a recipe); the layer then counts as settled.
void rowsFollowStage(LayerSetup& layer);
void rowsFollowStage(TextureLayer& layer);

// Sets the stage's colour factors and the rows with them.
void setColourFactors(TextureLayer& layer, GLenum source, GLenum destination);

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
// Whether a factor of the blend reads the fragment's second colour (SRC1).
bool usesDualSource(const LayerBlend& blend);

// The one table of names: a factor's or an equation's GL name, as the panel,
// the drawer, the inspector and the OpenGL code text all write it; "" for a
// value no table holds.
const char* blendFactorName(GLenum factor);
const char* blendEquationName(GLenum equation);
const char* logicOpName(GLenum operation);
