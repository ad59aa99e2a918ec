// The grid of the compositing operators (`o` over the scene): each cell's
// middle pixel is what the normal view shows at the pair's centre once the
// layer has that operator, and a click on a cell gives the layer its
// operator, with "premultiplied texture" ticked and the texture read again
// premultiplied.
#include "compositing_operators.h"
#include "operators_on_context.h"
#include "grid_geometry.h"
#include "pair_grid.h"
#include "render_harness.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "tga_bytes.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int width = 700, height = 600;

class CompositingOperatorGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resizeHarness(width, height);
        resetScene(folder, {60, 110, 200, 170}, {220, 140, 30, 90});
        scene.backgroundColor[0] = 0.1f;
        scene.backgroundColor[2] = 0.3f;
        pointerOut();
    }
    void TearDown() override {
        showPairGrid(scene, noGrid);
        freeSceneTextures();
    }
    TempFolder folder;
};

// The normal view's pixel with the front layer given the operator.
Bytes normalViewWith(const CompositingOperator& op, int x, int y) {
    TextureLayer own = scene.front;
    applyOperator(scene.front, op);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    drawScene(scene);
    glDisable(GL_SCISSOR_TEST);
    scene.front = own;
    return framePixel(x, y);
}

TEST_F(CompositingOperatorGrid, EachCellIsTheNormalViewWithItsOperator) {
    pressKey('o');
    ASSERT_EQ(shownPairGrid(), 1);
    ASSERT_EQ(shownGridKind(), GridKind::Operators);
    Frame grid = drawFrame();
    int cx, cy;
    pairCentre(width, height, &cx, &cy);
    SceneRect area = sceneRect(width, height);
    int differing = 0;
    for (int o = 0; o < compositingOperatorCount; ++o) {
        CellRect cell = gridCell(o % operatorShape.columns, o / operatorShape.columns, area, operatorShape);
        const unsigned char* shown = grid.at(cell.x + cell.width / 2, cell.y + cell.height / 2);
        Bytes normal = normalViewWith(CompositingOperators[o], cx, cy);
        bool same = std::abs(shown[0] - normal.r) <= 2 && std::abs(shown[1] - normal.g) <= 2 &&
                    std::abs(shown[2] - normal.b) <= 2;
        differing += !same;
        EXPECT_TRUE(same) << CompositingOperators[o].name << ": cell " << int(shown[0]) << " " << int(shown[1]) << " "
                          << int(shown[2]) << ", normal view " << normal.r << " " << normal.g << " " << normal.b;
    }
    // The operators differ from one another here: the cells are not all one picture.
    Bytes over = normalViewWith(CompositingOperators[1], cx, cy), multiply = normalViewWith(CompositingOperators[11], cx, cy);
    EXPECT_NE(std::memcmp(&over, &multiply, sizeof over), 0);
    pressKey('o');
    EXPECT_EQ(shownPairGrid(), noGrid);
}

TEST_F(CompositingOperatorGrid, AClickTakesTheOperatorAndPremultipliesTheTexture) {
    std::string path = folder.write("half.tga", solidTga(200, 100, 50, 128));
    std::strcpy(scene.back.texturePath, path.c_str());
    pressKey('O');
    ASSERT_EQ(shownPairGrid(), 0);
    drawFrame();
    const int chosen = 4;  // source-atop
    CellRect cell = gridCell(chosen % operatorShape.columns, chosen / operatorShape.columns, sceneRect(width, height),
                             operatorShape);
    clickAt(cell.x + cell.width / 2, height - (cell.y + cell.height / 2));
    EXPECT_EQ(shownPairGrid(), noGrid) << "the normal view is back";
    EXPECT_EQ(currentOperator(scene.back), chosen);
    EXPECT_TRUE(scene.back.blend.premultipliedSource);
    glBindTexture(GL_TEXTURE_2D, scene.back.textureName);
    std::vector<unsigned char> texel(4 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    EXPECT_NEAR(texel[0], 200 * 128 / 255, 1) << "the texture was not read again premultiplied";
}

}  // namespace
