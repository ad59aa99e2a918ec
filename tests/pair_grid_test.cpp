// The pair grid in the real 700 × 600 render window: for every cell, on each
// layer, the colour at the cell's centre is the colour the normal view gives
// at the centre of the layers with that pair selected; cells fill the scene
// part of the window exactly.
#include "panel_layout.h"
#include "pair_grid.h"
#include "render_handlers.h"
#include "scene_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int width = 700, height = 600;
const int layersCentreX = 350, layersCentreY = 390;  // GL pixels: eye (0, 7, -50)

Bytes pixel(int x, int y) { return framePixel(x, y); }

// Cell (c, r) is the rectangle c/9..(c+1)/9 across and r/8..(r+1)/8 down of
// the scene above the panel; its middle pixel in GL pixels (from the bottom).
void cellCentre(int column, int row, int* x, int* y) {
    int sceneHeight = height - panelHeight;
    int left = column * width / 9, right = (column + 1) * width / 9;
    int top = row * sceneHeight / 8, bottom = (row + 1) * sceneHeight / 8;
    *x = left + (right - left) / 2;
    *y = (height - bottom) + (bottom - top) / 2;
}

class PairGridFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }

    void SetUp() override {
        resetScene(folder, {60, 110, 200, 170}, {220, 140, 30, 90});
        scene.backgroundColor[0] = 0.1f;
        scene.backgroundColor[2] = 0.3f;
    }

    void TearDown() override {
        showPairGrid(GridLayer::None);
        freeSceneTextures();
    }

    TempFolder folder;
};

TEST_F(PairGridFrames, EveryCellShowsWhatTheNormalViewShowsWithItsPair) {
    for (GridLayer chosen : {GridLayer::Front, GridLayer::Back}) {
        TextureLayer& layer = chosen == GridLayer::Front ? scene.front : scene.back;
        int ownSource = layer.sourceFactor, ownDestination = layer.destinationFactor;
        for (int s = 0; s < sourceBlendFactorCount; ++s) {
            for (int d = 0; d < destinationBlendFactorCount; ++d) {
                SCOPED_TRACE(std::string(chosen == GridLayer::Front ? "front " : "back ") +
                             SourceBlendFactors[s].label + ", " + DestinationBlendFactors[d].label);
                layer.sourceFactor = s;
                layer.destinationFactor = d;
                renderFrame(0.0);
                Bytes normal = pixel(layersCentreX, layersCentreY);

                layer.sourceFactor = ownSource;
                layer.destinationFactor = ownDestination;
                showPairGrid(chosen);
                renderPairGrid(0.0, width, height);
                showPairGrid(GridLayer::None);
                int x, y;
                cellCentre(s, d, &x, &y);
                Bytes cell = pixel(x, y);
                EXPECT_NEAR(cell.r, normal.r, 2);
                EXPECT_NEAR(cell.g, normal.g, 2);
                EXPECT_NEAR(cell.b, normal.b, 2);
                EXPECT_NEAR(cell.a, normal.a, 2);
            }
        }
        EXPECT_EQ(layer.sourceFactor, ownSource) << "the grid changed the layer's pair";
    }
}

TEST_F(PairGridFrames, TheNormalViewIsAsItWasAfterTheGrid) {
    renderFrame(0.0);
    Bytes before = pixel(layersCentreX, layersCentreY);
    showPairGrid(GridLayer::Back);
    renderPairGrid(0.0, width, height);
    showPairGrid(GridLayer::None);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    renderFrame(0.0);
    Bytes after = pixel(layersCentreX, layersCentreY);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

}  // namespace
