// The real binary on the test display, used through its panel with xdotool:
// a browse through the real GTK chooser, a blend list, a window resize. Where to
// click comes from the same layout run headless at the panel's size.
#include "desktop_driver.h"
#include "panel_driver.h"
#include "panel_layout.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int layerX = 250, layerY = 600 - 290;  // inside the layers, away from the spheres
const int sphereX = 520, sphereY = 150;      // on the green sphere, clear of the layers

class PanelEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("back.tga", solidTga(200, 0, 0, -1));
        folder.write("front.tga", solidTga(0, 0, 0, 0));  // alpha 0: shows what lies behind it
        folder.write("blue.tga", solidTga(0, 0, 220, -1));
        program = startProgram(PALVANE_BINARY, folder.path());
        window = waitForWindow(renderWindowName);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(waitFor([&] { return childGeometry(window).width == 700; }));
        ASSERT_TRUE(waitFor([&] { return layerPixel(0) > 190; })) << "the back layer starts red";
    }
    void TearDown() override { stopProgram(program); }

    int layerPixel(int channel) {
        Screenshot shot = screenshotOf(window);
        return shot.width > layerX ? shot.at(layerX, layerY)[channel] : -1;
    }

    TempFolder folder;
    RunningProgram program;
    std::string window;
};

TEST_F(PanelEndToEnd, BrowsingForTheBackTextureLoadsTheChosenFile) {
    EXPECT_TRUE(waitFor([&] { return layerPixel(0) > 190; })) << "the back layer starts red";
    PanelDriver panel(window);
    panel.click("...##back");
    std::string chooser = waitForWindow("^Open Texture$");
    ASSERT_FALSE(chooser.empty());
    std::string chosen = folder.file("blue.tga");
    EXPECT_TRUE(enterPathInChooser(chooser, chosen));
    EXPECT_TRUE(waitFor([&] {
        return fileText(program.outputPath).find("debug: loading back texture: " + chosen + "\n") !=
               std::string::npos;
    })) << fileText(program.outputPath);
    EXPECT_TRUE(waitFor([&] { return layerPixel(2) > 210 && layerPixel(0) < 10; })) << "no blue back layer";
}

TEST_F(PanelEndToEnd, ASourceFactorChosenInItsListChangesThePicture) {
    ASSERT_TRUE(waitFor([&] { return layerPixel(0) > 190; }));
    PanelDriver panel(window);
    // The list open: its rows drawn over the panel below it.
    ASSERT_TRUE(panel.openList("back Src:", "item GL_ZERO")) << "the list did not open";
    panel.click("item GL_ZERO");
    // GL_ZERO, GL_ONE over black leaves black; the clear front layer adds nothing.
    EXPECT_TRUE(waitFor([&] { return layerPixel(0) < 10; })) << layerPixel(0);
}

TEST_F(PanelEndToEnd, APathTypedIntoItsFieldLoadsAtTheNextReload) {
    ASSERT_TRUE(waitFor([&] { return layerPixel(0) > 190; }));
    PanelDriver panel(window);
    panel.edit("Front Texture:", "ctrl+a", "blue.tga");  // relative: resolved against the texture folder
    // Events are handled in order: once a later click has acted, the commit
    // has had its chance to load something.
    panel.click("Render background");
    ASSERT_TRUE(waitFor([&] {
        Screenshot shot = screenshotOf(window);
        return shot.width > sphereX && shot.at(sphereX, sphereY)[1] < 10;
    })) << "the click after the commit did not act";
    EXPECT_GT(layerPixel(0), 190) << "a committed path loads nothing by itself";
    panel.click("Reload Textures");
    EXPECT_TRUE(waitFor([&] { return layerPixel(2) > 210 && layerPixel(0) < 10; })) << "the opaque blue front";
    EXPECT_EQ(fileText(program.outputPath), "") << "neither a commit nor a reload prints";
}

// A click right after an edit reaches the control it lands on.
TEST_F(PanelEndToEnd, TheFirstClickAfterAnEditActs) {
    ASSERT_TRUE(waitFor([&] { return layerPixel(0) > 190; }));
    PanelDriver panel(window);
    panel.edit("Texture Path:", "End", "x", false);
    panel.click("...##back");
    std::string chooser = waitForWindow("^Open Texture$");
    ASSERT_FALSE(chooser.empty()) << "one click did not open the chooser";
    pressKeys(chooser, "Escape");
    EXPECT_TRUE(waitFor([&] {
        return commandOutput("xwininfo -id " + chooser + " 2>/dev/null").find("IsViewable") == std::string::npos;
    })) << "the cancelled chooser is still on screen";

    Screenshot before = screenshotOf(window);
    ASSERT_GT(before.width, sphereX);
    ASSERT_GT(before.at(sphereX, sphereY)[1], 100) << "the green sphere is drawn";
    panel.edit("Back Texture:", "End", "x", false);
    panel.click("Render background");
    EXPECT_TRUE(waitFor([&] {
        Screenshot shot = screenshotOf(window);
        return shot.width > sphereX && shot.at(sphereX, sphereY)[1] < 10;
    })) << "one click did not hide the spheres";
}

TEST_F(PanelEndToEnd, AfterAResizeThePanelSpansTheBottomEdge) {
    commandOutput("xdotool windowsize " + window + " 900 700");
    EXPECT_TRUE(waitFor([&] {
        Geometry g = childGeometry(window);
        return g.width == 900 && g.x == 0 && g.y == 700 - panelHeight() && g.height == panelHeight();
    })) << childGeometry(window).width << "x" << childGeometry(window).height << "+" << childGeometry(window).x
        << "+" << childGeometry(window).y;
}

}  // namespace
