/*
 * Holds the scene record that the rest of the program shares and the constant tables that pair a
 * row number with a label and, for GL settings, an enumerant. The scene starts as a copy of
 * defaults worked out by constexpr functions. Settings are kept as row numbers into several of
 * these tables, so the order of entries is part of the data: moving a row changes what a stored
 * number means. The row lookups go the other way, from a GL value back to its row.
 */
#define GL_GLEXT_PROTOTYPES
#include "scene_state.h"

#include <GL/glext.h>

namespace {

// Assigns through the LayerSetup base, so the setup half alone is replaced; the runtime half keeps
// its own defaults, such as textureName 0xFFFFFFFF and settled rows of -1.
constexpr TextureLayer layerWith(const LayerSetup& setup) {
    TextureLayer layer;
    static_cast<LayerSetup&>(layer) = setup;
    return layer;
}

// Gives layer 0 its additive blend and layer 1 its depth of 0.1. The six slots above them keep the
// plain LayerSetup defaults, ready for layers added later.
constexpr SceneState defaultScene() {
    SceneState state;
    for (int i = 0; i < minLayerCount; ++i) state.layers[i] = layerWith(layerDefaults(i));
    return state;
}

}  // namespace

// Constant initialisation: the defaults are in place before any code runs.
constexpr SceneState sceneDefaults = defaultScene();
// SceneState's copy constructor leaves back and front to their member initialisers, so here they
// refer to scene's own layers[0] and layers[1], not to those of sceneDefaults.
SceneState scene = sceneDefaults;

// Rows follow the LayerSort values: SortOff is row 0, SortBackToFront row 1.
const LayerSortEntry LayerSorts[layerSortCount] = {{"off"}, {"back to front"}};

const NamedEntry Transparencies[transparencyCount] = {{"as blended"}, {"weighted blended"}};
// The formulas are text; nothing here evaluates them. The bounds matter at the extremes: equation
// 7 at z = 0 gives 10 / 1e-5 = 1000000, cut to 3000, and equation 10 at d = 0.99 gives 0.003,
// raised to 0.01.
const OitWeightEntry OitWeights[oitWeightCount] = {
    {"constant", "w = 1"},
    {"equation 7", "w = a * clamp(10 / (1e-5 + (z/5)^2 + (z/200)^6), 0.01, 3000)"},
    {"equation 8", "w = a * clamp(10 / (1e-5 + (z/10)^3 + (z/200)^6), 0.01, 3000)"},
    {"equation 9", "w = a * clamp(0.03 / (1e-5 + (z/200)^4), 0.01, 3000)"},
    {"equation 10", "w = a * max(0.01, 3000 * (1 - d)^3)"}};
const NamedEntry CompareBys[compareByCount] = {{"target"}, {"transparency"}};
const OitAccumulationEntry OitAccumulations[oitAccumulationCount] = {{"GL_RGBA16F", 0x881A}, {"GL_RGBA32F", 0x8814}};



// The two lists differ on purpose: rows 2 and 3 hold the other side's colour.
const BlendFactorEntry SourceBlendFactors[sourceFactorRowCount] = {
    {"GL_ZERO", GL_ZERO, "ZERO"},
    {"GL_ONE", GL_ONE, "ONE"},
    {"GL_DST_COLOR", GL_DST_COLOR, "DC"},
    {"GL_ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR, "1-DC"},
    {"GL_SRC_ALPHA", GL_SRC_ALPHA, "SA"},
    {"GL_ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA, "1-SA"},
    {"GL_DST_ALPHA", GL_DST_ALPHA, "DA"},
    {"GL_ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA, "1-DA"},
    {"GL_SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE, "SAT"},
    {"GL_CONSTANT_COLOR", GL_CONSTANT_COLOR, "CC"},
    {"GL_ONE_MINUS_CONSTANT_COLOR", GL_ONE_MINUS_CONSTANT_COLOR, "1-CC"},
    {"GL_CONSTANT_ALPHA", GL_CONSTANT_ALPHA, "CA"},
    {"GL_ONE_MINUS_CONSTANT_ALPHA", GL_ONE_MINUS_CONSTANT_ALPHA, "1-CA"},
    {"GL_SRC1_COLOR", GL_SRC1_COLOR, "S1C"},
    {"GL_ONE_MINUS_SRC1_COLOR", GL_ONE_MINUS_SRC1_COLOR, "1-S1C"},
    {"GL_SRC1_ALPHA", GL_SRC1_ALPHA, "S1A"},
    {"GL_ONE_MINUS_SRC1_ALPHA", GL_ONE_MINUS_SRC1_ALPHA, "1-S1A"},
};

// From row 8 on, the rows are also shifted against the source table, because GL_SRC_ALPHA_SATURATE
// is row 8 there and row 16 here. GL_CONSTANT_COLOR is thus row 9 as a source and row 8 as a
// destination, so a row number is valid for its own side alone.
const BlendFactorEntry DestinationBlendFactors[destinationFactorRowCount] = {
    {"GL_ZERO", GL_ZERO, "ZERO"},
    {"GL_ONE", GL_ONE, "ONE"},
    {"GL_SRC_COLOR", GL_SRC_COLOR, "SC"},
    {"GL_ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR, "1-SC"},
    {"GL_SRC_ALPHA", GL_SRC_ALPHA, "SA"},
    {"GL_ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA, "1-SA"},
    {"GL_DST_ALPHA", GL_DST_ALPHA, "DA"},
    {"GL_ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA, "1-DA"},
    {"GL_CONSTANT_COLOR", GL_CONSTANT_COLOR, "CC"},
    {"GL_ONE_MINUS_CONSTANT_COLOR", GL_ONE_MINUS_CONSTANT_COLOR, "1-CC"},
    {"GL_CONSTANT_ALPHA", GL_CONSTANT_ALPHA, "CA"},
    {"GL_ONE_MINUS_CONSTANT_ALPHA", GL_ONE_MINUS_CONSTANT_ALPHA, "1-CA"},
    {"GL_SRC1_COLOR", GL_SRC1_COLOR, "S1C"},
    {"GL_ONE_MINUS_SRC1_COLOR", GL_ONE_MINUS_SRC1_COLOR, "1-S1C"},
    {"GL_SRC1_ALPHA", GL_SRC1_ALPHA, "S1A"},
    {"GL_ONE_MINUS_SRC1_ALPHA", GL_ONE_MINUS_SRC1_ALPHA, "1-S1A"},
    {"GL_SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE, "SAT"},
};

// Tests each enumerant by name because GL's values for the four are not one contiguous run; a
// range check would miss GL_SRC1_ALPHA.
bool isDualSourceFactor(GLenum factor) {
    return factor == GL_SRC1_COLOR || factor == GL_ONE_MINUS_SRC1_COLOR || factor == GL_SRC1_ALPHA ||
           factor == GL_ONE_MINUS_SRC1_ALPHA;
}

// Short labels are unique within a table, not across them: "SAT" is the HSL saturation equation
// here and GL_SRC_ALPHA_SATURATE in the factor tables.
const BlendEquationEntry BlendEquations[equationRowCount] = {
    {"GL_FUNC_ADD", GL_FUNC_ADD, "ADD"},
    {"GL_FUNC_SUBTRACT", GL_FUNC_SUBTRACT, "SUB"},
    {"GL_FUNC_REVERSE_SUBTRACT", GL_FUNC_REVERSE_SUBTRACT, "RSUB"},
    {"GL_MIN", GL_MIN, "MIN"},
    {"GL_MAX", GL_MAX, "MAX"},
    {"GL_MULTIPLY_KHR", GL_MULTIPLY_KHR, "MUL"},
    {"GL_SCREEN_KHR", GL_SCREEN_KHR, "SCR"},
    {"GL_OVERLAY_KHR", GL_OVERLAY_KHR, "OVL"},
    {"GL_DARKEN_KHR", GL_DARKEN_KHR, "DRK"},
    {"GL_LIGHTEN_KHR", GL_LIGHTEN_KHR, "LGT"},
    {"GL_COLORDODGE_KHR", GL_COLORDODGE_KHR, "DODGE"},
    {"GL_COLORBURN_KHR", GL_COLORBURN_KHR, "BURN"},
    {"GL_HARDLIGHT_KHR", GL_HARDLIGHT_KHR, "HARD"},
    {"GL_SOFTLIGHT_KHR", GL_SOFTLIGHT_KHR, "SOFT"},
    {"GL_DIFFERENCE_KHR", GL_DIFFERENCE_KHR, "DIFF"},
    {"GL_EXCLUSION_KHR", GL_EXCLUSION_KHR, "EXCL"},
    {"GL_HSL_HUE_KHR", GL_HSL_HUE_KHR, "HUE"},
    {"GL_HSL_SATURATION_KHR", GL_HSL_SATURATION_KHR, "SAT"},
    {"GL_HSL_COLOR_KHR", GL_HSL_COLOR_KHR, "COLOR"},
    {"GL_HSL_LUMINOSITY_KHR", GL_HSL_LUMINOSITY_KHR, "LUM"},
};

// GL numbers the operations from 0x1500 without gaps, so 0 is free to mean "off", and an
// operation's row is its value less 0x1500 plus 1: GL_XOR, 0x1506, is row 7.
const LogicOpEntry LogicOps[logicOpRowCount] = {
    {"off", 0},
    {"GL_CLEAR", GL_CLEAR},
    {"GL_AND", GL_AND},
    {"GL_AND_REVERSE", GL_AND_REVERSE},
    {"GL_COPY", GL_COPY},
    {"GL_AND_INVERTED", GL_AND_INVERTED},
    {"GL_NOOP", GL_NOOP},
    {"GL_XOR", GL_XOR},
    {"GL_OR", GL_OR},
    {"GL_NOR", GL_NOR},
    {"GL_EQUIV", GL_EQUIV},
    {"GL_INVERT", GL_INVERT},
    {"GL_OR_REVERSE", GL_OR_REVERSE},
    {"GL_COPY_INVERTED", GL_COPY_INVERTED},
    {"GL_OR_INVERTED", GL_OR_INVERTED},
    {"GL_NAND", GL_NAND},
    {"GL_SET", GL_SET},
};

const SamplerEntry MagFilters[magFilterCount] = {{"GL_NEAREST", GL_NEAREST}, {"GL_LINEAR", GL_LINEAR}};
const SamplerEntry MinFilters[minFilterCount] = {{"GL_NEAREST", GL_NEAREST},
                                                 {"GL_LINEAR", GL_LINEAR},
                                                 {"GL_NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST},
                                                 {"GL_LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST},
                                                 {"GL_NEAREST_MIPMAP_LINEAR", GL_NEAREST_MIPMAP_LINEAR},
                                                 {"GL_LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR}};
const SamplerEntry WrapModes[wrapModeCount] = {
    {"GL_CLAMP_TO_EDGE", GL_CLAMP_TO_EDGE}, {"GL_REPEAT", GL_REPEAT}, {"GL_MIRRORED_REPEAT", GL_MIRRORED_REPEAT}};

// Decides by exclusion: whatever is not one of the two plain filters counts as a mipmap filter,
// even a value outside MinFilters.
bool isMipmapFilter(GLenum minFilter) { return minFilter != GL_NEAREST && minFilter != GL_LINEAR; }

namespace {

// Linear search of a table; the member pointer picks the field to compare, so one template serves
// different row types.
template <typename Row, typename Value>
int rowHolding(const Row* rows, int count, Value Row::*field, GLenum value) {
    for (int row = 0; row < count; ++row)
        if (GLenum(rows[row].*field) == value) return row;
    // Keeps the result a valid index. In the factor tables row 0 is also GL_ZERO's own row, so a
    // result of 0 does not tell the two cases apart.
    return 0;
}

}  // namespace

// GL_DST_COLOR gives 2; GL_SRC_COLOR, absent from the source table, gives 0.
int sourceFactorRowOf(GLenum factor) {
    return rowHolding(SourceBlendFactors, sourceFactorRowCount, &BlendFactorEntry::factor, factor);
}

int destinationFactorRowOf(GLenum factor) {
    return rowHolding(DestinationBlendFactors, destinationFactorRowCount, &BlendFactorEntry::factor, factor);
}

