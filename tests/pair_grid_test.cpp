// The pair grid leaves the normal view as it found it: the viewport, the
// projection and the state the next frame relies on. (Every cell against the
// normal view, at every size, is in render_window_test.)
#include "program_composition.h"
#include "pair_grid.h"
#include "render_harness.h"
#include "render_window.h"
#include "scene_drawing.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

const int width = 700, height = 600;
const int layersCentreX = 350, layersCentreY = 390;  // GL pixels: eye (0, 7, -50)

class PairGridFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }

    void SetUp() override {
        resizeHarness(width, height);
        resetScene(folder, {60, 110, 200, 170}, {220, 140, 30, 90});
        scene.backgroundColor[0] = 0.1f;
        scene.backgroundColor[2] = 0.3f;
    }

    void TearDown() override {
        showPairGrid(scene, noGrid);
        freeSceneTextures();
    }

    TempFolder folder;
};

TEST_F(PairGridFrames, TheNormalViewIsAsItWasAfterTheGrid) {
    drawScene(scene);
    Bytes before = framePixel(layersCentreX, layersCentreY);
    GLfloat projectionBefore[16], projectionAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    showPairGrid(scene, 0);
    renderPairGrid(programContext(), width, height);
    showPairGrid(scene, noGrid);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    EXPECT_EQ(std::memcmp(projectionBefore, projectionAfter, sizeof projectionBefore), 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    drawScene(scene);
    Bytes after = framePixel(layersCentreX, layersCentreY);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

}  // namespace
