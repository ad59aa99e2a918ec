// The blend drawer in the real binary on the test display: `b`, the front
// layer's colour equation set to GL_MAX in the drawer, and the layers' pixel is
// the channel-wise maximum of the back layer and the front texel; `c` copies
// the equation's call; a row chosen in the panel's front "Src:" list shows in
// the drawer; a front logic op of GL_XOR gives the bitwise XOR and is copied.
// Where the drawer's controls lie comes from its layout run headless at the
// window's size.
#include "drawer_session.h"
#include "panel_driver.h"
#include "panel_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST_F(BlendDrawerEndToEnd, AnEquationSetInTheDrawerBlendsTheFrameAndIsCopied) {
    move(layerX, layerY);
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";

    ASSERT_TRUE(chooseInDrawer(drawer, "front colour equation", "item GL_MAX")) << "the equation list did not open";
    // max(back, front texel): the factors do not count.
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return std::abs(p[0] - 200) <= 2 && std::abs(p[1] - 200) <= 2 && std::abs(p[2] - 40) <= 2;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2];

    pressKeys(window, "i");  // the readout back, hidden while the drawer was driven
    std::string copied;
    EXPECT_TRUE(waitFor([&] {
        pressKeys(window, "c");  // once the inspector has read the pixel
        copied = commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null");
        return copied.find("screen: ") != std::string::npos;
    })) << "c copied no readout";
    EXPECT_NE(copied.find("glBlendEquationSeparate(GL_MAX, GL_FUNC_ADD);"), std::string::npos) << copied;

    // A row chosen in the panel's front Src: list shows in the drawer.
    ControlRect source = drawer.control("front colour source");
    Screenshot before = screenshotOf(window);
    PanelDriver panel(window);
    ASSERT_TRUE(panel.openList("front Src:", "item GL_ONE")) << "the panel's list did not open";
    panel.click("item GL_ONE");
    EXPECT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), before, int(source.x0), int(source.y0), int(source.x1),
                             int(source.y1));
    })) << "the drawer still shows the old source factor";
}

// A logic op replaces blending on the window's bytes: GL_XOR of the back
// layer (200 40 40) and the front texel (40 200 40), whatever the factors,
// exactly; the drawer says so beside the list, and C copies the two calls.
TEST_F(BlendDrawerEndToEnd, AFrontLogicOpXorsTheLayersBytesAndIsCopied) {
    move(layerX, layerY);
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";

    ASSERT_TRUE(chooseInDrawer(drawer, "front logic op", "item GL_XOR")) << "the logic op list did not open";
    const int want[3] = {200 ^ 40, 40 ^ 200, 40 ^ 40};
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return p[0] == want[0] && p[1] == want[1] && p[2] == want[2];
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2];

    drawer.frame();
    ControlRect list = drawer.control("front logic op");
    std::string beside = drawer.shownTextIn({list.x1, list.y0, list.x1 + 400.0f, list.y1});
    EXPECT_NE(beside.find("replaces blending"), std::string::npos) << beside;

    pressKeys(window, "C");
    std::string copied = clipboardWith("glLogicOp(GL_XOR);");
    EXPECT_NE(copied.find("glEnable(GL_COLOR_LOGIC_OP);"), std::string::npos) << copied;
}

}  // namespace
