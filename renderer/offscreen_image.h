// An image the current GL context draws into off screen and copies to and from
// the window: a framebuffer with a colour texture and, where asked, a depth
// buffer. Every call leaves the window's framebuffer bound.
#pragma once

#include <GL/gl.h>

struct OffscreenImage {
    GLuint framebuffer = 0, colour = 0, depth = 0;  // colour is a texture
    int width = 0, height = 0;
    GLenum format = 0;  // the colour texture's internal format
};

// Makes it that size and format (GL_RGBA8 unless asked); does nothing when it
// already is.
void sizeOffscreenImage(OffscreenImage& image, int width, int height, bool withDepth, GLenum format = 0x8058);

// Copies the rectangle x0..x1, y0..y1 (window pixels, origin bottom left)
// between the image and the window's back buffer, to the same place.
void copyImageToWindow(const OffscreenImage& image, int x0, int y0, int x1, int y1);
void copyWindowToImage(const OffscreenImage& image, int x0, int y0, int x1, int y1);
