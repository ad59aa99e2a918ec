/*
 * Blends one value whose two possible roundings differ, reads it back from a 1 × 1 half-float
 * texture and records which the context gave. It runs once per process and restores the
 * framebuffer, attributes and texture binding it changed.
 */
#define GL_GLEXT_PROTOTYPES
#include "float_rounding.h"

#include "target_formats.h"
#include "viewport_fill.h"

#include <GL/glext.h>

void learnSmallFloatRounding() {
    static bool learnt = false;
    if (learnt) return;
    learnt = true;
    // 1 × (1 − x) blended into a 1 × 1 GL_R16F: x puts the exact result just
    // below a half, 2040 × 2^-12, nearer it than the half below.
    const float nearest = 2040.0f / 4096.0f, below = 2039.0f / 4096.0f;
    // Halves between 0.25 and 0.5 lie 2^-12 apart. The exact result, about 0.497997, is 0.00005
    // under 2040/4096 (0.498047), so rounding to nearest stores that, while truncation stores
    // 2039/4096 (0.497803).
    const float x = 1.0f - (nearest - 0.00005f);
    GLint framebuffer = 0, texture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GLuint probe = 0, target = 0;
    glGenTextures(1, &probe);
    glBindTexture(GL_TEXTURE_2D, probe);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, 1, 1, 0, GL_RED, GL_FLOAT, nullptr);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe, 0);
    // If the framebuffer is incomplete, this value stands and Nearest is recorded.
    float stored = nearest;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_COLOR_LOGIC_OP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glViewport(0, 0, 1, 1);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // The destination, cleared to 1, is multiplied by 1 − x and nothing is added.
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
        glColor4f(x, x, x, x);
        fillViewport();
        glReadPixels(0, 0, 1, 1, GL_RED, GL_FLOAT, &stored);
    }
    // The attribute stack doesn't save framebuffer bindings, so this one is put back by hand.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &probe);
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    setSmallFloatRounding(stored == below ? SmallFloatRounding::TowardZero : SmallFloatRounding::Nearest);
}
