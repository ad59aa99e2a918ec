// What a runnable example draws, read from a setup with no GL and no display:
// each shown layer in the frame's draw order with its blend and depth state and its
// texture's texels as Palvane uploads them (RGBA, 8 bits, the bottom row
// first, premultiplied where the layer asks), the background colour and the
// render target's format.
#pragma once

#include "code_text.h"
#include "setup_value.h"

#include <string>
#include <vector>

struct ExampleLayer {
    LayerCode code;  // its name, blend stage and depth state, as Copy as writes them
    int width = 0, height = 0;
    std::vector<unsigned char> texels;  // width × height × 4, as uploaded
    // The texture's own size: larger than the example's (at most
    // exampleTextureSide a side) where its copy was taken every few texels.
    int fileWidth = 0, fileHeight = 0;
    std::vector<unsigned char> straightTexels;  // the same as the file holds them, for APIs that premultiply themselves
    // Where its fragment lies at the scene's pixel the example's centre stands
    // for (the back layer's centre): its distance from the eye and its window
    // depth, which weighted blended OIT's weights take.
    float eyeDistance = 0, windowDepth = 0.5f;
    // Where the frame puts the layer on the example's canvas, which stands for
    // the frame's pixels round that one: the clip coordinates (x, y, 0, w) of
    // its corners of texture coordinates (0,0), (1,0), (1,1), (0,1), the
    // canvas's y up, so that an API interpolating with perspective samples
    // each of the canvas's pixels where the frame samples its own: the same
    // texels, at the same level of detail.
    float corners[4][4] = {{-1, -1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}, {-1, 1, 0, 1}};
    // The fragment's second colour, which SRC1 factors read: the constant, or
    // the second texture's texels (secondWidth × secondHeight × 4, as
    // uploaded, bottom row first) where it has one.
    float secondColour[4] = {0, 0, 0, 0};
    int secondWidth = 0, secondHeight = 0;
    std::vector<unsigned char> secondTexels;
    // The corners on the canvas, x and y divided by w, for the APIs that place
    // an image by an affine transform; false where a corner lies behind the eye.
    bool flat(float out[4][2]) const;
};

// The largest side of a texture an example carries: a file's larger texture
// is taken every few texels, or a 4096 × 4096 one would make a C file of
// over a hundred megabytes.
const int exampleTextureSide = 512;

struct ExampleScene {
    std::vector<ExampleLayer> layers;  // shown ones, in the frame's draw order
    // The scene draws them by weighted blended transparency (its layers in
    // list order then), with these settings; an example that cannot draws
    // each by its own blend state and says so.
    bool weightedBlended = false;
    WeightedCode weighted;
    float background[3] = {0, 0, 0};
    const TargetFormat* format = &TargetFormats[0];
    int samples = 1;  // the render target's samples a pixel (the window's 1)
};

// False with *problem ("layer 3's texture back.tga: no such file") when a
// shown layer's texture cannot be read.
bool exampleSceneOf(const Setup& setup, ExampleScene* example, std::string* problem);
