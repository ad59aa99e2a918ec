// What a picture of the scene depends on, as one comparable record: a picture
// kept from an earlier frame (the grid, the inspector's readout) is still right
// while the key it was made under equals the key now. The texture generation
// moves on at every load, so a reload into the same texture name is seen too.
#pragma once

#include "layer_blend.h"

#include <GL/gl.h>

struct RenderKey {
    struct Layer {
        GLuint texture = 0;
        int visible = 0;
        float spinAngle = 0;
        LayerBlend blend;  // the whole blend stage, compared as one value
    };
    Layer layers[2];  // back, front
    unsigned textureGeneration = 0;
    float backgroundColor[3] = {0, 0, 0};
    int renderBackground = 0;
    float rotation[16] = {};
    float translation[2] = {0, 0};
    int width = 0, height = 0;  // of the window
    int renderTarget = 0, targetSamples = 1, markOverOne = 0;
    int compare = 0, compareTarget = 0;
    float compareSplit = 0;
};

RenderKey renderKeyNow(int windowWidth, int windowHeight);  // from the scene record
bool operator==(const RenderKey& a, const RenderKey& b);
inline bool operator!=(const RenderKey& a, const RenderKey& b) { return !(a == b); }
