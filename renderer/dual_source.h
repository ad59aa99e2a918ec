// Dual-source blending (ARB_blend_func_extended, core in OpenGL 3.3) as the
// scene drawing uses it: whether the context has a dual-source draw buffer,
// and the shader a layer whose factors read SRC1 is drawn through, which
// gives the fragment the fixed-function path gives (the texel modulated by
// the vertex colour) in its first output and the layer's second colour in
// its second. Needs a current context.
#pragma once

#include "scene_state.h"

#include <GL/gl.h>

// Read once, from the context current at the first call.
bool dualSourceOffered();
// Why the SRC1 factors are not offered: "" where they are.
const char* dualSourceMissing();

// Draws that follow go through the shader with the layer's second colour:
// its second texture, sampled as its texture is, or else its constant; end
// puts the fixed-function path back.
void beginDualSourceLayer(const TextureLayer& layer);
void endDualSourceLayer();
