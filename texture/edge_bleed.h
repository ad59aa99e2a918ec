// Edge bleed, the standard fix for textures with straight alpha: every texel
// whose alpha is 0 takes the colour of its nearest texels that have alpha
// (the mean of those among its eight neighbours that are one ring nearer),
// its alpha staying 0, so that filtering and mipmaps never mix in whatever
// colour the image editor left in the transparent texels. Internal to
// texture/, the runnable examples and their tests.
#pragma once

#include <GL/gl.h>

#include <cstddef>

// RGBA pixels in place, width × height; any other format (no alpha, or alpha
// only) is left as it is, and so is an image with no texel of alpha at all.
void bleedEdges(unsigned char* pixels, int width, int height, GLenum format);
