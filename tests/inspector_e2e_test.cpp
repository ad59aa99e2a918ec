// The pixel inspector in the real binary on the test display: hovering the
// layers shows the readout, `c` puts it on the CLIPBOARD selection for any
// program to paste, `i` takes it away and leaves the frame's own pixels.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int pointerX = 250, pointerY = 310;  // inside both layers, away from the spheres

// Where the readout goes for that pointer: above it and to its right.
struct Region {
    int x0, y0, x1, y1;
};
const Region besidePointer = {pointerX + 20, 20, 690, pointerY - 20};

int differingPixels(const Screenshot& a, const Screenshot& b, const Region& r) {
    int differing = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])) > 1) {
                    ++differing;
                    break;
                }
    return differing;
}

TEST(InspectorEndToEnd, HoverCopyAndHide) {
    TempFolder folder;
    TgaFields f;
    folder.write("back.tga", tgaFile(f, {60, 40, 20, 60, 40, 20, 60, 40, 20, 60, 40, 20}));
    f.depth = 32;
    folder.write("front.tga", tgaFile(f, {0, 100, 200, 128, 0, 100, 200, 128, 0, 100, 200, 128, 0, 100, 200, 128}));
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path());
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitFor([&] { return childGeometry(window).width == 700; })) << "no panel";
    Geometry at = windowGeometry(window);

    movePointer(at.x + 600, at.y + 560);
    // The layers drawn: the frame shows front over back there.
    Screenshot away;
    ASSERT_TRUE(waitFor([&] {
        away = screenshotOf(window);
        return away.width == 700 && away.at(pointerX, pointerY)[0] > 90;
    }));
    movePointer(at.x + pointerX, at.y + pointerY);
    Screenshot shown;
    EXPECT_TRUE(waitFor([&] {
        shown = screenshotOf(window);
        return shown.width == 700 && differingPixels(away, shown, besidePointer) > 2000;
    })) << "no readout beside the pointer";
    ASSERT_EQ(shown.width, 700);
    const unsigned char* under = shown.at(pointerX, pointerY);
    const unsigned char* frame = away.at(pointerX, pointerY);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(under[c], frame[c]) << "the readout covers the pixel it describes";

    pressKeys(window, "c");
    std::string copied;
    EXPECT_TRUE(waitFor([&] {
        copied = commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null");
        return copied.find("screen: ") != std::string::npos;
    })) << "c copied no readout";
    EXPECT_NE(copied.find("glBlendFunc(GL_ONE, GL_ONE);\n"), std::string::npos) << copied;
    EXPECT_NE(copied.find("glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\n"), std::string::npos) << copied;
    int r = -1, g = -1, b = -1, a = -1;
    std::size_t last = copied.rfind("screen: ");
    ASSERT_NE(last, std::string::npos) << copied;
    ASSERT_EQ(std::sscanf(copied.c_str() + last, "screen: %d %d %d %d", &r, &g, &b, &a), 4);
    // front · a + back · (1 − a), a = 128/255
    EXPECT_NEAR(r, (200 * 128 + 20 * 127) / 255, 2);
    EXPECT_NEAR(g, (100 * 128 + 40 * 127) / 255, 2);
    EXPECT_NEAR(b, (0 * 128 + 60 * 127) / 255, 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(frame[c], (c == 0 ? r : c == 1 ? g : b), 2) << "screen: is the frame's";

    pressKeys(window, "i");
    EXPECT_TRUE(waitFor([&] {
        Screenshot hidden = screenshotOf(window);
        return hidden.width == 700 && differingPixels(away, hidden, besidePointer) == 0;
    })) << "the readout stayed after i";
    stopProgram(program);
}

}  // namespace
