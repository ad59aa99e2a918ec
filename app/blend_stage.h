// A layer's whole blend stage as GL takes it, as the scene record stores it:
// factors and equations for colour and for alpha, the constant colour, the
// logic op that replaces blending while on, the channels written, and
// whether the texture comes premultiplied. What the frame draws with is the
// stored value read through layerBlend (layer_blend.h): there, alpha takes
// the colour's factors while linked, and an advanced equation is alpha's too.
#pragma once

#include <GL/gl.h>

struct LayerBlend {
    GLenum colourSource = GL_ONE, colourDestination = GL_ZERO;
    GLenum alphaSource = GL_ONE, alphaDestination = GL_ZERO;  // the alpha row's own, used while unlinked
    GLenum colourEquation = GL_FUNC_ADD, alphaEquation = GL_FUNC_ADD;  // an advanced colour one is both, factors ignored
    GLenum logicOp = 0;       // 0: blended; else glLogicOp's operation, on the stored bytes instead
    float constant[4] = {0, 0, 0, 0};
    bool alphaLinked = true;  // as the user set it: the alpha factors follow the colour's
    bool writeMask[4] = {true, true, true, true};  // red, green, blue, alpha: a channel off keeps the frame's
    bool premultipliedSource = false;  // the texture's colour multiplied by its alpha on upload, as compositing takes it
};
