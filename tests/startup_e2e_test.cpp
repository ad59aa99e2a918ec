// The real binary started in a folder of the test's on the test display: the
// error boxes it shows for missing textures, its window and its first frames.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";

// 2 × 2 textures of one colour each: back (20, 40, 60), front (200, 100, 0) at
// alpha 128; a layer pixel then shows front·a + back·(1 − a).
void writeTextures(const TempFolder& folder, bool back, bool front) {
    TgaFields f;
    if (back) folder.write("back.tga", tgaFile(f, {60, 40, 20, 60, 40, 20, 60, 40, 20, 60, 40, 20}));
    f.depth = 32;
    if (front)
        folder.write("front.tga", tgaFile(f, {0, 100, 200, 128, 0, 100, 200, 128, 0, 100, 200, 128, 0, 100, 200, 128}));
}

// A pixel inside both layers and away from the spheres, from the window's top.
const int layerX = 250, layerY = 600 - 290;

// The layer pixel once frames are coming (the first may still be on its way).
std::vector<int> layerPixelOnceDrawn(const std::string& window) {
    std::vector<int> rgb;
    for (int tries = 0; tries < 50; ++tries) {
        Screenshot shot = screenshotOf(window);
        if (shot.width != 700) continue;
        const unsigned char* p = shot.at(layerX, layerY);
        rgb = {p[0], p[1], p[2]};
        if (rgb != std::vector<int>{0, 0, 0}) break;
        commandOutput("sleep 0.05");
    }
    return rgb;
}

class Startup : public ::testing::Test {
protected:
    void TearDown() override {
        stopProgram(program);
        waitUntilGone(renderWindowName, 10);
    }
    void start() { program = startProgram(PALVANE_BINARY, folder.path()); }

    TempFolder folder;
    RunningProgram program;
};

TEST_F(Startup, WithBothTexturesItShowsNoBoxAndBlendsThem) {
    writeTextures(folder, true, true);
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(commandOutput("xdotool getwindowname " + window),
              "Palvane v0.2 :: palvane@example.org :: 06/05/2005\n");
    EXPECT_NE(commandOutput("xwininfo -id " + window).find("Depth: 24\n"), std::string::npos)
        << "an alpha channel must not make the window see-through";
    EXPECT_EQ(closeBoxesUntilThePanel(window), 0);

    std::vector<int> p = layerPixelOnceDrawn(window);
    ASSERT_EQ(p.size(), 3u);
    const int expected[3] = {(200 * 128 + 20 * 127) / 255, (100 * 128 + 40 * 127) / 255, (0 + 60 * 127) / 255};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[c], 3) << "channel " << c;
}

TEST_F(Startup, WithBothTexturesMissingItShowsTwoBoxesThenWhiteSquares) {
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 2);
    std::vector<int> p = layerPixelOnceDrawn(window);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255) << "an imageless layer is a plain white square";
}

TEST_F(Startup, WithOnlyTheBackTextureMissingItShowsExactlyOneBox) {
    writeTextures(folder, false, true);
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 1);
}

}  // namespace
