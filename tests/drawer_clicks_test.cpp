// The blend drawer fed by the render window's owner as GLUT feeds it: a click
// whose release is followed by a move before the next frame, as a slow frame
// leaves them, still opens the list it was made on and picks the row it was
// made on; the frame then blends with what was picked. Where the drawer's
// controls lie comes from its layout run headless at the window's size. A key
// made right after the click, before any frame, acts after it.
#include "blend_drawer.h"
#include "blend_drawer_layout.h"
#include "headless_panel.h"
#include "imgui_input.h"
#include "pixel_inspector.h"
#include "render_window.h"
#include "scene_rect.h"
#include "scene_window.h"
#include "scripted_dialogs.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const int layerX = 250, layerY = 310;  // window pixels from the top: inside both layers, below the drawer

void drawerFrame() { layoutBlendDrawer(); }

// Press, release and a move away, all before one frame.
void burstClick(const ControlRect& at) {
    int x = int(at.centreX()), y = int(at.centreY());
    onPointerMotion(x, y);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    onPointerMotion(layerX, layerY);
}

void frames(int count) {
    for (int i = 0; i < count; ++i) renderFrame(0.0);
}

TEST(DrawerClicks, AClickLetGoAndMovedAwayWithinAFrameStillPicksItsRow) {
    openSceneWindow();
    static const RenderView views[] = {blendDrawerView(), pixelInspectorView()};
    ownRenderWindow(views, 2, nullptr, {clickAwaitsFrame, clickFrameStarts, clickFrameEnds});
    TempFolder folder;
    resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});

    HeadlessLayout layout;
    layout.width = 700;
    layout.height = float(600 - panelHeight());  // its display is the scene, at the top of the window
    layout.style = styleBlendDrawer;
    layout.frame = drawerFrame;
    HeadlessPanel drawer(layout);

    onPointerMotion(layerX, layerY);
    onKey('b', layerX, layerY);
    frames(2);
    burstClick(drawer.control("front colour equation"));
    frames(10);
    // Only opened in the headless layout, to learn where the rows lie: its
    // own clicks would write the very scene the frame is drawn from.
    drawer.click("front colour equation");
    burstClick(drawer.control("item GL_MAX"));
    onKey('c', layerX, layerY);  // the readout copied: of the frame the click made
    frames(10);
    EXPECT_NE(scriptedDialogs.clipboard.find("GL_MAX"), std::string::npos)
        << "c acted before the click made before it:\n" << scriptedDialogs.clipboard;
    EXPECT_NE(scriptedDialogs.clipboard.find("screen: 200 200 40"), std::string::npos)
        << "c read a frame that did not yet show the click:\n" << scriptedDialogs.clipboard;

    // The channel-wise maximum of the back layer and the front texel.
    Bytes p = framePixel(layerX, 600 - 1 - layerY);
    EXPECT_NEAR(p.r, 200, 2);
    EXPECT_NEAR(p.g, 200, 2);
    EXPECT_NEAR(p.b, 40, 2);
    freeSceneTextures();
}

}  // namespace
