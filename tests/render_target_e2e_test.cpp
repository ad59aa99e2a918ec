// The render target in the real binary on the test display: `t` twice draws
// into GL_SRGB8_ALPHA8, and the layers' pixel becomes the sRGB result
// (decoded, blended in linear light, encoded), which Copy as Vulkan names as
// the attachment's format; added light past 1 in GL_RGBA16F, chosen in the
// drawer, is hatched once "show values over 1" is ticked there, and saved
// with s as OpenEXR holds the values themselves.
#include "drawer_session.h"
#include "exr_file.h"
#include "panel_driver.h"
#include "setup_format.h"
#include "setup_value.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The sRGB transfer functions, as IEC 61966-2-1 gives them.
double decoded(double e) { return e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4); }
double encoded(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055; }
int encodedByte(double linear) { return int(std::lround(encoded(linear) * 255.0)); }

// A setup that draws into two compared targets, opened at start: the first
// frames, which the views use to prepare their first use, draw both sides
// and the program goes on.
TEST(RenderTargetAtStart, ASetupInComparedTargetsOpensAndDraws) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    // This process's scene as it starts: first in the file, before the drawer's tests change it.
    ::Setup setup = setupOf(scene);
    std::snprintf(setup.layers[0].texturePath, sizeof setup.layers[0].texturePath, "%s", folder.file("back.tga").c_str());
    std::snprintf(setup.layers[1].texturePath, sizeof setup.layers[1].texturePath, "%s", folder.file("front.tga").c_str());
    setup.scene.renderTarget = 1;   // GL_RGBA8
    setup.scene.compare = 1;
    setup.scene.compareTarget = 2;  // GL_SRGB8_ALPHA8
    std::string text = setupText(setup, "");
    folder.write("compared.palvane", std::vector<unsigned char>(text.begin(), text.end()));
    // The window of a program before this one on the display gone first: it has the same name.
    ASSERT_TRUE(waitUntilGone(renderWindowName, 20));
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path(), {"compared.palvane"});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty()) << fileText(program.outputPath);
    // The pointer over the panel, where the inspector's readout stays away from the layers.
    Geometry at = windowGeometry(window);
    commandOutput("xdotool mousemove " + std::to_string(at.x + 695) + " " + std::to_string(at.y + 595));
    // Left of the divider the 8-bit result, as the window draws it.
    std::vector<int> seen;
    EXPECT_TRUE(waitFor([&] {
        Screenshot shot = screenshotOf(window);
        if (shot.width != 700) return false;
        const unsigned char* p = shot.at(300, 330);
        seen = {p[0], p[1], p[2]};
        return std::abs(p[0] - 120) <= 2 && std::abs(p[1] - 120) <= 2 && std::abs(p[2] - 40) <= 2;
    }, 20)) << "the compared targets did not draw: " << (seen.empty() ? "no shot" : std::to_string(seen[0]) + " " + std::to_string(seen[1]) + " " + std::to_string(seen[2]));
    EXPECT_EQ(kill(program.pid, 0), 0) << "the program ended: " << fileText(program.outputPath);
    stopProgram(program);
}

TEST_F(BlendDrawerEndToEnd, TTwiceDrawsIntoAnSrgbTargetAndTheLayersBlendInLinearLight) {
    move(layerX, layerY);
    pressKeys(window, "t");  // GL_RGBA8: the window's own format, the same picture
    pressKeys(window, "t");  // GL_SRGB8_ALPHA8
    // The back layer added to black, stored encoded; the front over it by its
    // alpha, with what is there decoded first.
    const double back[3] = {200 / 255.0, 40 / 255.0, 40 / 255.0}, front[3] = {40 / 255.0, 200 / 255.0, 40 / 255.0};
    const double alpha = 128 / 255.0;
    int want[3];
    for (int c = 0; c < 3; ++c) {
        double there = decoded(encodedByte(back[c]) / 255.0);
        want[c] = encodedByte(front[c] * alpha + there * (1 - alpha));
    }
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return std::abs(p[0] - want[0]) <= 2 && std::abs(p[1] - want[1]) <= 2 && std::abs(p[2] - want[2]) <= 2;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2] << " for "
        << want[0] << " " << want[1] << " " << want[2];
    EXPECT_GT(want[0] - 120, 20) << "the fixture does not tell the sRGB target from the window";

    // Copied as Vulkan, the text holds the colour attachment's format.
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    ASSERT_TRUE(chooseInDrawer(drawer, "front copy as", "item Vulkan (C)")) << "the Copy as list did not open";
    std::string vulkan = clipboardWith("VkPipelineColorBlendAttachmentState frontBlendAttachment");
    EXPECT_NE(vulkan.find("const VkFormat colorAttachmentFormat = VK_FORMAT_R8G8B8A8_SRGB;"), std::string::npos)
        << vulkan;
}

TEST_F(BlendDrawerEndToEnd, ValuesPastOneInAHalfFloatTargetAreHatchedAndSavedAsThemselves) {
    PanelDriver panel(window);
    panel.edit("red:", "ctrl+a", "1", true, true);  // a bright background: the back layer passes 1 in red
    ASSERT_TRUE(panel.openList("front Dst:", "item GL_ONE")) << "the panel's list did not open";
    panel.click("item GL_ONE");
    move(layerX, layerY);
    // Clamped in red, as the window shows it; green is the front's 200 times
    // its alpha added to the back's 40.
    ASSERT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return p[0] == 255 && std::abs(p[1] - 140) <= 1;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1];

    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    ASSERT_TRUE(chooseInDrawer(drawer, "scene target", "item GL_RGBA16F")) << "the target list did not open";
    // The box is live only for a float target, in the layout as in the program.
    clickInDrawer(drawer, "scene show values over 1", "");
    move(layerX, layerY);
    // Stripes along the diagonal by the pixel centres' x + y from GL's bottom
    // row, 4 magenta then 4 black: black here, magenta 4 pixels on.
    const int glY = 600 - 1 - layerY;
    ASSERT_EQ((layerX + glY + 1) % 8, 4);
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY), q = pixel(layerX + 4, layerY);
        return p[0] == 0 && p[1] == 0 && p[2] == 0 && q[0] == 255 && q[1] == 0 && q[2] == 255;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2];

    // Saved under an .exr name in the real dialog: the stored values, past 1
    // and unmarked, where the window shows the hatch.
    pressKeys(window, "s");
    std::string dialog = waitForWindow("^Save Frame$", 20);
    ASSERT_FALSE(dialog.empty());
    pressKeys(dialog, "ctrl+a");
    typeText(dialog, "glow.exr");
    pressKeys(dialog, "Return");
    std::string saved = folder.file("glow.exr");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(saved) && visibleWindows("^Save Frame$").empty(); }, 20));
    ExrFile exr = readExr(saved);
    ASSERT_EQ(exr.width, 700);
    const Imf::Rgba& p = exr.at(layerX, layerY);
    EXPECT_GT(float(p.r), 1.2f) << "the red past 1 was clamped";
    EXPECT_NEAR(float(p.g), 140 / 255.0f, 1.5f / 255.0f) << "not the stored green";
}

// Compare on (GL_RGBA8 against GL_SRGB8_ALPHA8, the first time): the
// divider dragged aside shows 8-bit on both points, dragged back to the
// middle 8-bit on its left and the sRGB result on its right.
TEST_F(BlendDrawerEndToEnd, CompareShowsTwoTargetsSplitWhereTheDividerIsDragged) {
    move(layerX, layerY);
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    clickInDrawer(drawer, "scene compare with", "");
    move(layerX, layerY);
    pressKeys(window, "b");  // the drawer away: the layers in full
    const int leftX = 300, rightX = 400, y = 330, middle = 350;
    const int eightBit[3] = {120, 120, 40};
    const double back[3] = {200 / 255.0, 40 / 255.0, 40 / 255.0}, front[3] = {40 / 255.0, 200 / 255.0, 40 / 255.0};
    int srgb[3];
    for (int c = 0; c < 3; ++c) {
        double there = decoded(encodedByte(back[c]) / 255.0);
        srgb[c] = encodedByte(front[c] * (128 / 255.0) + there * (1 - 128 / 255.0));
    }
    auto shows = [&](int x, const int want[3]) {
        return waitFor([&] {
            std::vector<int> p = pixel(x, y);
            return std::abs(p[0] - want[0]) <= 2 && std::abs(p[1] - want[1]) <= 2 && std::abs(p[2] - want[2]) <= 2;
        });
    };
    EXPECT_TRUE(shows(leftX, eightBit)) << "left of the divider is not 8-bit";
    EXPECT_TRUE(shows(rightX, srgb)) << "right of the divider is not sRGB";
    auto drag = [&](int from, int to) {
        commandOutput("xdotool " + pointerMoveWords(at.x + from, at.y + y) + " mousedown 1 mousemove --sync " +
                      std::to_string(at.x + to) + " " + std::to_string(at.y + y) +
                      " mouseup 1");
    };
    drag(middle, 650);
    EXPECT_TRUE(shows(rightX, eightBit)) << "the divider did not follow the pointer";
    drag(651, middle);  // not where the pointer already is: a --sync move there would wait for nothing
    EXPECT_TRUE(shows(leftX, eightBit));
    EXPECT_TRUE(shows(rightX, srgb)) << "dragged back to the middle, the right is not sRGB again";
}

}  // namespace
