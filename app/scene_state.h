// The one scene record that the panel edits and the renderer reads, the two
// tables of blend factors whose first rows the panel's lists offer, and the
// table of blend equations. Every bound field keeps its address for the life
// of the process. The record is in two parts: what a user sets (the setup
// parts, which a setup file holds and undo restores) and what the program
// makes (texture names, the window, the panel).
#pragma once

#include <GL/gl.h>

const int pathBufferSize = 512;

// What a user sets of a layer: the part of it a setup holds (setup/).
struct LayerSetup {
    char texturePath[pathBufferSize];
    int visible;            // drawn only while non-zero
    int spinning;           // turns at 100 degrees a second while non-zero
    float spinAngle;        // degrees about the layer's normal, kept in [0, 360)
    int sourceFactor;       // row of SourceBlendFactors
    int destinationFactor;  // row of DestinationBlendFactors
    // The rest of the blend stage, set in the blend drawer. Its defaults are
    // plain glBlendFunc blending: both equations GL_FUNC_ADD, alpha linked.
    int colourEquation;          // row of BlendEquations: an advanced one sets alpha too
    int alphaEquation;           // row of BlendEquations, among the first five
    int alphaLinked;             // alpha takes the colour factors while non-zero
    int alphaSourceFactor;       // row of SourceBlendFactors, while unlinked
    int alphaDestinationFactor;  // row of DestinationBlendFactors, while unlinked
    float constantColour[4];     // glBlendColor, for the constant factors
    int premultiplied;           // the texture's colour multiplied by its alpha on upload
    int logicOp;                 // row of LogicOps: 0 blends, any other replaces blending by its operation
    int writeMask[4];            // glColorMask: red, green, blue, alpha each written while non-zero
    int srgbTexture;             // the texture's colour uploaded as sRGB, decoded to linear when sampled
};

// What the program makes for a layer.
struct LayerRuntime {
    GLuint textureName;  // a generated name from start-up on
};

struct TextureLayer : LayerSetup, LayerRuntime {};

struct ControlPanel;  // owned by panel/

// What a user sets of the scene besides its layers.
struct SceneSetup {
    float backgroundColor[3];
    int renderBackground;  // the two lit spheres are drawn while non-zero
    float rotation[16];    // in glMultMatrixf order
    float translation[2];
    char textureFolder[pathBufferSize];
    int renderTarget;   // row of TargetFormats (render_target/): 0 draws straight into the window
    int targetSamples;  // 1 or 4, for an off-screen target
    int markOverOne;    // a float target's pixels past 1 marked while non-zero
    int compare;        // a second target beside the first while non-zero
    int compareTarget;  // its row of TargetFormats
    float compareSplit; // where the divider stands, a fraction of the scene's width
};

// What the program makes and holds of the scene.
struct SceneRuntime {
    int renderWindow;  // GLUT window id
    ControlPanel* panel;
    unsigned textureGeneration;  // moves on at every load, good or failed
};

struct SceneState : SceneSetup, SceneRuntime {
    TextureLayer back;
    TextureLayer front;
};

extern SceneState scene;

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
