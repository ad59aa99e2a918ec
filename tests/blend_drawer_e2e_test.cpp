// The blend drawer in the real binary on the test display: `b`, the front
// layer's colour equation set to GL_MAX in the drawer, and the layers' pixel is
// the channel-wise maximum of the back layer and the front texel; `c` copies
// the equation's call; a row chosen in the panel's front "Src:" list shows in
// the drawer. Where the drawer's controls lie comes from its layout run
// headless at the window's size.
#include "blend_drawer_layout.h"
#include "desktop_driver.h"
#include "panel_driver.h"
#include "panel_layout.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int layerX = 250, layerY = 310;  // inside both layers, below the drawer, away from the spheres

void drawerFrame() { layoutBlendDrawer(sceneRect(700, 600), 600); }

HeadlessLayout drawerLayout() {
    HeadlessLayout layout;
    layout.width = 700;
    layout.height = 600;
    layout.style = styleBlendDrawer;
    layout.frame = drawerFrame;
    return layout;
}

class BlendDrawerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("back.tga", solidTga(200, 40, 40, -1));
        folder.write("front.tga", solidTga(40, 200, 40, 128));
        program = startProgram(PALVANE_BINARY, folder.path());
        window = waitForWindow(renderWindowName);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(waitFor([&] { return childGeometry(window).width == 700; }));
        at = windowGeometry(window);
        // Front over back by its alpha, on black.
        ASSERT_TRUE(waitFor([&] {
            std::vector<int> p = pixel(layerX, layerY);
            return std::abs(p[0] - 120) <= 3 && std::abs(p[1] - 120) <= 3;
        })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1];
    }
    void TearDown() override { stopProgram(program); }

    std::vector<int> pixel(int x, int y) {
        Screenshot shot = screenshotOf(window);
        if (shot.width != 700) return {-1, -1, -1};
        const unsigned char* p = shot.at(x, y);
        return {p[0], p[1], p[2]};
    }

    void move(int x, int y) { commandOutput("xdotool mousemove --sync " + std::to_string(at.x + x) + " " + std::to_string(at.y + y)); }

    // A control of the drawer clicked where its layout puts it, and the same
    // in the layout; true once the window shows a change where it lies (the
    // list open).
    bool clickInDrawer(HeadlessPanel& drawer, const std::string& name, const std::string& watch) {
        Screenshot before = screenshotOf(window);
        ControlRect c = drawer.control(name);
        clickAt(at.x + int(c.centreX()), at.y + int(c.centreY()));
        drawer.click(name);
        if (watch.empty()) return true;
        ControlRect w = drawer.control(watch);
        return waitFor([&] {
            return regionDiffers(screenshotOf(window), before, int(w.x0), int(w.y0), int(w.x1), int(w.y1));
        });
    }

    TempFolder folder;
    RunningProgram program;
    std::string window;
    Geometry at;
};

TEST_F(BlendDrawerEndToEnd, AnEquationSetInTheDrawerBlendsTheFrameAndIsCopied) {
    move(layerX, layerY);
    Screenshot closed = screenshotOf(window);
    pressKeys(window, "b");
    HeadlessPanel drawer(drawerLayout());
    ControlRect equation = drawer.control("front colour equation");
    ASSERT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), closed, int(equation.x0), int(equation.y0), int(equation.x1),
                             int(equation.y1));
    })) << "b did not open the drawer";

    ASSERT_TRUE(clickInDrawer(drawer, "front colour equation", "item GL_MAX")) << "the equation list did not open";
    clickInDrawer(drawer, "item GL_MAX", "");
    move(layerX, layerY);
    // max(back, front texel): the factors do not count.
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return std::abs(p[0] - 200) <= 2 && std::abs(p[1] - 200) <= 2 && std::abs(p[2] - 40) <= 2;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2];

    pressKeys(window, "c");
    std::string copied;
    EXPECT_TRUE(waitFor([&] {
        copied = commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null");
        return copied.find("screen: ") != std::string::npos;
    }));
    EXPECT_NE(copied.find("glBlendEquationSeparate(GL_MAX, GL_FUNC_ADD);"), std::string::npos) << copied;

    // A row chosen in the panel's front Src: list shows in the drawer.
    ControlRect source = drawer.control("front colour source");
    Screenshot before = screenshotOf(window);
    PanelDriver panel(window);
    panel.click("front Src:");
    panel.layout().frame();
    panel.click("item GL_ONE");
    EXPECT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), before, int(source.x0), int(source.y0), int(source.x1),
                             int(source.y1));
    })) << "the drawer still shows the old source factor";
}

}  // namespace
