// The GL state the scene is drawn with on any context: the light, the depth
// test and the enables every frame relies on; the projection of a window of
// a size (50 degrees, 0.1 to 1000); and the framebuffer that stands for the
// window (the window's own, 0, or where no window exists, one made for it),
// which code that is done with a target returns to.
#pragma once

#include <GL/gl.h>

void setSceneGlState();
void setSceneProjection(int windowWidth, int windowHeight);

GLuint windowFramebuffer();
void setWindowFramebuffer(GLuint framebuffer);
