// The advanced blend equations worked out on the CPU, as
// GL_KHR_blend_equation_advanced defines them: on premultiplied colours, the
// equation's f applied to the unpremultiplied colours where both cover, each
// side's own colour where only it does. The model the inspector shows beside
// the GPU's readback.
#pragma once

#include <GL/gl.h>

// source and destination premultiplied RGBA; the result premultiplied. An
// equation that is not advanced leaves the destination.
void advancedBlend(GLenum equation, const float source[4], const float destination[4], float result[4]);
