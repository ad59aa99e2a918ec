/*
 * Sets the lighting, depth and texture state and the perspective the scene is drawn with, and
 * holds the framebuffer name that stands for the window, which other code binds when it returns
 * from off-screen work.
 */
#include "scene_view.h"

#include <GL/glu.h>

namespace {

GLuint standIn = 0;  // 0: the window's own

}  // namespace

void setSceneGlState() {
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {1.0f, 1.0f, 1.0f, 0.0f};  // directional, fixed to the viewer
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // GL transforms the position by the current model-view matrix, so that matrix decides the
    // light's direction.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_TEXTURE_2D);
}

void setSceneProjection(int width, int height) {
    if (height <= 0) height = 1;  // nothing shows at that size; avoid the zero aspect
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, double(width) / double(height), double(0.1f), 1000.0);
    glMatrixMode(GL_MODELVIEW);
}

GLuint windowFramebuffer() { return standIn; }
void setWindowFramebuffer(GLuint framebuffer) { standIn = framebuffer; }
