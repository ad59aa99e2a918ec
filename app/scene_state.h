// The one scene record that the panel edits and the renderer reads, and the two
// tables of blend factors that the panel's lists offer. Every bound field keeps
// its address for the life of the process.
#pragma once

#include <GL/gl.h>

const int pathBufferSize = 512;

struct TextureLayer {
    char texturePath[pathBufferSize];
    GLuint textureName;     // a generated name from start-up on
    int visible;            // drawn only while non-zero
    int spinning;           // turns at 100 degrees a second while non-zero
    float spinAngle;        // degrees about the layer's normal, kept in [0, 360)
    int sourceFactor;       // row of SourceBlendFactors
    int destinationFactor;  // row of DestinationBlendFactors
};

struct ControlPanel;  // owned by panel/

struct SceneState {
    TextureLayer back;
    TextureLayer front;
    float backgroundColor[3];
    int renderBackground;  // the two lit spheres are drawn while non-zero
    float rotation[16];    // in glMultMatrixf order
    float translation[2];
    char textureFolder[pathBufferSize];
    int renderWindow;  // GLUT window id
    ControlPanel* panel;
    unsigned textureGeneration;  // moves on at every load, good or failed
};

extern SceneState scene;

struct BlendFactorEntry {
    const char* label;  // the enumerant's name, as the list shows it
    GLenum factor;
    const char* shortLabel;  // for a corner of a grid cell: "SA", "1-DC"
};

const int sourceBlendFactorCount = 9;
const int destinationBlendFactorCount = 8;
extern const BlendFactorEntry SourceBlendFactors[sourceBlendFactorCount];
extern const BlendFactorEntry DestinationBlendFactors[destinationBlendFactorCount];
