/*
 * Resolves a layer's stored table rows and flags into the GL values its blend stage needs, then
 * answers questions about the result. layerBlend looks up the layer's own factor pair and passes
 * it to layerBlendWithPair, which fills in the rest, so a substituted pair goes through the same
 * rules. The comparisons, tests and name lookups work on resolved GL values and don't go back to
 * the layer.
 */
#define GL_GLEXT_PROTOTYPES
#include "layer_blend.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

// A row outside the table becomes row 0: with a count of 5, both -1 and 5 give 0, while 4 stays 4.
int rowWithin(int row, int count) { return row >= 0 && row < count ? row : 0; }

}  // namespace

LayerBlend layerBlendWithPair(const TextureLayer& layer, GLenum source, GLenum destination) {
    LayerBlend blend;
    blend.colourSource = source;
    blend.colourDestination = destination;
    // While linked, alpha copies the pair passed in, not the layer's own colour rows; the stored
    // alpha rows are neither read nor changed.
    blend.alphaSource = layer.alphaLinked ? source : SourceBlendFactors[layer.alphaSourceFactor].factor;
    blend.alphaDestination =
        layer.alphaLinked ? destination : DestinationBlendFactors[layer.alphaDestinationFactor].factor;
    // Resolved before alpha's, which depends on it. The two limits differ: an alpha row at or past
    // blendEquationCount falls back to row 0 even where colour would accept it.
    blend.colourEquation = BlendEquations[rowWithin(layer.colourEquation, equationRowCount)].equation;
    // An advanced equation is one for colour and alpha at once.
    blend.alphaEquation = isAdvancedEquation(blend.colourEquation)
                              ? blend.colourEquation
                              : BlendEquations[rowWithin(layer.alphaEquation, blendEquationCount)].equation;
    std::copy(layer.constantColour, layer.constantColour + 4, blend.constant);
    blend.alphaLinked = layer.alphaLinked != 0;
    // Row 0 and rows outside the table leave logicOp at its default 0, which means blending stays
    // on.
    if (layer.logicOp > 0 && layer.logicOp < logicOpRowCount) blend.logicOp = LogicOps[layer.logicOp].operation;
    for (int c = 0; c < 4; ++c) blend.writeMask[c] = layer.writeMask[c] != 0;
    blend.premultipliedSource = layer.premultiplied != 0;
    return blend;
}

// alphaLinked counts too, so two stages with identical factors differ if only one is linked.
// Constants are compared exactly, without a tolerance.
bool operator==(const LayerBlend& a, const LayerBlend& b) {
    return a.colourSource == b.colourSource && a.colourDestination == b.colourDestination &&
           a.alphaSource == b.alphaSource && a.alphaDestination == b.alphaDestination &&
           a.colourEquation == b.colourEquation && a.alphaEquation == b.alphaEquation &&
           std::equal(a.constant, a.constant + 4, b.constant) && a.alphaLinked == b.alphaLinked &&
           a.logicOp == b.logicOp && std::equal(a.writeMask, a.writeMask + 4, b.writeMask) &&
           a.premultipliedSource == b.premultipliedSource;
}

bool writesEveryChannel(const LayerBlend& blend) {
    return std::all_of(blend.writeMask, blend.writeMask + 4, [](bool on) { return on; });
}

std::string maskChannels(const LayerBlend& blend, bool written) {
    std::string named;
    // A mask of on, off, off, on gives "R A" for written true and "G B" for false.
    for (int c = 0; c < 4; ++c)
        if (blend.writeMask[c] == written) named += std::string(named.empty() ? "" : " ") + "RGBA"[c];
    return named;
}

namespace {

// The label of the row of a table that holds the value, or "".
template <typename Row, std::size_t N, typename Value>
const char* labelIn(const Row (&rows)[N], Value Row::*field, GLenum value) {
    // The first match wins if several rows share a value.
    for (const Row& row : rows)
        if (GLenum(row.*field) == value) return row.label;
    return "";
}

}  // namespace

const char* logicOpName(GLenum operation) { return labelIn(LogicOps, &LogicOpEntry::operation, operation); }

// The source table is searched first, so its label is used for a factor that both tables hold.
const char* blendFactorName(GLenum factor) {
    const char* source = labelIn(SourceBlendFactors, &BlendFactorEntry::factor, factor);
    return source[0] != '\0' ? source : labelIn(DestinationBlendFactors, &BlendFactorEntry::factor, factor);
}

const char* blendEquationName(GLenum equation) {
    return labelIn(BlendEquations, &BlendEquationEntry::equation, equation);
}

LayerBlend layerBlend(const TextureLayer& layer) {
    return layerBlendWithPair(layer, SourceBlendFactors[layer.sourceFactor].factor,
                              DestinationBlendFactors[layer.destinationFactor].factor);
}

// Compares the resolved factors rather than alphaLinked, so an unlinked alpha that happens to
// match the colour still passes.
bool saysAllInOneFunc(const LayerBlend& blend) {
    return blend.colourEquation == GL_FUNC_ADD && blend.alphaEquation == GL_FUNC_ADD &&
           blend.alphaSource == blend.colourSource && blend.alphaDestination == blend.colourDestination;
}

bool isConstantFactor(GLenum factor) {
    return factor == GL_CONSTANT_COLOR || factor == GL_ONE_MINUS_CONSTANT_COLOR || factor == GL_CONSTANT_ALPHA ||
           factor == GL_ONE_MINUS_CONSTANT_ALPHA;
}

// Alpha's factors are checked as well, since an unlinked alpha can use the constant when colour
// doesn't.
bool usesConstantColour(const LayerBlend& blend) {
    return isConstantFactor(blend.colourSource) || isConstantFactor(blend.colourDestination) ||
           isConstantFactor(blend.alphaSource) || isConstantFactor(blend.alphaDestination);
}

// GL_MIN and GL_MAX give false here, although GL ignores the factors for them too.
bool isAdvancedEquation(GLenum equation) {
    switch (equation) {
    case GL_MULTIPLY_KHR: case GL_SCREEN_KHR: case GL_OVERLAY_KHR: case GL_DARKEN_KHR: case GL_LIGHTEN_KHR:
    case GL_COLORDODGE_KHR: case GL_COLORBURN_KHR: case GL_HARDLIGHT_KHR: case GL_SOFTLIGHT_KHR:
    case GL_DIFFERENCE_KHR: case GL_EXCLUSION_KHR: case GL_HSL_HUE_KHR: case GL_HSL_SATURATION_KHR:
    case GL_HSL_COLOR_KHR: case GL_HSL_LUMINOSITY_KHR:
        return true;
    default:
        return false;
    }
}
