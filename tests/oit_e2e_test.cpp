// Weighted blended OIT in the real binary, driven as a user does: three
// layers, the transparency chosen in the blend drawer, the pixel where all
// three overlap as the paper's formula gives it; then a comparison by
// transparency, as blended on the left of the divider and OIT on its right.
#include "drawer_session.h"
#include "layer_list.h"
#include "render_target_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// The three layers' straight colours: red opaque at the back, then green at
// alpha 128 twice (the drawer's new layer takes the front's texture).
struct Straight {
    double r, g, b, a;
};
const Straight layers[3] = {{200, 40, 40, 255}, {40, 200, 40, 128}, {40, 200, 40, 128}};

// The paper's composite with the constant weight: the alpha-weighted average
// of the colours, over the background as far as the layers reveal it
// (nowhere here: the back is opaque).
std::vector<int> weightedComposite() {
    double sum[3] = {0, 0, 0}, alpha = 0, revealage = 1;
    for (const Straight& s : layers) {
        double a = s.a / 255.0;
        sum[0] += s.r * a;
        sum[1] += s.g * a;
        sum[2] += s.b * a;
        alpha += a;
        revealage *= 1.0 - a;
    }
    std::vector<int> out;
    for (double channel : sum) out.push_back(int(std::lround(channel / alpha * (1.0 - revealage))));
    return out;
}

const std::vector<int> greenOnTop = {80, 160, 40};  // as blended: each green over what is there by its alpha

bool near(const std::vector<int>& seen, const std::vector<int>& wanted) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(seen[std::size_t(c)] - wanted[std::size_t(c)]) > 3) return false;
    return true;
}

class OitEndToEnd : public BlendDrawerEndToEnd {
protected:
    void SetUp() override {
        static const SceneState defaults = scene;
        scene = defaults;
        BlendDrawerEndToEnd::SetUp();
    }
    bool shows(int x, int y, const std::vector<int>& wanted) {
        bool seen = waitFor([&] { return near(pixel(x, y), wanted); });
        if (!seen) {
            std::vector<int> p = pixel(x, y);
            ADD_FAILURE() << "(" << x << ", " << y << ") shows " << p[0] << " " << p[1] << " " << p[2] << ", not "
                          << wanted[0] << " " << wanted[1] << " " << wanted[2];
        }
        return seen;
    }
};

TEST_F(OitEndToEnd, ThreeLayersShowTheFormulaAndTheComparisonShowsBothWays) {
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    clickInDrawer(drawer, "list add", "");
    ASSERT_EQ(addLayer(scene, 1), 2);  // the layout here follows the program's list
    scene.selectedLayer = 2;
    move(layerX, layerY);
    ASSERT_TRUE(shows(layerX, layerY, greenOnTop)) << "no third layer over the two";

    ASSERT_TRUE(chooseInDrawer(drawer, "scene transparency", "item weighted blended OIT"));
    scene.transparency = WeightedBlended;
    // The drawer's rows of weights cover the layers' pixel: closed to look.
    pressKeys(window, "b");
    const std::vector<int> composite = weightedComposite();
    EXPECT_TRUE(shows(layerX, layerY, composite)) << "weighted blended OIT is not the paper's composite";

    // Compared by transparency: the same layers both ways, split down the middle.
    Screenshot closed = screenshotOf(window);
    pressKeys(window, "b");
    drawer.frame(2);
    ControlRect compare = drawer.control("scene compare with");
    ASSERT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window), closed, int(compare.x0), int(compare.y0), int(compare.x1),
                             int(compare.y1));
    })) << "b did not open the drawer again";
    clickInDrawer(drawer, "scene compare with", "");
    compareTargets(scene, true);
    drawer.frame(2);
    ASSERT_TRUE(chooseInDrawer(drawer, "scene compare by", "item transparency"));
    scene.compareBy = CompareTransparency;
    pressKeys(window, "b");
    const int rightX = 700 - layerX;  // as far right of the divider as the layers' pixel is left of it
    EXPECT_TRUE(shows(layerX, layerY, greenOnTop)) << "the left side is not as blended";
    EXPECT_TRUE(shows(rightX, layerY, composite)) << "the right side is not weighted blended OIT";
}

}  // namespace
