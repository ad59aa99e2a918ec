/*
 * Shifts window-pixel rectangles by the framebuffer's origin before handing them to GL; width and
 * height pass unchanged.
 */
#include "drawing_origin.h"

#include <GL/gl.h>

void windowViewport(const WindowOrigin& origin, int x, int y, int width, int height) {
    glViewport(x + origin.x, y + origin.y, width, height);
}

void windowScissor(const WindowOrigin& origin, int x, int y, int width, int height) {
    glScissor(x + origin.x, y + origin.y, width, height);
}
