// A layer's whole blend stage as GL takes it, as the scene record stores it:
// factors and equations for colour and for alpha, the constant colour, the
// logic op that replaces blending while on, the channels written, and
// whether the texture comes premultiplied. What the frame draws with is the
// stored value read through layerBlend (layer_blend.h): there, alpha takes
// the colour's factors while linked, and an advanced equation is alpha's too.
#pragma once

#include "scene_field_list.h"

#include <GL/gl.h>

// Its members, with their defaults (plain replacing: GL_ONE, GL_ZERO, both
// equations GL_FUNC_ADD, alpha linked, every channel written), are the
// blend rows of the field list.
struct LayerBlend {
    PALVANE_BLEND_FIELDS(PALVANE_DECLARE_FIELD)
};
