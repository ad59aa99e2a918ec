// The render window through its one owner, in the real GL context: the grid
// against the normal view at every size a user resizes to, the grid's hit test
// at its cells' edges, the readout's place at the scene's edges, the kept
// pictures against every change of what they show, and each key and click
// reaching the view it is meant for.
#include "grid_geometry.h"
#include "layer_blend.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "render_harness.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scripted_dialogs.h"
#include "texture_loading.h"
#include "tga_bytes.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

const Bytes backColour = {60, 110, 200, 170}, frontColour = {220, 140, 30, 90};

bool near(const unsigned char* a, const Bytes& b, int tolerance) {
    return std::abs(a[0] - b.r) <= tolerance && std::abs(a[1] - b.g) <= tolerance &&
           std::abs(a[2] - b.b) <= tolerance && std::abs(a[3] - b.a) <= tolerance;
}

std::string bytesText(const unsigned char* p) {
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
           std::to_string(p[3]);
}

int differingPixels(const Frame& a, const Frame& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        differing += std::memcmp(&a.rgba[i], &b.rgba[i], 3) != 0;
    return differing;
}

class RenderWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }

    void SetUp() override {
        resizeHarness(700, 600);
        resetScene(folder, backColour, frontColour);
        scene.backgroundColor[0] = 0.1f;
        scene.backgroundColor[2] = 0.3f;
        showPairGrid(scene, noGrid);
        showPixelInspector(true);
        pointerOut();
        scriptedDialogs = ScriptedDialogs();
    }

    void TearDown() override {
        showPairGrid(scene, noGrid);
        freeSceneTextures();
    }

    TempFolder folder;
};

TEST_F(RenderWindow, EveryCellShowsItsPairAtEverySizeAUserResizesTo) {
    const int sizes[][2] = {{700, 600}, {600, 500}, {400, 300}, {1000, 800}, {700, 600}};
    for (int chosen : {1, 0}) {
        TextureLayer& layer = chosen == 1 ? scene.front : scene.back;
        showPairGrid(scene, chosen);
        for (const auto& size : sizes) {
            resizeHarness(size[0], size[1]);
            SCOPED_TRACE(std::string(chosen == 1 ? "front " : "back ") + std::to_string(size[0]) +
                         " x " + std::to_string(size[1]));
            Frame grid = drawFrame();
            ASSERT_EQ(grid.width, size[0]);
            int cx, cy;
            pairCentre(size[0], size[1], &cx, &cy);
            SceneRect area = sceneRect(size[0], size[1]);
            for (int column = 0; column < gridColumns; ++column) {
                for (int row = 0; row < gridRows; ++row) {
                    CellRect cell = gridCell(column, row, area);
                    const unsigned char* shown = grid.at(cell.x + cell.width / 2, cell.y + cell.height / 2);
                    Bytes normal = normalViewAt(layer, column, row, cx, cy);
                    EXPECT_TRUE(near(shown, normal, 2))
                        << SourceBlendFactors[column].label << ", " << DestinationBlendFactors[row].label
                        << ": cell " << bytesText(shown) << ", normal view " << normal.r << " " << normal.g << " "
                        << normal.b << " " << normal.a;
                }
            }
        }
        showPairGrid(scene, noGrid);
    }
}

TEST_F(RenderWindow, AClickAnywhereInACellTakesItsPairAndNowhereElse) {
    for (const auto& size : {std::make_pair(700, 600), std::make_pair(613, 457)}) {
        resizeHarness(size.first, size.second);
        SceneRect area = sceneRect(size.first, size.second);
        for (int column = 0; column < gridColumns; ++column) {
            for (int row = 0; row < gridRows; ++row) {
                CellRect cell = gridCell(column, row, area);
                // Its four corner pixels, in GLUT's pixels from the top left.
                int left = cell.x, right = cell.x + cell.width - 1;
                int top = size.second - (cell.y + cell.height), bottom = size.second - 1 - cell.y;
                for (const auto& corner : {std::make_pair(left, top), std::make_pair(right, top),
                                           std::make_pair(left, bottom), std::make_pair(right, bottom)}) {
                    SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(row) + " at " +
                                 std::to_string(corner.first) + ", " + std::to_string(corner.second));
                    scene.front.sourceFactor = scene.front.destinationFactor = 0;
                    showPairGrid(scene, 1);
                    clickAt(corner.first, corner.second);
                    EXPECT_EQ(scene.front.sourceFactor, column);
                    EXPECT_EQ(scene.front.destinationFactor, row);
                    EXPECT_EQ(shownPairGrid(), noGrid) << "the normal view is back";
                }
            }
        }
        // Below the scene, over the panel's part of the window: nothing is taken.
        scene.front.sourceFactor = 4;
        scene.front.destinationFactor = 5;
        showPairGrid(scene, 1);
        clickAt(10, size.second - 1);
        clickAt(size.first / 2, size.second - panelHeight());
        EXPECT_EQ(scene.front.sourceFactor, 4);
        EXPECT_EQ(scene.front.destinationFactor, 5);
        EXPECT_EQ(shownPairGrid(), 1);
    }
}

// A layer with a second colour gets the four SRC1 factors after the panel's
// on each side: every cell shows its pair as the normal view draws it, the
// current pair is outlined, and a click takes an SRC1 pair.
TEST_F(RenderWindow, ASecondColourAddsTheSrc1FactorsToTheGrid) {
    const GLenum src1[] = {GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR, GL_SRC1_ALPHA, GL_ONE_MINUS_SRC1_ALPHA};
    auto sourceAt = [&](int column) { return column < gridColumns ? SourceBlendFactors[column].factor : src1[column - gridColumns]; };
    auto destinationAt = [&](int row) { return row < gridRows ? DestinationBlendFactors[row].factor : src1[row - gridRows]; };
    const GridShape shape{gridColumns + 4, gridRows + 4};
    const float second[4] = {0.9f, 0.3f, 0.1f, 0.6f};
    std::copy(second, second + 4, scene.front.secondColour);
    setColourFactors(scene.front, GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR);

    showPairGrid(scene, 1);
    Frame grid = drawFrame();
    int cx, cy;
    pairCentre(700, 600, &cx, &cy);
    SceneRect area = sceneRect(700, 600);
    for (int column = 0; column < shape.columns; ++column) {
        for (int row = 0; row < shape.rows; ++row) {
            CellRect cell = gridCell(column, row, area, shape);
            const unsigned char* shown = grid.at(cell.x + cell.width / 2, cell.y + cell.height / 2);
            Bytes normal = normalViewAt(scene.front, sourceFactorRowOf(sourceAt(column)),
                                        destinationFactorRowOf(destinationAt(row)), cx, cy);
            EXPECT_TRUE(near(shown, normal, 2)) << blendFactorName(sourceAt(column)) << ", "
                                                << blendFactorName(destinationAt(row)) << ": cell " << bytesText(shown)
                                                << ", normal view " << normal.r << " " << normal.g << " " << normal.b;
        }
    }
    CellRect current = gridCell(gridColumns, gridRows + 1, area, shape);
    const unsigned char* edge = grid.at(current.x + 1, current.y + current.height / 2);
    EXPECT_TRUE(edge[0] > 200 && edge[1] > 180 && edge[2] < 60) << "the current SRC1 pair outlined: " << bytesText(edge);

    CellRect cell = gridCell(gridColumns + 2, gridRows + 3, area, shape);
    clickAt(cell.x + cell.width / 2, 600 - 1 - (cell.y + cell.height / 2));
    EXPECT_EQ(shownPairGrid(), noGrid);
    EXPECT_EQ(layerBlend(scene.front).colourSource, GLenum(GL_SRC1_ALPHA));
    EXPECT_EQ(layerBlend(scene.front).colourDestination, GLenum(GL_ONE_MINUS_SRC1_ALPHA));
}

// What the readout changed of the frame: the bounding box of the pixels that
// differ from the frame without it, in GL pixels.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

Box changedBox(const Frame& a, const Frame& b) {
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

// The hovered cell's name stays inside the scene at its corners: below it,
// the panel would cover it. A pair's name is wider than a cell, so a name
// left out fails too. (The operators' grid has no cell at its bottom right.)
TEST_F(RenderWindow, AGridNamesTheHoveredCellInsideTheScene) {
    SceneRect area = sceneRect(700, 600);
    int top = 600 - area.y - area.height, bottom = top + area.height - 3;  // in GLUT's pixels
    for (bool pairs : {true, false}) {
        if (pairs)
            showPairGrid(scene, 1);
        else
            showOperatorGrid(scene, 1);
        pointerOut();
        Frame plain = drawFrame();
        std::vector<std::pair<int, int>> corners = {{2, top + 2}, {697, top + 2}, {2, bottom}};
        if (pairs) corners.push_back({697, bottom});
        for (const auto& at : corners) {
            SCOPED_TRACE(std::string(pairs ? "pairs" : "operators") + " at " + std::to_string(at.first) + ", " +
                         std::to_string(at.second));
            pointerTo(at.first, at.second);
            drawFrame();  // ImGui sizes a tooltip unseen the first time it shows
            Box box = changedBox(plain, drawFrame());
            ASSERT_GE(box.x1, box.x0) << "nothing shown";
            EXPECT_GE(box.y0, area.y) << "below the scene";
            EXPECT_LT(box.y1, area.y + area.height) << "above the scene";
            if (pairs) {
                EXPECT_GT(box.x1 - box.x0, 700 / 9) << "no name beside the cell";
            }
        }
        showPairGrid(scene, noGrid);
    }
}

TEST_F(RenderWindow, TheReadoutStaysInsideTheSceneAndOffThePixelAtEveryEdge) {
    pointerOut();
    Frame plain = drawFrame();
    SceneRect area = sceneRect(700, 600);
    int sceneTop = 600 - area.y - area.height;  // in GLUT's pixels
    for (int x : {0, 1, 350, 698, 699}) {
        for (int y : {sceneTop, sceneTop + 1, sceneTop + area.height / 2, sceneTop + area.height - 2,
                      sceneTop + area.height - 1}) {
            SCOPED_TRACE("pointer at " + std::to_string(x) + ", " + std::to_string(y));
            pointerTo(x, y);
            Frame shown;
            for (int i = 0; i < 3; ++i) shown = drawFrame();  // a new place settles in two frames
            Box box = changedBox(plain, shown);
            ASSERT_GE(box.x1, 0) << "no readout";
            EXPECT_GE(box.x0, area.x);
            EXPECT_LT(box.x1, area.x + area.width);
            EXPECT_GE(box.y0, area.y) << "over the panel";
            EXPECT_LT(box.y1, area.y + area.height);
            // Off the pixel wherever it fits on one side of it, on either axis.
            int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1, fromTop = y - sceneTop;
            bool fitsBeside = w <= x || w <= area.width - 1 - x || h <= fromTop || h <= area.height - 1 - fromTop;
            if (!fitsBeside) continue;
            int glY = 600 - 1 - y;
            EXPECT_EQ(std::memcmp(plain.at(x, glY), shown.at(x, glY), 4), 0)
                << "over the pixel it describes: readout " << box.x0 << ".." << box.x1 << " x " << box.y0 << ".." << box.y1;
        }
    }
    pointerOut();
    Frame away = drawFrame();
    EXPECT_EQ(differingPixels(plain, away), 0) << "with the pointer out, frames are the program's own";
}

// Every change of what the kept grid and the readout show is seen: a kept
// picture is drawn again, not copied.
TEST_F(RenderWindow, EachChangeOfTheSceneRedrawsTheKeptGridAndReadout) {
    std::string reloadPath = folder.write("reload.tga", tgaFile([] {
        TgaFields f;
        f.depth = 32;
        return f;
    }(), {10, 250, 10, 255, 10, 250, 10, 255, 10, 250, 10, 255, 10, 250, 10, 255}));
    // Where the readout looks: a corner inside both layers, which a turn, a
    // move or a spin uncovers; the red sphere for the spheres.
    const int corner[2] = {224, 600 - 1 - 264}, sphere[2] = {350, 600 - 1 - 416};
    const struct {
        const char* what;
        std::function<void()> change;
        const int* probe;
    } changes[] = {
        {"background colour", [] { scene.backgroundColor[1] = 0.6f; }, corner},
        {"spheres off", [] { scene.renderBackground = 0; }, sphere},
        {"rotation", [] {
             const float turned[16] = {0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             std::memcpy(scene.rotation, turned, sizeof turned);
         }, corner},
        {"translation", [] { scene.translation[0] = 2.0f; }, corner},
        {"back spin angle", [] { scene.back.spinAngle = 30.0f; }, corner},
        {"front hidden", [] { scene.front.visible = 0; }, corner},
        {"back pair", [] { scene.back.destinationFactor = 0; }, corner},
        {"front texture name", [this] {
             GLuint replaced = scene.front.textureName;  // a new name first, as a reload makes it
             scene.front.textureName = solidTexture(folder, {0, 0, 250, 255});
             glDeleteTextures(1, &replaced);
         }, corner},
        {"reload into the same name", [reloadPath] { loadTextureOrWarn(reloadPath.c_str(), scene.front.textureName); },
         corner},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        freeSceneTextures();
        resetScene(folder, backColour, frontColour);

        showPairGrid(scene, 1);
        drawFrame();
        Frame before = drawFrame();  // copied from the kept grid
        c.change();
        Frame after = drawFrame();
        showPairGrid(scene, noGrid);
        EXPECT_GT(differingPixels(before, after), 0) << "the grid was copied from before the change";

        // The readout at the probe, copied before and after.
        pointerTo(c.probe[0], c.probe[1]);
        freeSceneTextures();
        resetScene(folder, backColour, frontColour);
        drawFrame();
        pressKey('c');
        std::string copiedBefore = scriptedDialogs.clipboard;
        c.change();
        pressKey('c');  // before any frame has shown the change
        EXPECT_NE(scriptedDialogs.clipboard, copiedBefore) << "c copied the readout of the scene before the change";
        drawFrame();
        pressKey('c');
        EXPECT_NE(scriptedDialogs.clipboard, copiedBefore) << "the readout was kept from before the change";
        pointerOut();
    }
}

TEST_F(RenderWindow, KeysAndClicksReachTheViewTheyAreFor) {
    pointerOut();
    Frame normal = drawFrame();
    pointerTo(350, 600 - 390);
    Frame withReadout = drawFrame();
    ASSERT_GT(differingPixels(normal, withReadout), 0);

    // The yellow outline of the layer's current pair tells which grid is shown.
    auto outlined = [](const Frame& frame, int column, int row) {
        CellRect cell = gridCell(column, row, sceneRect(frame.width, frame.height));
        const unsigned char* p = frame.at(cell.x + 1, cell.y + cell.height / 2);
        return p[0] > 200 && p[1] > 180 && p[2] < 60;
    };
    pressKey('g');
    Frame front = drawFrame();
    EXPECT_TRUE(outlined(front, 4, 5)) << "g: the front layer's grid";
    pressKey('i');
    pressKey('c');
    EXPECT_EQ(scriptedDialogs.clipboard, "") << "c under the grid copied the readout";
    pressKey('g');
    EXPECT_EQ(differingPixels(drawFrame(), withReadout), 0) << "g again: the normal view, readout still shown";

    pressKey('G');
    EXPECT_TRUE(outlined(drawFrame(), 1, 1)) << "G: the back layer's grid";
    pressKey(27);
    EXPECT_EQ(differingPixels(drawFrame(), withReadout), 0) << "Escape: the normal view";
    pressKey(27);
    EXPECT_EQ(differingPixels(drawFrame(), withReadout), 0) << "Escape without a grid changes nothing";

    pressKey('c');
    EXPECT_NE(scriptedDialogs.clipboard.find("glBlendFunc(GL_ONE, GL_ONE);"), std::string::npos)
        << scriptedDialogs.clipboard;
    pressKey('i');
    EXPECT_EQ(differingPixels(drawFrame(), normal), 0) << "i: the readout hidden";
    pressKey('i');

    // A click on a cell takes its pair; outside the scene nothing happens.
    pressKey('g');
    CellRect cell = gridCell(2, 3, sceneRect(700, 600));
    clickAt(cell.x + cell.width / 2, 600 - 1 - (cell.y + cell.height / 2));
    EXPECT_EQ(scene.front.sourceFactor, 2);
    EXPECT_EQ(scene.front.destinationFactor, 3);
    EXPECT_NE(differingPixels(drawFrame(), front), 0) << "the grid is gone";
}

TEST_F(RenderWindow, AFrameTurnsSpinningLayersOnceAndDrawingTurnsNothing) {
    scene.front.spinning = scene.back.spinning = 1;
    showPairGrid(scene, 1);
    renderFrame(0.5);
    EXPECT_FLOAT_EQ(scene.front.spinAngle, 50.0f) << "once a frame, with the grid shown too";
    EXPECT_FLOAT_EQ(scene.back.spinAngle, 50.0f);
    showPairGrid(scene, noGrid);
    pointerTo(350, 600 - 390);
    renderFrame(0.5);
    drawScene(scene);
    EXPECT_FLOAT_EQ(scene.front.spinAngle, 100.0f) << "the inspector's stages turned it";
}

}  // namespace
