// The list of layers in the real binary, driven as a user does: a layer added
// in the blend drawer, its texture chosen in the real file chooser, moved
// below the front and the move undone, each seen in the window's pixels; and
// three files on the command line shown as three layers.
#include "drawer_session.h"
#include "layer_list.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Red (200, 40, 40) opaque at the back, added; green and blue at alpha 128
// over it by their alpha.
const std::vector<int> frontOverBack = {120, 120, 40}, greenOnTop = {80, 160, 40}, blueOnTop = {80, 80, 120},
                       blueUnderFront = {120, 40, 120};

bool near(const std::vector<int>& seen, const std::vector<int>& wanted) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(seen[std::size_t(c)] - wanted[std::size_t(c)]) > 3) return false;
    return true;
}

class LayersEndToEnd : public BlendDrawerEndToEnd {
protected:
    // The layout here follows the program's list: each test starts from two layers.
    void SetUp() override {
        static const SceneState defaults = scene;
        scene = defaults;
        BlendDrawerEndToEnd::SetUp();
    }

    bool shows(const std::vector<int>& wanted) {
        bool seen = waitFor([&] { return near(pixel(layerX, layerY), wanted); });
        if (!seen) {
            std::vector<int> p = pixel(layerX, layerY);
            ADD_FAILURE() << "the layers show " << p[0] << " " << p[1] << " " << p[2] << ", not " << wanted[0] << " "
                          << wanted[1] << " " << wanted[2];
        }
        return seen;
    }
};

TEST_F(LayersEndToEnd, ALayerAddedGetsItsTextureMovesBelowTheFrontAndTheMoveIsUndone) {
    std::string blue = folder.write("blue.tga", solidTga(40, 40, 200, 128));
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";

    // Added above the front (selected at start), with the sample texture: green again.
    clickInDrawer(drawer, "list add", "");
    ASSERT_EQ(addLayer(scene, 1), 2);  // the layout here follows the program's list
    scene.selectedLayer = 2;
    move(layerX, layerY);
    ASSERT_TRUE(shows(greenOnTop)) << "no third layer over the two";

    // Its texture chosen with the drawer's "...", in the desktop's chooser.
    drawer.frame(2);
    ASSERT_TRUE(drawer.laidOut("layer 3 ...")) << "the third layer has no texture row";
    clickInDrawer(drawer, "layer 3 ...", "");
    std::string chooser = waitForWindow("^Open Texture$");
    ASSERT_FALSE(chooser.empty()) << "no file chooser";
    ASSERT_TRUE(enterPathInChooser(chooser, blue));
    ASSERT_TRUE(waitUntilGone("^Open Texture$"));
    move(layerX, layerY);
    ASSERT_TRUE(shows(blueOnTop)) << "the chosen texture is not on the third layer";

    // Moved below the front: it is drawn second now, nearer than the front,
    // which the depth test then hides where they overlap.
    drawer.frame(2);
    clickInDrawer(drawer, "list down", "");
    ASSERT_EQ(moveLayer(scene, 2, 1), 1);
    scene.selectedLayer = 1;
    move(layerX, layerY);
    ASSERT_TRUE(shows(blueUnderFront)) << "the move did not reorder the layers";

    pressKeys(window, "ctrl+z");
    EXPECT_TRUE(shows(blueOnTop)) << "ctrl+z did not undo the move";
    stopProgram(program);
    EXPECT_NE(fileText(program.outputPath).find("debug: loading layer 3 texture: " + blue), std::string::npos)
        << fileText(program.outputPath);
}

// A path typed into the third layer's field, with letters that are keys over
// the scene (g shows the grid, h the keys): typed, not acted on, and read
// once the field is left for another control.
TEST_F(LayersEndToEnd, APathTypedIntoALayersFieldIsTextAndReadWhenTheFieldIsLeft) {
    folder.write("gh.tga", solidTga(40, 40, 200, 128));
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    clickInDrawer(drawer, "list add", "");
    ASSERT_EQ(addLayer(scene, 1), 2);
    scene.selectedLayer = 2;
    move(layerX, layerY);
    ASSERT_TRUE(shows(greenOnTop)) << "no third layer over the two";
    drawer.frame(2);
    clickInDrawer(drawer, "layer 3 texture", "");
    pressKeys(window, "ctrl+a");
    typeText(window, "gh.tga");  // relative: the texture folder's
    clickInDrawer(drawer, "list 3", "");
    move(layerX, layerY);
    EXPECT_TRUE(shows(blueOnTop)) << "the typed path was not read, or its letters acted over the scene";
}

TEST(LayersCommandLine, ThreeFilesAreThreeLayersBottomToTop) {
    TempFolder folder;
    folder.write("a.tga", solidTga(200, 40, 40, -1));
    folder.write("b.tga", solidTga(40, 200, 40, 128));
    folder.write("c.tga", solidTga(40, 40, 200, 128));
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path(), {"a.tga", "b.tga", "c.tga"});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    std::vector<int> seen;
    EXPECT_TRUE(waitForPixel(
        window, layerX, layerY, [&](const std::vector<int>& p) { return near(p, blueOnTop); }, 10, &seen))
        << seen[0] << " " << seen[1] << " " << seen[2];
    EXPECT_TRUE(visibleWindows("^HATA$").empty());
    stopProgram(program);
}

}  // namespace
