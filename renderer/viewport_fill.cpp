/*
 * Draws a rectangle from -1 to 1 under identity matrices, then leaves GL_MODELVIEW as the matrix
 * mode.
 */
#include "viewport_fill.h"

#include <GL/gl.h>

void fillViewport() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRectf(-1, -1, 1, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
