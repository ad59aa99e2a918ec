/*
 * Allocates and resizes an off-screen framebuffer on demand, and copies rectangles of colour
 * between it and whatever windowFramebuffer() names. Both copy directions share one blit and
 * differ only in its source and target. An image has to be sized before it is copied, since until
 * then its framebuffer name is 0.
 */
#define GL_GLEXT_PROTOTYPES
#include "offscreen_image.h"
#include "scene_view.h"

#include <GL/glext.h>

namespace {

// Blits are scissored like drawing; callers copy what they name, so the test
// is off for the copy and put back after it.
void blit(GLuint from, GLuint to, int x0, int y0, int x1, int y1) {
    GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and draw bindings together, undoing the split made for the
    // blit.
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    if (scissored) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

void sizeOffscreenImage(OffscreenImage& image, int width, int height, bool withDepth, GLenum format) {
    if (image.framebuffer != 0 && image.width == width && image.height == height && image.format == format) return;
    // The GL names are made once and kept across resizes; withDepth counts only here, and later
    // calls resize a depth buffer only where one was made.
    if (image.framebuffer == 0) {
        glGenFramebuffers(1, &image.framebuffer);
        glGenTextures(1, &image.colour);
        if (withDepth) glGenRenderbuffers(1, &image.depth);
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, image.colour);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.colour, 0);
    if (image.depth != 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, image.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, image.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    image.width = width;
    image.height = height;
    image.format = format;
}

void copyImageToWindow(const OffscreenImage& image, int x0, int y0, int x1, int y1) {
    blit(image.framebuffer, windowFramebuffer(), x0, y0, x1, y1);
}

void copyWindowToImage(const OffscreenImage& image, int x0, int y0, int x1, int y1) {
    blit(windowFramebuffer(), image.framebuffer, x0, y0, x1, y1);
}
