/*
 * Works out a layer's blend stage from two places that can differ: the stored stage and the
 * panel's two factor rows. settledRows holds the rows as of the last settling, so a row that
 * differs from it was chosen since and wins over the stage. storedBlend resolves that, drawn then
 * applies the link and the advanced equations on a copy, and settleLayerRows writes the settled
 * stage back. The remaining functions compare stages, sort them into kinds and look up names.
 */
#define GL_GLEXT_PROTOTYPES
#include "layer_blend.h"

#include <GL/glext.h>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// A row outside the table reads as row 0, so the lookups below stay within their arrays.
int rowWithin(int row, int count) { return row >= 0 && row < count ? row : 0; }

bool rowsChosen(const TextureLayer& layer) {
    return layer.sourceFactor != layer.settledRows[0] || layer.destinationFactor != layer.settledRows[1];
}

// The stage as drawn from a stored one.
LayerBlend drawn(LayerBlend blend) {
    // The link covers the factors alone: the alpha equation stays its own unless the colour
    // equation is an advanced one.
    if (blend.alphaLinked) {
        blend.alphaSource = blend.colourSource;
        blend.alphaDestination = blend.colourDestination;
    }
    // An advanced equation is one for colour and alpha at once.
    if (isAdvancedEquation(blend.colourEquation)) blend.alphaEquation = blend.colourEquation;
    return blend;
}

}  // namespace

LayerBlend storedBlend(const TextureLayer& layer) {
    LayerBlend blend = layer.blend;
    // One changed row is enough for both factors to be taken from the rows.
    if (rowsChosen(layer)) {
        blend.colourSource = SourceBlendFactors[rowWithin(layer.sourceFactor, sourceFactorRowCount)].factor;
        blend.colourDestination =
            DestinationBlendFactors[rowWithin(layer.destinationFactor, destinationFactorRowCount)].factor;
    }
    return blend;
}

LayerBlend layerBlend(const TextureLayer& layer) { return drawn(storedBlend(layer)); }

LayerBlend layerBlendWithPair(const TextureLayer& layer, GLenum source, GLenum destination) {
    LayerBlend blend = storedBlend(layer);
    blend.colourSource = source;
    blend.colourDestination = destination;
    // The link is applied after the pair is in; applied before it, linked alpha would keep the old
    // factors.
    return drawn(blend);
}

void rowsFollowStage(LayerSetup& layer) {
    layer.sourceFactor = sourceFactorRowOf(layer.blend.colourSource);
    layer.destinationFactor = destinationFactorRowOf(layer.blend.colourDestination);
}

void rowsFollowStage(TextureLayer& layer) {
    // The cast picks the LayerSetup overload; without it this function would call itself without
    // end.
    rowsFollowStage(static_cast<LayerSetup&>(layer));
    layer.settledRows[0] = layer.sourceFactor;
    layer.settledRows[1] = layer.destinationFactor;
}

void settleLayerRows(TextureLayer& layer) {
    // The stage takes the rows first: rowsFollowStage overwrites both the rows and settledRows,
    // and would lose a choice not yet taken.
    layer.blend = storedBlend(layer);
    rowsFollowStage(layer);
}

// Replaces any row choice still waiting, and moves settledRows along so that the next settling
// sees no new choice.
void setColourFactors(TextureLayer& layer, GLenum source, GLenum destination) {
    layer.blend.colourSource = source;
    layer.blend.colourDestination = destination;
    rowsFollowStage(layer);
}

namespace {

// Arrays are compared element by element, since == on them would compare their addresses.
template <typename T> bool sameMember(const T& x, const T& y) {
    if constexpr (std::is_array_v<T>)
        return std::equal(std::begin(x), std::end(x), std::begin(y));
    else
        return x == y;
}

}  // namespace

bool operator==(const LayerBlend& a, const LayerBlend& b) {
// Each field of the list adds one && term after the leading true, so a new field is compared with
// no edit here. The list's further arguments fall into the dots.
#define PALVANE_SAME_MEMBER(type, name, ...) &&sameMember(a.name, b.name)
    return true PALVANE_BLEND_FIELDS(PALVANE_SAME_MEMBER);
#undef PALVANE_SAME_MEMBER
}

bool writesEveryChannel(const LayerBlend& blend) {
    return std::all_of(blend.writeMask, blend.writeMask + 4, [](bool on) { return on; });
}

std::string maskChannels(const LayerBlend& blend, bool written) {
    std::string named;
    // A mask of true, false, false, true gives "R A", and with written false "G B".
    for (int c = 0; c < 4; ++c)
        if (blend.writeMask[c] == written) named += std::string(named.empty() ? "" : " ") + "RGBA"[c];
    return named;
}

namespace {

// The label of the row of a table that holds the value, or "".
template <typename Row, std::size_t N, typename Value>
const char* labelIn(const Row (&rows)[N], Value Row::*field, GLenum value) {
    for (const Row& row : rows)
        if (GLenum(row.*field) == value) return row.label;
    return "";
}

}  // namespace

const char* logicOpName(GLenum operation) { return labelIn(LogicOps, &LogicOpEntry::operation, operation); }

const char* blendFactorName(GLenum factor) {
    const char* source = labelIn(SourceBlendFactors, &BlendFactorEntry::factor, factor);
    // A factor that stands in both tables gets the source table's label.
    return source[0] != '\0' ? source : labelIn(DestinationBlendFactors, &BlendFactorEntry::factor, factor);
}

const char* blendEquationName(GLenum equation) {
    return labelIn(BlendEquations, &BlendEquationEntry::equation, equation);
}

// alphaLinked is not looked at, so a stored stage with old alpha factors can answer false where
// the stage from layerBlend answers true.
bool saysAllInOneFunc(const LayerBlend& blend) {
    return blend.colourEquation == GL_FUNC_ADD && blend.alphaEquation == GL_FUNC_ADD &&
           blend.alphaSource == blend.colourSource && blend.alphaDestination == blend.colourDestination;
}

bool isConstantFactor(GLenum factor) {
    return factor == GL_CONSTANT_COLOR || factor == GL_ONE_MINUS_CONSTANT_COLOR || factor == GL_CONSTANT_ALPHA ||
           factor == GL_ONE_MINUS_CONSTANT_ALPHA;
}

bool usesConstantColour(const LayerBlend& blend) {
    return isConstantFactor(blend.colourSource) || isConstantFactor(blend.colourDestination) ||
           isConstantFactor(blend.alphaSource) || isConstantFactor(blend.alphaDestination);
}

bool usesDualSource(const LayerBlend& b) {
    // An advanced equation takes no factors, so SRC1 factors left in the stage do not count under
    // it.
    return !isAdvancedEquation(b.colourEquation) &&
           (isDualSourceFactor(b.colourSource) || isDualSourceFactor(b.colourDestination) ||
            isDualSourceFactor(b.alphaSource) || isDualSourceFactor(b.alphaDestination));
}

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
