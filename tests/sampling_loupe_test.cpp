// The loupe on a real GL context, through the program's own views: each of
// its blocks is one pixel of the frame round the pointer, whole and
// unchanged, over the scene, a grid and two compared targets; the pointer's
// pixel is outlined and its block's inside is still that pixel; the readout
// drawn beside the pointer is not among its pixels; a saved frame
// leaves it out; z again hides it.
#include "loupe.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "render_harness.h"
#include "render_target_view.h"
#include "scene_window.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"
#include "texture_loading.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SamplingLoupe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});
        // Detail round the pointer: the samples' rings and grid lines.
        loadTextureOrWarn(PALVANE_SAMPLES "/front.tga", scene.front.textureName);
        loadTextureOrWarn(PALVANE_SAMPLES "/back.tga", scene.back.textureName);
    }
    void TearDown() override {
        showLoupe(false);
        showPairGrid(scene, noGrid);
        compareTargets(scene, false);
        scene.renderTarget = 0;
        pointerOut();
        freeSceneTextures();
    }
    TempFolder folder;
};

TEST_F(SamplingLoupe, EachBlockIsAPixelOfTheFrameRoundThePointer) {
    const int px = 330, py = 170;  // window pixels from the top, over both layers
    const struct {
        const char* what;
        std::function<void()> view;
    } cases[] = {
        {"the scene", [] {}},
        {"the grid of pairs", [] { showPairGrid(scene, 1); }},
        {"two compared targets, the pointer on the divider",
         [] {
             compareTargets(scene, true);
             scene.compareSplit = 330.0f / 700.0f;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.view();
        pointerTo(px, py);
        // The frame itself, with no aid at the pointer; then with the loupe,
        // the readout beside it.
        showLoupe(false);
        showPixelInspector(false);
        Frame plain = drawFrame();
        showLoupe(true);
        showPixelInspector(true);
        Frame magnified = drawFrame();
        LoupeSquare s = loupeSquare(RenderPointer{true, px, py}, 700, 600);
        const int half = loupePixels / 2;
        int wrong = 0;
        for (int j = 0; j < loupePixels; ++j)
            for (int i = 0; i < loupePixels; ++i) {
                const unsigned char* want = plain.at(px - half + i, 600 - 1 - (py - half + j));
                bool middle = i == half && j == half;
                for (int by = 0; by < s.block; ++by)
                    for (int bx = 0; bx < s.block; ++bx) {
                        bool ring = bx == 0 || by == 0 || bx == s.block - 1 || by == s.block - 1;
                        const unsigned char* got = magnified.at(s.x + i * s.block + bx, 600 - 1 - (s.y + j * s.block + by));
                        if (middle && ring) {
                            EXPECT_EQ(got[0], 255);  // the pointer's pixel outlined in yellow
                            EXPECT_EQ(got[2], 0);
                            continue;
                        }
                        wrong += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
                    }
            }
        EXPECT_EQ(wrong, 0) << "screen pixels of the loupe that are not their frame pixel's";
        // The pointer's own pixel is no block of it.
        EXPECT_FALSE(px >= s.x - 1 && px <= s.x + s.side() && py >= s.y - 1 && py <= s.y + s.side());
        SceneImage saved = sceneAsShown();
        showLoupe(false);
        EXPECT_EQ(saved.rgb, sceneAsShown().rgb) << "the loupe is in the saved frame";
        TearDown();
        SetUp();
    }
}

TEST_F(SamplingLoupe, ZShowsAndHidesItOverTheScene) {
    pointerTo(330, 170);
    Frame before = drawFrame();
    pressKey('z');
    Frame shown = drawFrame();
    pressKey('z');
    Frame hidden = drawFrame();
    EXPECT_NE(before.rgba, shown.rgba);
    EXPECT_EQ(before.rgba, hidden.rgba);
}

}  // namespace
