// The pair grid in the real binary on the test display: `g`, a click on the
// cell of (GL_ONE, GL_ONE), and the normal view is back with the front layer
// blended so and its "Src:" list showing it; `G` then Escape changes nothing.
#include "desktop_driver.h"
#include "headless_panel.h"
#include "panel_layout.h"
#include "scene_shots.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int layerX = 250, layerY = 310;  // inside both layers, away from the spheres

class PairGridEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        TgaFields f;
        folder.write("back.tga", tgaFile(f, {0, 0, 200, 0, 0, 200, 0, 0, 200, 0, 0, 200}));  // red
        f.depth = 32;
        folder.write("front.tga", tgaFile(f, {100, 0, 0, 128, 100, 0, 0, 128, 100, 0, 0, 128, 100, 0, 0, 128}));
        program = startProgram(PALVANE_BINARY, folder.path());
        window = waitForWindow(renderWindowName);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(waitFor([&] { return childGeometry(window).width == 700; }));
        at = windowGeometry(window);
        moveTo(layerX, layerY);
        ASSERT_TRUE(waitFor([&] { return layer(0) > 90 && layer(0) < 110; })) << "front over back by alpha";
        moveTo(695, 595);  // over the panel, where the inspector shows nothing
    }
    void TearDown() override { stopProgram(program); }

    void moveTo(int x, int y) {
        movePointer(at.x + x, at.y + y);
    }
    int layer(int channel) {
        Screenshot shot = screenshotOf(window);
        return shot.width == 700 ? shot.at(layerX, layerY)[channel] : -1;
    }
    // The pixels of the panel's front "Src:" list, as the user sees them.
    std::vector<unsigned char> frontSourceList(HeadlessPanel& layout) {
        ControlRect list = layout.control("front Src:");
        Screenshot shot = screenshotOf(window);
        std::vector<unsigned char> pixels;
        int top = 600 - panelHeight();
        for (int y = int(list.y0) + 2; y < int(list.y1) - 2; ++y)
            for (int x = int(list.x0) + 2; x < int(list.x1) - 20; ++x)
                pixels.insert(pixels.end(), shot.at(x, top + y), shot.at(x, top + y) + 3);
        return pixels;
    }
    // The list's pixels once the panel has drawn text there and holds still
    // (two shots alike), unlike `other`.
    std::vector<unsigned char> settledList(HeadlessPanel& layout, const std::vector<unsigned char>& other) {
        std::vector<unsigned char> last = frontSourceList(layout), now;
        bool settled = waitFor([&] {
            now = frontSourceList(layout);
            bool drawn = std::adjacent_find(now.begin(), now.end(), std::not_equal_to<>()) != now.end();
            bool same = now == last;
            last = now;
            return drawn && same && now != other;
        });
        EXPECT_TRUE(settled) << "the front Src: list never settled on a new text";
        return now;
    }
    // A key over the scene, and the scene changed by it (the grid shown or gone).
    void pressInScene(const std::string& keys) {
        moveTo(300, 150);
        // Settled first (two shots alike): the readout follows the move.
        std::vector<unsigned char> before = settledScene(window);
        ASSERT_FALSE(before.empty()) << "the scene never settled after the move";
        pressKeys(window, keys);
        ASSERT_TRUE(waitFor([&] {
            std::vector<unsigned char> now = sceneShot(window);
            return !now.empty() && now != before;
        })) << keys << " changed nothing";
    }
    // The list opened (the pixels where its item lies change), then the item chosen.
    void clickListItem(HeadlessPanel& layout, const std::string& item) {
        Screenshot closed = screenshotOf(window);
        for (const std::string& name : {std::string("front Src:"), item}) {
            ControlRect c = layout.control(name);
            clickAt(at.x + int(c.centreX()), at.y + 600 - panelHeight() + int(c.centreY()));
            layout.click(name);
            if (name == item) break;
            ControlRect open = layout.control(item);
            int top = 600 - panelHeight();
            ASSERT_TRUE(waitFor([&] {
                return regionDiffers(screenshotOf(window), closed, int(open.x0), top + int(open.y0), int(open.x1),
                                     top + int(open.y1));
            })) << "the list did not open";
        }
        moveTo(695, 595);
    }

    TempFolder folder;
    RunningProgram program;
    std::string window;
    Geometry at;
};

TEST_F(PairGridEndToEnd, AClickOnACellTakesItsPair) {
    HeadlessPanel layout;
    std::vector<unsigned char> alphaList = settledList(layout, {});  // GL_SRC_ALPHA
    pressInScene("g");
    // Cell (1, 1): column GL_ONE of the sources, row GL_ONE of the destinations.
    int sceneHeight = 600 - panelHeight();
    clickAt(at.x + (700 / 9 + 2 * 700 / 9) / 2, at.y + (sceneHeight / 8 + 2 * sceneHeight / 8) / 2);
    moveTo(layerX, layerY + 40);
    moveTo(695, 595);
    // GL_ONE, GL_ONE: 100 blue over 200 red, added.
    EXPECT_TRUE(waitFor([&] { return layer(0) > 190 && layer(2) > 90; })) << layer(0) << " " << layer(2);
    std::vector<unsigned char> oneList = settledList(layout, alphaList);  // the list shows another factor

    clickListItem(layout, "item GL_SRC_ALPHA");
    EXPECT_TRUE(waitFor([&] { return frontSourceList(layout) == alphaList; }));
    clickListItem(layout, "item GL_ONE");
    EXPECT_TRUE(waitFor([&] { return frontSourceList(layout) == oneList; })) << "the list did not show GL_ONE";

    // G shows the back layer's grid and Escape the normal view again, as it
    // was: each waited for as itself, so that a late frame of one key is not
    // taken for the other's.
    int red = layer(0), blue = layer(2);
    moveTo(300, 150);
    std::vector<unsigned char> normal = settledScene(window);
    ASSERT_FALSE(normal.empty()) << "the scene never settled after the move";
    pressKeys(window, "G");
    ASSERT_TRUE(waitFor([&] {
        std::vector<unsigned char> now = sceneShot(window);
        return !now.empty() && now != normal && sceneShot(window) == now;
    })) << "G showed no grid";
    pressKeys(window, "Escape");
    EXPECT_TRUE(waitFor([&] { return sceneShot(window) == normal; }, 20)) << "Escape did not give the normal view back";
    moveTo(695, 595);
    EXPECT_TRUE(waitFor([&] { return layer(0) == red && layer(2) == blue; })) << layer(0) << " " << layer(2);
    EXPECT_EQ(frontSourceList(layout), oneList);
}

}  // namespace
