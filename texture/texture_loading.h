// The one way a layer's texture is loaded: a failure is told to the user in the
// error box, with the reason in a debug line, after which work goes on. Needs
// the render window's context current.
#pragma once

#include "texture_image.h"

#include <GL/gl.h>

void loadTextureOrWarn(const char* path, GLuint textureName, const TextureTreatment& treatment = {});

// A load refused before the loader was asked (its folder cannot be entered):
// the same debug line and box as a failed load.
void warnTextureNotLoaded(const char* path, const char* reason);

// Moves on at every load, good or failed, and every refused one: kept
// pictures notice a reload into the same texture name by it.
unsigned textureGeneration();
