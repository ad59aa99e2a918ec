// The blend drawer in the real binary on the test display: `b`, the front
// layer's colour equation set to GL_MAX in the drawer, and the layers' pixel is
// the channel-wise maximum of the back layer and the front texel; `c` copies
// the equation's call; a row chosen in the panel's front "Src:" list shows in
// the drawer. Where the drawer's controls lie comes from its layout run
// headless at the window's size.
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

    ASSERT_TRUE(clickInDrawer(drawer, "front colour equation", "item GL_MAX")) << "the equation list did not open";
    clickInDrawer(drawer, "item GL_MAX", "");
    move(layerX, layerY);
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

}  // namespace
