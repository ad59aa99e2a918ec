#include "drawing_origin.h"

#include <GL/gl.h>

namespace {

int originX = 0, originY = 0;

}  // namespace

void setDrawingOrigin(int x, int y, int windowWidth, int windowHeight) {
    originX = x;
    originY = y;
    glViewport(x, y, windowWidth, windowHeight);  // the whole window, as the frame's projection expects
}

void resetDrawingOrigin() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int x = viewport[0] - originX, y = viewport[1] - originY;
    originX = originY = 0;
    glViewport(x, y, viewport[2], viewport[3]);
}

int drawingX(int windowX) { return windowX + originX; }
int drawingY(int windowY) { return windowY + originY; }

void windowViewport(int x, int y, int width, int height) { glViewport(x + originX, y + originY, width, height); }
void windowScissor(int x, int y, int width, int height) { glScissor(x + originX, y + originY, width, height); }
