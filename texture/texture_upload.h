// The one upload of a layer's texture, whatever file it came from. Internal to
// texture/.
#pragma once

#include <GL/gl.h>

// Rows bottom first, tightly packed; leaves the texture bound, the unpack
// alignment 1 and the texture environment GL_MODULATE. With srgb, RGB and RGBA
// colour is stored as sRGB.
void uploadTexture(GLuint textureName, int width, int height, GLenum format, const unsigned char* pixels,
                   bool srgb = false);
