// The blend drawer's list of layers, laid out headless at the window's size:
// what a click on each of its buttons and a drag in the list ask for, which
// buttons are there for the layer selected, and the rows the selected layer
// gets (a texture row from the third on only).
#include "blend_drawer_layout.h"
#include "drawer_targets.h"
#include "headless_panel.h"
#include "layer_list.h"

#include <gtest/gtest.h>

namespace {

DrawerFrame asked;  // the last frame's edit of the list, once one asked for one

void keepEdit() {
    DrawerFrame frame = layoutBlendDrawer(scene, drawerTargets());
    if (frame.edit != ListEdit::None) asked = frame;
}

class LayersDrawer : public ::testing::Test {
protected:
    void SetUp() override {
        static const SceneState defaults = scene;
        scene = defaults;
        ASSERT_EQ(addLayer(scene, 1), 2);
        scene.selectedLayer = 1;
        asked = DrawerFrame();
    }
};

TEST_F(LayersDrawer, EachButtonAsksForItsEditOfTheSelectedLayer) {
    HeadlessPanel drawer(sceneLayout(styleBlendDrawer, keepEdit));
    drawer.frame(2);
    const struct {
        const char* control;
        int selected;
        ListEdit edit;
        int layer, to;
    } cases[] = {
        {"list add", 1, ListEdit::Add, 1, -1},
        {"list duplicate", 0, ListEdit::Duplicate, 0, -1},
        {"list remove", 2, ListEdit::Remove, 2, -1},
        {"list down", 2, ListEdit::Move, 2, 1},
        {"list up", 0, ListEdit::Move, 0, 1},
        {"list 3", 1, ListEdit::Select, 2, -1},
        {"list 1 back", 2, ListEdit::Select, 0, -1},
        {"layer 3 ...", 2, ListEdit::ChooseTexture, 2, -1},
        // Not there for this layer: the first two stay, the top one goes no higher.
        {"list remove", 1, ListEdit::None, -1, -1},
        {"list up", 2, ListEdit::None, -1, -1},
        {"list down", 0, ListEdit::None, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " with layer " + std::to_string(c.selected + 1) + " selected");
        scene.selectedLayer = c.selected;
        drawer.frame(2);
        asked = DrawerFrame();
        drawer.click(c.control);
        EXPECT_EQ(int(asked.edit), int(c.edit));
        if (c.edit == ListEdit::None) continue;
        EXPECT_EQ(asked.layer, c.layer);
        if (c.to >= 0) {
            EXPECT_EQ(asked.to, c.to);
        }
    }
}

// add stands where it stood as the list grows, so a second click adds again;
// with the list full, add and duplicate say why they are off.
TEST_F(LayersDrawer, AddKeepsItsPlaceAndSaysWhyItIsOffWhenTheListIsFull) {
    HeadlessPanel drawer(sceneLayout(styleBlendDrawer, keepEdit));
    drawer.frame(2);
    ControlRect first = drawer.control("list add");
    while (scene.layerCount < maxLayerCount) {
        ASSERT_GE(addLayer(scene, scene.layerCount - 1), 0);
        drawer.frame(2);
        ControlRect now = drawer.control("list add");
        EXPECT_EQ(now.x0, first.x0) << scene.layerCount << " layers";
        EXPECT_EQ(now.y0, first.y0) << scene.layerCount << " layers";
    }
    for (const char* control : {"list add", "list duplicate"}) {
        SCOPED_TRACE(control);
        ControlRect button = drawer.control(control);
        drawer.moveTo(button.centreX(), button.centreY());
        drawer.frame(3);
        EXPECT_NE(drawer.shownTextIn({0, 0, 700, 364}).find("8 layers at most"), std::string::npos)
            << drawer.shownTextIn({0, 0, 700, 364});
    }
}

TEST_F(LayersDrawer, ADragOntoAnotherEntryMovesTheLayerThere) {
    HeadlessPanel drawer(sceneLayout(styleBlendDrawer, keepEdit));
    drawer.frame(2);
    ControlRect from = drawer.control("list 3"), to = drawer.control("list 1 back");
    drawer.drag("list 3", to.centreX() - from.centreX(), 0.0f, 10);
    ASSERT_EQ(int(asked.edit), int(ListEdit::Move));
    EXPECT_EQ(asked.layer, 2);
    EXPECT_EQ(asked.to, 0);
}

TEST_F(LayersDrawer, OnlyALayerThePanelHasNoRowsForHasATextureRow) {
    HeadlessPanel drawer(sceneLayout(styleBlendDrawer, keepEdit));
    for (int layer : {0, 1, 2}) {
        SCOPED_TRACE(layer);
        scene.selectedLayer = layer;
        drawer.frame(2);
        std::string name = layerName(layer);
        EXPECT_TRUE(drawer.laidOut(name + " depth"));
        EXPECT_TRUE(drawer.laidOut(name + " shift"));
        EXPECT_TRUE(drawer.laidOut(name + " depth write"));
        EXPECT_EQ(drawer.laidOut(name + " texture"), layer >= minLayerCount);
    }
}

}  // namespace
