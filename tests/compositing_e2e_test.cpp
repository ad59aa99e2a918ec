// Compositing in the real binary: an operator chosen from the drawer's
// recipes (source-out, on premultiplied colour) and one clicked in the
// operators' grid (`o`, multiply, an advanced equation) blend the layers'
// pixel as the canvas's formulas say.
#include "drawer_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The front texel (40 200 40, alpha 128) premultiplied as the upload stores
// it, multiplied (GL_MULTIPLY_KHR) over the opaque back layer (200 40 40):
// f(Cs, Cd) As Ad + Cs As (1 - Ad) + Cd Ad (1 - As), with Cs unpremultiplied.
int multiplied(int front, int back) {
    double as = 128 / 255.0, stored = std::lround(front * 128 / 255.0) / 255.0;
    double cs = stored / as, cd = back / 255.0;
    return int(std::lround((cs * cd * as + cd * (1 - as)) * 255.0));
}

TEST_F(BlendDrawerEndToEnd, OperatorsFromTheRecipesAndTheGridCompositeTheLayers) {
    move(layerX, layerY);
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    // source-out: the front where the back is not; the back is opaque, so nothing.
    ASSERT_TRUE(chooseInDrawer(drawer, "front recipe", "item operator source-out")) << "the recipe list did not open";
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2];
    pressKeys(window, "b");

    // The operators' grid: 6 columns, 5 rows over the 700 x 364 scene;
    // multiply is the twelfth cell, the last of the second row.
    Screenshot scene = screenshotOf(window);
    pressKeys(window, "o");
    ASSERT_TRUE(waitFor([&] { return regionDiffers(screenshotOf(window), scene, 0, 0, 700, 364); })) << "o showed nothing";
    const int cellX = 5 * 700 / 6 + (700 / 6) / 2, cellY = 364 / 5 + (364 / 5) / 2;
    clickAt(at.x + cellX, at.y + cellY);
    move(layerX, layerY);
    const int want[3] = {multiplied(40, 200), multiplied(200, 40), multiplied(40, 40)};
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return std::abs(p[0] - want[0]) <= 2 && std::abs(p[1] - want[1]) <= 2 && std::abs(p[2] - want[2]) <= 2;
    })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1] << " " << pixel(layerX, layerY)[2] << " for "
        << want[0] << " " << want[1] << " " << want[2];
}

}  // namespace
