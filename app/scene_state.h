// The one scene record that the panel edits and the renderer reads, with its
// list of layers; the two tables of blend factors whose first rows the
// panel's lists offer, and the table of blend equations. Every bound field keeps its address for the life
// of the process. The record is in two parts: what a user sets (the setup
// parts, which a setup file holds and undo restores) and what the program
// makes (texture names, the window, the panel).
#pragma once

#include <GL/gl.h>

#include <string>

const int pathBufferSize = 512;

// The layers are a list, drawn bottom to top: the back layer is the first,
// the front the second, and the blend drawer adds more, up to eight.
const int minLayerCount = 2;
const int maxLayerCount = 8;
constexpr float layerDepthStep = 0.1f;  // a new layer lies this much nearer than the topmost

// What a user sets of a layer: the part of it a setup holds (setup/). The
// defaults are the front layer's and any added layer's: straight alpha.
// Every field is listed once more, in the field table (scene_fields.h),
// which gives the file, ==, undo and the render key.
struct LayerSetup {
    char texturePath[pathBufferSize] = "";
    int visible = 1;            // drawn only while non-zero
    int spinning = 0;           // turns at 100 degrees a second while non-zero
    float spinAngle = 0.0f;     // degrees about the layer's normal, kept in [0, 360)
    int sourceFactor = 4;       // row of SourceBlendFactors: GL_SRC_ALPHA
    int destinationFactor = 5;  // row of DestinationBlendFactors: GL_ONE_MINUS_SRC_ALPHA
    // The rest of the blend stage, set in the blend drawer. Its defaults are
    // plain glBlendFunc blending: both equations GL_FUNC_ADD, alpha linked.
    int colourEquation = 0;          // row of BlendEquations: an advanced one sets alpha too
    int alphaEquation = 0;           // row of BlendEquations, among the first five
    int alphaLinked = 1;             // alpha takes the colour factors while non-zero
    int alphaSourceFactor = 4;       // row of SourceBlendFactors, while unlinked
    int alphaDestinationFactor = 5;  // row of DestinationBlendFactors, while unlinked
    float constantColour[4] = {0, 0, 0, 0};  // glBlendColor, for the constant factors
    int premultiplied = 0;           // the texture's colour multiplied by its alpha on upload
    int logicOp = 0;                 // row of LogicOps: 0 blends, any other replaces blending by its operation
    int writeMask[4] = {1, 1, 1, 1}; // glColorMask: red, green, blue, alpha each written while non-zero
    int srgbTexture = 0;             // the texture's colour uploaded as sRGB, decoded to linear when sampled
    // Where it lies among the others, in the scene's units.
    float depth = 0.0f;              // how much nearer than the first layer, along its normal
    float shift[2] = {0.0f, 0.0f};   // x, y, in the plane of the pair, before its spin
    int depthWrite = 1;              // glDepthMask while it is drawn
};

// What the program makes for a layer.
struct LayerRuntime {
    GLuint textureName = 0xFFFFFFFFu;  // a generated name from start-up on
};

struct TextureLayer : LayerSetup, LayerRuntime {};

// The back layer's own defaults: additive, GL_ONE, GL_ONE, at depth 0.
constexpr LayerSetup backLayerDefaults() {
    LayerSetup back;
    back.sourceFactor = back.destinationFactor = 1;
    back.alphaSourceFactor = back.alphaDestinationFactor = 1;
    return back;
}

// The front layer's: straight alpha, 0.1 nearer.
constexpr LayerSetup frontLayerDefaults() {
    LayerSetup front;
    front.depth = layerDepthStep;
    return front;
}

struct ControlPanel;  // owned by panel/

// How the layers are ordered as they are drawn.
enum LayerSort { SortOff = 0, SortBackToFront = 1 };
struct LayerSortEntry {
    const char* label;  // as the drawer and the setup file name it
};
const int layerSortCount = 2;
extern const LayerSortEntry LayerSorts[layerSortCount];

// What a user sets of the scene besides its layers.
struct SceneSetup {
    float backgroundColor[3] = {0.0f, 0.0f, 0.0f};
    int renderBackground = 1;  // the two lit spheres are drawn while non-zero
    float rotation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // in glMultMatrixf order
    float translation[2] = {0.0f, 0.0f};
    char textureFolder[pathBufferSize] = "";
    int renderTarget = 0;   // row of TargetFormats: 0 draws straight into the window
    int targetSamples = 1;  // 1 or 4, for an off-screen target
    int markOverOne = 0;    // a float target's pixels past 1 marked while non-zero
    int compare = 0;        // a second target beside the first while non-zero
    int compareTarget = 2;  // its row of TargetFormats
    float compareSplit = 0.5f;  // where the divider stands, a fraction of the scene's width
    int depthTest = 1;      // the layers tested against the depth buffer while non-zero
    int sort = SortOff;     // a LayerSort
};

// What the program makes and holds of the scene.
struct SceneRuntime {
    int renderWindow = 0;  // GLUT window id
    ControlPanel* panel = nullptr;
    int selectedLayer = 1;  // the drawer's layer, which g, o and a pasted state take: the front at start
};

struct SceneState : SceneSetup, SceneRuntime {
    TextureLayer back;   // layer 1: what the panel's back rows drive
    TextureLayer front;  // layer 2: the front rows'
    TextureLayer upper[maxLayerCount - minLayerCount];  // layers 3 and up
    int layerCount = minLayerCount;  // how many of them are in the scene
};

extern SceneState scene;

// A layer of the list by its index: 0 the back, 1 the front, then upward.
TextureLayer& sceneLayer(int index);  // of `scene`
inline TextureLayer& sceneLayer(SceneState& state, int index) {
    if (index == 0) return state.back;
    if (index == 1) return state.front;
    return state.upper[index >= 2 && index < maxLayerCount ? index - 2 : 0];
}
inline const TextureLayer& sceneLayer(const SceneState& state, int index) {
    return sceneLayer(const_cast<SceneState&>(state), index);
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
// the constant factors after them (and on the destination side, last,
// GL_SRC_ALPHA_SATURATE where the context takes it there).
const int sourceBlendFactorCount = 9;
const int destinationBlendFactorCount = 8;
const int sourceFactorRowCount = 13;
const int destinationFactorRowCount = 13;
extern const BlendFactorEntry SourceBlendFactors[sourceFactorRowCount];
extern const BlendFactorEntry DestinationBlendFactors[destinationFactorRowCount];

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

// The row of a table that holds the value, as a layer stores it; 0 for a
// value no row holds.
int sourceFactorRowOf(GLenum factor);
int destinationFactorRowOf(GLenum factor);
int equationRowOf(GLenum equation);

// "off", then glLogicOp's sixteen operations in GL's order.
struct LogicOpEntry {
    const char* label;  // the enumerant's name
    GLenum operation;   // 0 for "off"
};
const int logicOpRowCount = 17;
extern const LogicOpEntry LogicOps[logicOpRowCount];
