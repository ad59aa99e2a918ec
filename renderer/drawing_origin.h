// Window pixels in the framebuffer being drawn into. The window's own
// framebuffer holds them as they are; a render target holds the scene alone,
// so its pixel (0, 0) is the scene's corner. Code that sets a viewport or a
// scissor, or reads a pixel, in window pixels goes through these.
#pragma once

// Where the window's pixel (0, 0) lies in the framebuffer bound now, and the
// window's size; the window's own origin until set otherwise.
void setDrawingOrigin(int x, int y, int windowWidth, int windowHeight);
void resetDrawingOrigin();  // the window's framebuffer again: origin 0, 0

int drawingX(int windowX);
int drawingY(int windowY);

void windowViewport(int x, int y, int width, int height);  // glViewport in window pixels
void windowScissor(int x, int y, int width, int height);   // glScissor in window pixels
