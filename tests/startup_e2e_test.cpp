// The real binary started in a folder of the test's on the test display: the
// error boxes it shows for missing textures, its window and its first frames.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

    const int expected[3] = {(200 * 128 + 20 * 127) / 255, (100 * 128 + 40 * 127) / 255, (0 + 60 * 127) / 255};
    std::vector<int> p;
    EXPECT_TRUE(waitForPixel(
        window, layerX, layerY,
        [&](const std::vector<int>& rgb) {
            for (int c = 0; c < 3; ++c)
                if (std::abs(rgb[c] - expected[c]) > 3) return false;
            return true;
        },
        10, &p))
        << p[0] << " " << p[1] << " " << p[2];
}

TEST_F(Startup, WithBothTexturesMissingItShowsTwoBoxesThenWhiteSquares) {
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 2);
    std::vector<int> p;
    EXPECT_TRUE(waitForPixel(
        window, layerX, layerY, [](const std::vector<int>& rgb) { return rgb == std::vector<int>{255, 255, 255}; }, 10,
        &p))
        << "an imageless layer is a plain white square: " << p[0] << " " << p[1] << " " << p[2];
}

TEST_F(Startup, WithOnlyTheBackTextureMissingItShowsExactlyOneBox) {
    writeTextures(folder, false, true);
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 1);
}

}  // namespace
