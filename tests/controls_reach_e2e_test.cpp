// Every control within reach in the real binary, driven with xdotool where
// the layouts, run headless at the same size, put each control: a list longer
// than its room scrolled with the wheel to its last row; Escape closing an
// open list so that the next click lands where it is aimed; Tab through the
// panel's controls and space on a check box; `?` showing the keys.
#include "desktop_driver.h"
#include "drawer_session.h"
#include "key_help.h"
#include "panel_driver.h"
#include "panel_layout.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

namespace {

class ControlsWithinReach : public BlendDrawerEndToEnd {
protected:
    // The readout back (SetUp hid it), then c until it has copied one.
    std::string copiedReadout(const std::string& marker) {
        pressKeys(window, "i");
        std::string copied;
        waitFor([&] {
            pressKeys(window, "c");
            copied = commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null");
            return copied.find(marker) != std::string::npos;
        });
        return copied;
    }
};

// Escape closes the open recipe list, so that a click on the box beneath its
// rows unlinks alpha and leaves the recipe; then the alpha destination list,
// longer than its room, is wheeled down to its last row, which is picked.
TEST_F(ControlsWithinReach, EscapeClosesAListAndTheWheelScrollsOneToTheRowPicked) {
    move(layerX, layerY);
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    ASSERT_TRUE(clickInDrawer(drawer, "front recipe", "item soft additive")) << "the recipe list did not open";
    ControlRect box = drawer.control("front alpha as colour"), row = drawer.control("item soft additive");
    ASSERT_TRUE(row.x0 <= box.centreX() && box.centreX() <= row.x1 && row.y0 <= box.y1 && box.y0 <= row.y1)
        << "the box does not lie under the open list's rows";
    Screenshot open = screenshotOf(window);
    pressKeys(window, "Escape");
    drawer.key(ImGuiKey_Escape);
    ASSERT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), open, int(row.x0), int(row.y0), int(row.x1), int(row.y1));
    })) << "Escape left the list open";
    ASSERT_TRUE(clickInDrawer(drawer, "front alpha as colour", "front alpha destination"))
        << "the click did not reach the box";
    move(layerX, layerY);
    // Alpha unlinked, from the factors it was taking: the straight alpha it had.
    std::string copied = copiedReadout("(alpha by ");
    EXPECT_NE(copied.find("(alpha by GL_FUNC_ADD of GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)"), std::string::npos)
        << "alpha was not unlinked:\n" << copied;
    EXPECT_NE(copied.find("glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\ntexels"), std::string::npos)
        << "the recipe changed:\n" << copied;
    pressKeys(window, "i");  // the readout hidden again: it would cover the list

    ASSERT_TRUE(clickInDrawer(drawer, "front alpha destination", "item GL_ONE_MINUS_SRC_ALPHA"))
        << "the alpha destination list did not open";
    ControlRect shown = drawer.control("item GL_ONE_MINUS_SRC_ALPHA");
    move(int(shown.centreX()), int(shown.centreY()));
    Screenshot before = screenshotOf(window);
    commandOutput("xdotool click --repeat 12 --delay 10 5");  // the wheel, down
    drawer.wheel(shown.centreX(), shown.centreY(), -12);
    ControlRect last = drawer.control("item GL_SRC_ALPHA_SATURATE");
    ASSERT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), before, int(shown.x0), int(shown.y0), int(last.x1), int(last.y1));
    })) << "the list did not scroll";
    clickInDrawer(drawer, "item GL_SRC_ALPHA_SATURATE", "");
    move(layerX, layerY);
    copied = copiedReadout("GL_SRC_ALPHA_SATURATE");
    EXPECT_NE(copied.find("glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, "
                          "GL_SRC_ALPHA_SATURATE);"),
              std::string::npos)
        << copied;
}

// ? over the scene shows the keys, Escape takes them away; over the panel,
// Tab moves from a control to the next and space ticks a check box.
TEST_F(ControlsWithinReach, TheKeysOverTheSceneAndTabThroughThePanel) {
    HeadlessPanel help(sceneLayout(styleKeyHelp, layoutKeyHelp));
    ImGuiWindow* shown = ImGui::FindWindowByName("Keys over the scene");
    ASSERT_NE(shown, nullptr);
    ControlRect rect{shown->Pos.x, shown->Pos.y, shown->Pos.x + shown->Size.x, shown->Pos.y + shown->Size.y};
    EXPECT_NE(help.shownTextIn(rect).find("g all 72 pairs of the drawer's layer (the front at start)"), std::string::npos)
        << help.shownTextIn(rect);

    move(layerX, layerY);
    // Settled: one shot alone may come back empty from a loaded machine.
    std::vector<unsigned char> plain = settledScene(window);
    ASSERT_FALSE(plain.empty()) << "the scene never held still";
    Screenshot before = screenshotOf(window);
    pressKeys(window, "question");
    ASSERT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), before, int(rect.x0), int(rect.y0), int(rect.x1), int(rect.y1));
    })) << "? showed nothing where the keys go";
    pressKeys(window, "Escape");
    EXPECT_TRUE(waitFor([&] { return sceneShot(window) == plain; })) << "Escape left the keys on show";

    const int sphereX = 520, sphereY = 150;  // on the green sphere, clear of the layers
    ASSERT_TRUE(waitForPixel(window, sphereX, sphereY, [](const std::vector<int>& p) { return p[1] > 100; }))
        << "the spheres start shown";
    PanelDriver panel(window);
    panel.click("red:");  // the keyboard's place in the panel, as a click leaves it
    pressKeys(window, "Tab Tab Tab space");  // grn:, blu:, Render background
    EXPECT_TRUE(waitForPixel(window, sphereX, sphereY, [](const std::vector<int>& p) { return p[1] < 10; }))
        << "space on Render background left the spheres";
}

// In a fresh window the first Tab over the panel reaches its first control,
// red:, which then takes what is typed; the typed number is one change, which
// one ctrl+z takes back whole.
TEST_F(ControlsWithinReach, TheFirstTabOverAFreshPanelReachesRedAndATypedNumberIsOneStep) {
    move(695, 595);  // over the panel, clear of its controls
    pressKeys(window, "Tab");
    typeText(window, "0.25");
    pressKeys(window, "Return");
    const int cornerX = 10, cornerY = 10;  // background alone
    auto backgroundIs = [&](int red) {
        std::vector<int> seen;
        bool shows = waitForPixel(
            window, cornerX, cornerY,
            [&](const std::vector<int>& p) { return std::abs(p[0] - red) <= 1 && p[1] == 0 && p[2] == 0; }, 10, &seen);
        if (!shows) ADD_FAILURE() << "the background is " << seen[0] << " " << seen[1] << " " << seen[2];
        return shows;
    };
    ASSERT_TRUE(backgroundIs(64)) << "the first Tab did not reach red:";
    pressKeys(window, "ctrl+z");
    EXPECT_TRUE(backgroundIs(0)) << "ctrl+z stepped back one keystroke, not the typed number";
}

}  // namespace
