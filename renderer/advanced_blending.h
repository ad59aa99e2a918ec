// The advanced blend equations (GL_KHR_blend_equation_advanced) as the scene
// drawing uses them: whether the context offers them, and the one shader a
// layer with such an equation is drawn through, which gives the fragment the
// fixed-function path gives (the texel modulated by the vertex colour) and
// declares the blend support the equations need. Needs a current context.
#pragma once

#include <GL/gl.h>

// Whether the context offers the equations, and whether blending with them is
// coherent (else each draw that overlaps an earlier one needs a barrier).
// Read once, from the context current at the first call.
bool advancedBlendOffered();
bool advancedBlendCoherent();

// Why the equations are not offered: "" where they are.
const char* advancedBlendMissing();

// Draws that follow go through the shader, with a barrier first where
// blending is not coherent; end puts the fixed-function path back.
void beginAdvancedLayer();
void endAdvancedLayer();
