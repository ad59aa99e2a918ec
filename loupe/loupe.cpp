#define GL_GLEXT_PROTOTYPES
#include "loupe.h"

#include "offscreen_image.h"
#include "scene_rect.h"
#include "scene_view.h"
#include "ui_scale.h"
#include "window_keys.h"
#include "window_pixels.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

bool shown = false;
OffscreenImage pixels;  // the pixels round the pointer, as the frame holds them

bool active(const ViewContext&) { return shown; }

bool key(ViewContext&, const WindowKey& key) {
    if (!key.down || keyAction(key) != KeyAction::Loupe || !pointerOverScene()) return false;
    shown = !shown;
    return true;
}

// The pointer given, not the window's: drawn headless too.
bool overScene(const RenderPointer& pointer, int width, int height) {
    SceneRect area = sceneRect(width, height);
    int top = height - area.y - area.height;
    return pointer.inWindow && pointer.x >= area.x && pointer.x < area.x + area.width && pointer.y >= top &&
           pointer.y < top + area.height;
}

// A rectangle's outline, a pixel wide, in window pixels (origin bottom left).
void outline(int x0, int y0, int x1, int y1) {
    glRecti(x0, y0, x1, y0 + 1);
    glRecti(x0, y1 - 1, x1, y1);
    glRecti(x0, y0, x0 + 1, y1);
    glRecti(x1 - 1, y0, x1, y1);
}

void takePixels(ViewContext&, int width, int height) { takeLoupePixels(renderPointer(), width, height); }

void draw(ViewContext&, int width, int height) { drawLoupe(renderPointer(), width, height); }

void controlAreas(std::vector<WindowArea>* areas) {
    if (!shown || !renderPointer().inWindow) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    LoupeSquare s = loupeSquare(renderPointer(), viewport[2], viewport[3]);
    areas->push_back({s.x - 1, s.y - 1, s.x + s.side() + 1, s.y + s.side() + 1});
}

}  // namespace

RenderView loupeView() {
    RenderView view{false, active, draw, key};
    view.followsPointer = true;
    view.controlAreas = controlAreas;
    view.frameDrawn = takePixels;
    return view;
}

void showLoupe(bool on) { shown = on; }

LoupeSquare loupeSquare(const RenderPointer& pointer, int windowWidth, int windowHeight) {
    LoupeSquare s;
    s.block = std::max(8, int(std::lround(8.0f * uiScale())));
    const int gap = int(std::lround(18.0f * uiScale())), side = s.side();
    SceneRect area = sceneRect(windowWidth, windowHeight);
    int top = windowHeight - area.y - area.height, bottom = top + area.height, right = area.x + area.width;
    // Below and right of the pointer, else on the side with the room; where
    // the scene has room on neither, it keeps to the scene's left or top.
    s.x = pointer.x + gap + side + 1 <= right ? pointer.x + gap : pointer.x - gap - side;
    s.y = pointer.y + gap + side + 1 <= bottom ? pointer.y + gap : pointer.y - gap - side;
    s.x = std::max(s.x, area.x + 1);
    s.y = std::max(s.y, top + 1);
    return s;
}

// What lies outside the window is black.
void takeLoupePixels(const RenderPointer& pointer, int width, int height) {
    if (!overScene(pointer, width, height)) return;
    sizeOffscreenImage(pixels, loupePixels, loupePixels, false);
    glBindFramebuffer(GL_FRAMEBUFFER, pixels.framebuffer);
    glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const int half = loupePixels / 2;
    int left = pointer.x - half, bottom = height - 1 - pointer.y - half;  // GL's rows count from the bottom
    int x0 = std::max(0, left), y0 = std::max(0, bottom);
    int x1 = std::min(width, left + loupePixels), y1 = std::min(height, bottom + loupePixels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pixels.framebuffer);
    if (x0 < x1 && y0 < y1)
        glBlitFramebuffer(x0, y0, x1, y1, x0 - left, y0 - bottom, x1 - left, y1 - bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    glPopAttrib();
}

// Laid out block by block: a blit that scales by a whole number with
// GL_NEAREST copies each pixel into its block unchanged.
void drawLoupe(const RenderPointer& pointer, int width, int height) {
    if (!overScene(pointer, width, height) || pixels.framebuffer == 0) return;
    LoupeSquare square = loupeSquare(pointer, width, height);
    int side = square.side(), sx = square.x, sy = height - square.y - side;
    glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pixels.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer());
    glBlitFramebuffer(0, 0, loupePixels, loupePixels, sx, sy, sx + side, sy + side, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    // Its border, and the pointer's pixel outlined in its middle.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    beginWindowPixels(width, height);
    glColor3f(1.0f, 1.0f, 1.0f);
    outline(sx - 1, sy - 1, sx + side + 1, sy + side + 1);
    glColor3f(1.0f, 0.86f, 0.0f);
    const int half = loupePixels / 2;
    int mx = sx + half * square.block, my = sy + half * square.block;
    outline(mx, my, mx + square.block, my + square.block);
    endWindowPixels();
    glPopAttrib();
}
