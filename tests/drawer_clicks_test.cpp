// The blend drawer fed by the render window's owner as GLUT feeds it: a click
// whose release is followed by a move before the next frame, as a slow frame
// leaves them, still opens the list it was made on and picks the row it was
// made on; the frame then blends with what was picked. Where the drawer's
// controls lie comes from its layout run headless at the window's size. A key
// made right after the click, before any frame, acts after it, and after the
// keys typed before the click, however many frames they take. The constant
// typed after ctrl+click, or picked in ImGui's picker, is the colour GL
// blends with.
#include "program_composition.h"
#include "blend_drawer.h"
#include "blend_drawer_layout.h"
#include "drawer_targets.h"
#include "headless_panel.h"
#include "imgui_input.h"
#include "pixel_inspector.h"
#include "render_window.h"
#include "scene_rect.h"
#include "scene_window.h"
#include "scripted_dialogs.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const int layerX = 250, layerY = 310;  // window pixels from the top: inside both layers, below the drawer

void drawerFrame() { layoutBlendDrawer(scene, drawerTargets()); }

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
    ownRenderWindow(programContext(), views, 2, nullptr, {clickAwaitsFrame, clickFrameStarts, clickFrameEnds});
    TempFolder folder;
    resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});

    HeadlessPanel drawer(sceneLayout(styleBlendDrawer, drawerFrame));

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
    showBlendDrawer(false);
    freeSceneTextures();
}

// The drawer through the owner with the front layer blending by
// GL_CONSTANT_COLOR, so that each frame sets the blend colour.
class DrawerConstant : public ::testing::Test {
protected:
    void SetUp() override {
        openSceneWindow();
        static const RenderView views[] = {blendDrawerView(), pixelInspectorView()};
        ownRenderWindow(programContext(), views, 2, nullptr, {clickAwaitsFrame, clickFrameStarts, clickFrameEnds});
        resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});
        scene.front.sourceFactor = 9;
        ASSERT_EQ(SourceBlendFactors[scene.front.sourceFactor].factor, GLenum(GL_CONSTANT_COLOR));
        drawer = std::make_unique<HeadlessPanel>(sceneLayout(styleBlendDrawer, drawerFrame));
        onPointerMotion(layerX, layerY);
        showBlendDrawer(true);
        frames(2);
    }
    void TearDown() override {
        showBlendDrawer(false);
        freeSceneTextures();
    }
    // GL's blend colour after the frames, against the layer's constant.
    void expectBlendColourIsTheConstant() {
        GLfloat colour[4];
        glGetFloatv(GL_BLEND_COLOR, colour);
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(colour[c], scene.front.blend.constant[c]) << "channel " << c;
    }
    TempFolder folder;
    std::unique_ptr<HeadlessPanel> drawer;
};

// ctrl+click on the constant's red, 0.25 typed and Return, each before any
// frame: the drawer takes the keys while its field takes text, and the layer
// blends with the typed constant.
TEST_F(DrawerConstant, TypedAfterCtrlClickItIsTheOneGlBlendsWith) {
    ControlRect constant = drawer->control("front constant");
    int x = int(constant.x0) + 12, y = int(constant.centreY());  // on its first channel, red
    onPointerMotion(x, y);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, GLUT_ACTIVE_CTRL);
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y, GLUT_ACTIVE_CTRL);
    for (char c : std::string("0.25")) {
        onKey((unsigned char)c, x, y);
        onKeyUp((unsigned char)c, x, y);
    }
    onKey(13, x, y);
    onKeyUp(13, x, y);
    frames(20);
    EXPECT_FLOAT_EQ(scene.front.blend.constant[0], 0.25f);
    expectBlendColourIsTheConstant();
}

// A value typed with repeated digits takes a frame a digit; a click away (on
// the drawer, or on the scene) and b, to close the drawer, wait behind it. b
// must act once the field has let go of the keys, not be typed into the
// field the click just left.
TEST_F(DrawerConstant, AKeyAfterTypingAndAClickAwayActsOnceTheFieldLetsGo) {
    ControlRect constant = drawer->control("front constant");
    int x = int(constant.x0) + 12, y = int(constant.centreY());
    const struct {
        const char* where;
        int x, y;
    } aways[] = {{"on the drawer, above the row", x, int(constant.y0) - 2}, {"on the scene", layerX, layerY}};
    for (const auto& away : aways) {
        SCOPED_TRACE(away.where);
        showBlendDrawer(true);
        frames(2);
        onPointerMotion(x, y);
        onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, GLUT_ACTIVE_CTRL);
        onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y, GLUT_ACTIVE_CTRL);
        for (unsigned char c : std::string("0.5555555")) {
            onKey(c, x, y);
            onKeyUp(c, x, y);
        }
        onPointerMotion(away.x, away.y);
        onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, away.x, away.y);
        onMouse(GLUT_LEFT_BUTTON, GLUT_UP, away.x, away.y);
        onKey('b', away.x, away.y);
        onKeyUp('b', away.x, away.y);
        frames(30);
        EXPECT_NEAR(scene.front.blend.constant[0], 0.5555555f, 1e-6f);
        Bytes shown = framePixel(x, 600 - 1 - y);
        showBlendDrawer(false);
        frames(2);
        Bytes closed = framePixel(x, 600 - 1 - y);
        EXPECT_TRUE(shown.r == closed.r && shown.g == closed.g && shown.b == closed.b)
            << "b did not close the drawer: " << shown.r << " " << shown.g << " " << shown.b
            << " where the drawer shows, " << closed.r << " " << closed.g << " " << closed.b << " without it";
        scene.front.blend.constant[0] = 0;
    }
}

// The constant's swatch opens ImGui's picker; a click in its square picks a
// colour, and the layer blends with the colour picked.
TEST_F(DrawerConstant, PickedInThePickerItIsTheOneGlBlendsWith) {
    // The swatch: the editor's last square, before its label.
    ControlRect constant = drawer->control("front constant");
    const ImGuiStyle& style = ImGui::GetStyle();
    float label = ImGui::CalcTextSize("constant").x + style.ItemInnerSpacing.x;
    ControlRect swatch{constant.x1 - label - ImGui::GetFrameHeight(), constant.y0, constant.x1 - label, constant.y1};
    burstClick(swatch);
    drawer->clickAt(swatch.centreX(), swatch.centreY());
    frames(10);
    ASSERT_FALSE(GImGui->OpenPopupStack.empty()) << "the swatch opened no picker";
    const ImGuiWindow* picker = GImGui->OpenPopupStack.back().Window;
    ASSERT_NE(picker, nullptr);
    // Near the left edge of the saturation and value square, half way down.
    float x = picker->Pos.x + picker->WindowPadding.x + 10, y = picker->Pos.y + picker->Size.y * 0.5f;
    burstClick({x, y, x + 10, y + 10});
    frames(10);
    EXPECT_GT(scene.front.blend.constant[0], 0.2f) << "nothing was picked";
    expectBlendColourIsTheConstant();
}

}  // namespace
