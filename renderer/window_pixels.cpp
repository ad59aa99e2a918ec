/*
 * Swaps in a one-unit-per-pixel projection by pushing both matrix stacks; endWindowPixels pops
 * them and needs GL_MODELVIEW still current.
 */
#include "window_pixels.h"

#include <GL/gl.h>

void beginWindowPixels(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endWindowPixels() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
