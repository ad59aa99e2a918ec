/*
 * Replaces the window's display handler with one that draws the scene straight into renderbuffer
 * framebuffers, blits the result to the window and swaps. useTargetFloor stores the settings in
 * file-level variables and registers floorDisplay, which reads them each frame. Each half shown
 * has a Side whose framebuffers are kept between frames.
 */
#define GL_GLEXT_PROTOTYPES
#include "target_floor.h"

#include "frame_timer.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scene_rect.h"
#include "target_formats.h"

#include <GL/freeglut.h>
#include <GL/glext.h>

namespace {

// Starts at size zero, so the first frame with something to draw creates the framebuffers.
struct Side {
    GLuint drawn = 0, resolved = 0;  // framebuffers; the same one at 1 sample
    int width = 0, height = 0;
};

int floorRow = 1, floorSamples = 1;
bool floorCompare = false;
void (*countFrame)() = nullptr;
Side sides[2];

GLuint framebufferOf(GLenum format, int samples, int width, int height) {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // Zero samples asks for ordinary single-sample storage, so one call serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return framebuffer;
}

void sizeSide(Side& side, GLenum format, int width, int height) {
    // Storage is made only when the size changes, so a steady window allocates nothing per frame.
    if (side.width == width && side.height == height) return;
    side.width = width;
    side.height = height;
    side.drawn = framebufferOf(format, floorSamples, width, height);
    side.resolved = floorSamples > 1 ? framebufferOf(format, 1, width, height) : side.drawn;
}

// One side: the scene's window pixels from x0 to x1 drawn into its own
// framebuffer through a viewport moved so that they land on it.
void drawSide(Side& side, const TargetFormat& format, const SceneRect& area, int x0, int x1, int width, int height) {
    sizeSide(side, format.internalFormat, x1 - x0, area.height);
    glBindFramebuffer(GL_FRAMEBUFFER, side.drawn);
    if (format.srgb) glEnable(GL_FRAMEBUFFER_SRGB);
    // The projection still spans the whole window. With x0 = 350, window column 350 lands on
    // column 0 of the framebuffer.
    glViewport(-x0, -area.y, width, height);
    drawScene(scene);
    glDisable(GL_FRAMEBUFFER_SRGB);
    // Samples are resolved into the twin of the same format and size first, so the copy to the
    // window reads one sample per pixel.
    if (side.resolved != side.drawn) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, side.drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, side.resolved);
        glBlitFramebuffer(0, 0, side.width, side.height, 0, 0, side.width, side.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, side.resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, side.width, side.height, x0, area.y, x1, area.y + area.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void floorDisplay() {
    advanceSpins(scene, frameTimer.lap());
    GLint viewport[4];  // the window's, as its reshape set it; glutGet asks the X server
    glGetIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    SceneRect area = sceneRect(width, height);
    if (area.width > 0 && area.height > 0) {
        // An area 701 wide from 0 splits at 350, giving halves of 350 and 351. Without a
        // comparison the split is the right edge.
        int split = floorCompare ? area.x + area.width / 2 : area.x + area.width;
        drawSide(sides[0], TargetFormats[floorRow], area, area.x, split, width, height);
        if (floorCompare) drawSide(sides[1], TargetFormats[2], area, split, area.x + area.width, width, height);
    }
    glutSwapBuffers();
    // An empty area still swaps and counts. No redisplay is posted here.
    if (countFrame != nullptr) countFrame();
}

}  // namespace

// Needs a current GLUT window, whose handler this sets. The row indexes TargetFormats unchecked,
// and counted may be null.
void useTargetFloor(int row, int samples, bool compare, void (*counted)()) {
    floorRow = row;
    floorSamples = samples;
    floorCompare = compare;
    countFrame = counted;
    glutDisplayFunc(floorDisplay);
}
