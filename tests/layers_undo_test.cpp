// Undo over the list of layers, through the render window's owner: each edit
// of the list (add, duplicate, remove, move) and of a layer's place (depth,
// shift, depth write) or the scene's sort is one step, and ctrl+z gives back
// the frame from before it, ctrl+shift+z the one after; a layer added and
// undone leaves the list as it was, and its texture is read again on redo.
#include "layer_list.h"
#include "layer_textures.h"
#include "pixel_inspector.h"
#include "render_harness.h"
#include "scripted_dialogs.h"
#include "setup_value.h"
#include "tga_bytes.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

const int ctrl = GLUT_ACTIVE_CTRL, shift = GLUT_ACTIVE_SHIFT;
const unsigned char ctrlZ = 26;

class LayersUndo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resizeHarness(700, 600);
        folder.write("back.tga", solidTga(200, 40, 40, -1));
        folder.write("front.tga", solidTga(40, 40, 200, 128));  // the sample an added layer takes: blue
        useFiles();
        showPixelInspector(false);
        scriptedDialogs = ScriptedDialogs();
        pointerTo(300, 150);
        drawFrame();
    }
    void TearDown() override {
        showPixelInspector(true);
        for (int i = minLayerCount; i < maxLayerCount; ++i) glDeleteTextures(1, &scene.layers[i].textureName);
        scene.layerCount = minLayerCount;
        freeSceneTextures();
    }

    std::vector<unsigned char> shown() { return drawFrame().rgba; }

    // The two layers' textures read from their files, as undo reads them again.
    void useFiles() {
        resetScene(folder, {200, 40, 40, 255}, {40, 40, 200, 128});
        std::strcpy(scene.textureFolder, folder.path().c_str());
        std::strcpy(scene.back.texturePath, folder.file("back.tga").c_str());
        std::strcpy(scene.front.texturePath, folder.file("front.tga").c_str());
        reloadLayerTextures(scene, 3);
    }

    TempFolder folder;
};

TEST_F(LayersUndo, EachEditOfTheListAndOfALayersPlaceIsOneStep) {
    // Each edit is made to a scene of three layers, the third shifted clear
    // of the others in part so that its moves show.
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"add", [] { reloadLayerTexture(scene, addLayer(scene, 2)); }},
        {"duplicate", [] { reloadLayerTexture(scene, duplicateLayer(scene, 1)); }},
        {"remove", [] { removeLayer(scene, 2); }},
        {"move", [] { moveLayer(scene, 2, 0); }},
        {"depth", [] { sceneLayer(scene, 2).depth = -0.5f; }},
        {"shift", [] { sceneLayer(scene, 2).shift[1] = -6.0f; }},
        {"depth write", [] { scene.back.depthWrite = 0; scene.back.depth = 0.5f; }},
        {"sort", [] { scene.back.depth = 0.5f; scene.sort = SortBackToFront; }},
        {"weighted blended OIT", [] { scene.transparency = WeightedBlended; }},
        {"its weight", [] { scene.transparency = WeightedBlended; scene.oitWeight = 4; scene.oitAccumulation = 1; }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        int third = addLayer(scene, 1);
        ASSERT_EQ(third, 2);
        reloadLayerTexture(scene, third);
        sceneLayer(scene, 2).shift[0] = 6.0f;
        std::vector<unsigned char> before = shown();
        ::Setup setupBefore = setupOf(scene);
        e.edit();
        std::vector<unsigned char> after = shown();
        ASSERT_NE(after, before) << "the edit shows nothing: the test would prove nothing";
        pressKey(ctrlZ, ctrl);
        EXPECT_EQ(shown(), before) << "ctrl+z did not give the frame from before";
        EXPECT_TRUE(setupOf(scene) == setupBefore);
        pressKey(ctrlZ, shift | ctrl);
        EXPECT_EQ(shown(), after) << "ctrl+shift+z did not give the edit back";
        // Back to the two layers for the next edit, as one more step.
        useFiles();
        shown();
    }
}

}  // namespace
