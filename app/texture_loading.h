// The one way a layer's texture is loaded: a failure is told to the user in the
// error box, after which work goes on. Needs the render window's context current.
#pragma once

#include <GL/gl.h>

void loadTextureOrWarn(const char* path, GLuint textureName);
