// The one scene record that the panel edits and the renderer reads, with its
// list of layers; the two tables of blend factors whose first rows the
// panel's lists offer, and the table of blend equations. Every bound field keeps its address for the life
// of the process. The record is in two parts: what a user sets (the setup
// parts, which a setup file holds and undo restores) and what the program
// makes (texture names, the window, the panel).
#pragma once

#include "blend_stage.h"

#include <GL/gl.h>

#include <string>

const int pathBufferSize = 512;

// The layers are a list, drawn bottom to top: the back layer is the first,
// the front the second, and the blend drawer adds more, up to eight.
const int minLayerCount = 2;
const int maxLayerCount = 8;
constexpr float layerDepthStep = 0.1f;  // a new layer lies this much nearer than the topmost

constexpr LayerBlend straightAlpha() {
    LayerBlend blend;
    blend.colourSource = blend.alphaSource = GL_SRC_ALPHA;
    blend.colourDestination = blend.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    return blend;
}

// What a user sets of a layer: the part of it a setup holds (setup/). The
// defaults are the front layer's and any added layer's: straight alpha.
// Its members are the field list's layer rows (scene_field_list.h): the
// texture's path, whether it is drawn and spins, its angle, the panel's rows
// of the colour factors (kept equal to the stage's by settleLayerRows), the
// whole stage stored once, whether the texture is sRGB, and where it lies
// among the others (its depth nearer than the first layer, its shift in the
// plane of the pair, whether it writes depth).
struct LayerSetup {
    PALVANE_LAYER_FIELDS_BEFORE_BLEND(PALVANE_DECLARE_FIELD)
    LayerBlend blend = straightAlpha();
    PALVANE_LAYER_FIELDS_AFTER_BLEND(PALVANE_DECLARE_FIELD)
};

// What the program makes for a layer.
struct LayerRuntime {
    GLuint textureName = 0xFFFFFFFFu;  // a generated name from start-up on
    GLuint secondTextureName = 0;      // its second texture's, 0 while it has none
    int settledRows[2] = {-1, -1};     // the panel's rows as the stage last took them
};

struct TextureLayer : LayerSetup, LayerRuntime {};

// A layer's defaults by its place in the list as the scene starts: the field
// list's (straight alpha, depth 0), but for the back layer, additive
// (GL_ONE, GL_ONE), and the front layer, 0.1 nearer.
constexpr LayerSetup layerDefaults(int index) {
    LayerSetup layer;
    if (index == 0) {
        layer.sourceFactor = layer.destinationFactor = 1;
        layer.blend.colourSource = layer.blend.colourDestination = GL_ONE;
        layer.blend.alphaSource = layer.blend.alphaDestination = GL_ONE;
    }
    if (index == 1) layer.depth = layerDepthStep;
    return layer;
}

struct ControlPanel;  // owned by panel/

// How the layers are ordered as they are drawn.
enum LayerSort { SortOff = 0, SortBackToFront = 1 };
struct LayerSortEntry {
    const char* label;  // as the drawer and the setup file name it
};
const int layerSortCount = 2;
extern const LayerSortEntry LayerSorts[layerSortCount];

// How the layers' transparency is drawn: each by its own blend state, or by
// weighted blended order-independent transparency (McGuire and Bavoil 2013).
enum Transparency { AsBlended = 0, WeightedBlended = 1 };
struct NamedEntry {
    const char* label;  // as the drawer and the setup file name it
};
const int transparencyCount = 2;
extern const NamedEntry Transparencies[transparencyCount];
// The weight each layer's fragment takes: constant 1, or the paper's depth
// weights, its equations 7 to 10.
struct OitWeightEntry {
    const char* label;    // as the drawer and the setup file name it
    const char* formula;  // of the alpha a and the eye distance z (equation 10: the window depth d)
};
const int oitWeightCount = 5;
extern const OitWeightEntry OitWeights[oitWeightCount];
// The accumulation target's formats.
struct OitAccumulationEntry {
    const char* label;
    GLenum internalFormat;
};
const int oitAccumulationCount = 2;
extern const OitAccumulationEntry OitAccumulations[oitAccumulationCount];
// What the two sides of a comparison differ in: the render target (the
// second side's format), or the transparency (as blended on the left,
// weighted blended on the right, both in the scene's target).
enum CompareBy { CompareTargets = 0, CompareTransparency = 1 };
const int compareByCount = 2;
extern const NamedEntry CompareBys[compareByCount];

// What a user sets of the scene besides its layers: the field list's scene
// rows. renderTarget and compareTarget are rows of TargetFormats (0 draws
// straight into the window), compareBy a CompareBy, sort a LayerSort,
// transparency a Transparency, oitWeight and oitAccumulation rows of their
// tables; targetSamples is 1 or 4.
struct SceneSetup {
    PALVANE_SCENE_FIELDS(PALVANE_DECLARE_FIELD)
};

// What the program makes and holds of the scene.
struct SceneRuntime {
    int renderWindow = 0;  // GLUT window id
    ControlPanel* panel = nullptr;
    int selectedLayer = 1;  // the drawer's layer, which g, o and a pasted state take: the front at start
};

// The layers are one list; the panel's back and front rows are bound to its
// first two entries under the names the panel gives them.
struct SceneState : SceneSetup, SceneRuntime {
    TextureLayer layers[maxLayerCount];
    int layerCount = minLayerCount;  // how many of them are in the scene
    TextureLayer& back = layers[0];   // layer 1: what the panel's back rows drive
    TextureLayer& front = layers[1];  // layer 2: the front rows'

    constexpr SceneState() = default;
    constexpr SceneState(const SceneState& other)
        : SceneSetup(other), SceneRuntime(other), layers(), layerCount(other.layerCount) {
        copyLayers(other);
    }
    constexpr SceneState& operator=(const SceneState& other) {
        static_cast<SceneSetup&>(*this) = other;
        static_cast<SceneRuntime&>(*this) = other;
        layerCount = other.layerCount;
        copyLayers(other);
        return *this;
    }

private:
    constexpr void copyLayers(const SceneState& other) {
        for (int i = 0; i < maxLayerCount; ++i) layers[i] = other.layers[i];
    }
};

extern SceneState scene;

// The scene as the program starts: every field its default, the back and the
// front layer. What scene is at start, and what a setup starts from.
extern const SceneState sceneDefaults;

// A layer of the list by its index: 0 the back, 1 the front, then upward;
// an index outside the list gives the back.
inline TextureLayer& sceneLayer(SceneState& state, int index) {
    return state.layers[index >= 0 && index < maxLayerCount ? index : 0];
}
inline const TextureLayer& sceneLayer(const SceneState& state, int index) {
    return state.layers[index >= 0 && index < maxLayerCount ? index : 0];
}

// What the user reads for a layer: "back", "front", then "layer 3" and up.
inline std::string layerName(int index) {
    if (index == 0) return "back";
    if (index == 1) return "front";
    return "layer " + std::to_string(index + 1);
}

struct BlendFactorEntry {
    const char* label;  // the enumerant's name, as the list shows it
    GLenum factor;
    const char* shortLabel;  // for a corner of a grid cell: "SA", "1-DC"
};

// The panel's lists offer the first rows; the blend drawer's lists offer all,
// the constant factors after them, then the fragment's second colour's
// (ARB_blend_func_extended's, where the context has a dual-source draw
// buffer), and on the destination side, last, GL_SRC_ALPHA_SATURATE where
// the context takes it there.
const int sourceBlendFactorCount = 9;
const int destinationBlendFactorCount = 8;
const int sourceFactorRowCount = 17;
const int destinationFactorRowCount = 17;
extern const BlendFactorEntry SourceBlendFactors[sourceFactorRowCount];
extern const BlendFactorEntry DestinationBlendFactors[destinationFactorRowCount];

// GL_SRC1_COLOR, GL_SRC1_ALPHA and their inverses: the fragment's second colour's.
bool isDualSourceFactor(GLenum factor);

struct BlendEquationEntry {
    const char* label;  // the enumerant's name
    GLenum equation;
    const char* shortLabel;
};
// The five of glBlendEquationSeparate (add, subtract, reverse subtract, min,
// max), then the fifteen advanced equations of GL_KHR_blend_equation_advanced,
// which set colour and alpha at once, ignore the factors and are offered only
// where the context has the extension.
const int blendEquationCount = 5;
const int equationRowCount = 20;
extern const BlendEquationEntry BlendEquations[equationRowCount];

// The row of a table that holds the value, as the panel's lists show it; 0
// for a value no row holds.
int sourceFactorRowOf(GLenum factor);
int destinationFactorRowOf(GLenum factor);

// "off", then glLogicOp's sixteen operations in GL's order.
struct LogicOpEntry {
    const char* label;  // the enumerant's name
    GLenum operation;   // 0 for "off"
};
const int logicOpRowCount = 17;
extern const LogicOpEntry LogicOps[logicOpRowCount];

// How a layer's texture is sampled: the magnification and minification
// filters (the last four of these build mipmaps) and the wrap of both
// coordinates, each by its enumerant's name.
struct SamplerEntry {
    const char* label;
    GLenum value;
};
const int magFilterCount = 2;
extern const SamplerEntry MagFilters[magFilterCount];
const int minFilterCount = 6;
extern const SamplerEntry MinFilters[minFilterCount];
const int wrapModeCount = 3;
extern const SamplerEntry WrapModes[wrapModeCount];
bool isMipmapFilter(GLenum minFilter);
