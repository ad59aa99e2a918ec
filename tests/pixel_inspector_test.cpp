// The inspector against the real render window (Mesa): for every pair of both
// lists on each layer, its GPU stages and its CPU formula agree, its screen
// value is the frame's pixel, and the frame is left as it was. Then the rows
// for a hidden layer, an uncovered pixel, a depth-rejected front layer, and
// what the readout says and copies.
#include "program_composition.h"
#include "pixel_stages.h"
#include "readout.h"
#include "render_window.h"
#include "scene_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int inLayersX = 250, inLayersY = 290;  // GL window pixels, away from the spheres
const int outsideX = 60, outsideY = 100;

void expectBytes(const Rgba& got, const Bytes& want, int tolerance, const char* what) {
    EXPECT_NEAR(toByte(got.r), want.r, tolerance) << what;
    EXPECT_NEAR(toByte(got.g), want.g, tolerance) << what;
    EXPECT_NEAR(toByte(got.b), want.b, tolerance) << what;
    EXPECT_NEAR(toByte(got.a), want.a, tolerance) << what;
}

Bytes bytesOf(const Rgba& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

class PixelInspector : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }

    void SetUp() override {
        resetScene(folder, {60, 110, 200, 170}, {220, 140, 30, 90});
        scene.backgroundColor[0] = 0.2f;
        scene.backgroundColor[1] = 0.3f;
        scene.backgroundColor[2] = 0.4f;
    }

    void TearDown() override { freeSceneTextures(); }

    // A frame as the display handler renders it, then the inspector at (x, y).
    PixelStages inspectFrame(int x, int y) {
        renderFrame(0.0);
        Bytes before = framePixel(x, y);
        PixelStages stages;
        EXPECT_TRUE(inspectPixel(scene, programContext().targets, x, y, &stages));
        expectBytes(stages.screen, before, 0, "screen is not the frame's pixel");
        Bytes after = framePixel(x, y);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the inspector changed the frame";
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        return stages;
    }

    TempFolder folder;
};

void expectFormulaMatchesGpu(const LayerStage& layer) {
    ASSERT_EQ(layer.state, LayerAtPixel::Blended);
    Rgba cpu = blendResult(layer.blend, layer.source, layer.destination);
    expectBytes(cpu, bytesOf(layer.result), 1, "CPU formula against the GPU");
    // The readout's figure, worked in the window's 8-bit fixed point, is the GPU's to the bit.
    expectBytes(layerResult(layer.blend, layer.source, layer.destination), bytesOf(layer.result), 0,
                "the readout's CPU figure against the GPU");
}

TEST_F(PixelInspector, EveryPairOnEachLayerMatchesTheGpuAndLeavesTheFrame) {
    for (TextureLayer* layer : {&scene.back, &scene.front}) {
        // Under the front layer, a back layer that leaves alpha below 1, so
        // that the destination-alpha factors have something to work on.
        scene.back.sourceFactor = layer == &scene.front ? 4 : 1;      // GL_SRC_ALPHA
        scene.back.destinationFactor = layer == &scene.front ? 0 : 1;  // GL_ZERO
        for (int s = 0; s < sourceBlendFactorCount; ++s) {
            for (int d = 0; d < destinationBlendFactorCount; ++d) {
                SCOPED_TRACE(std::string(layer == &scene.back ? "back " : "front ") + SourceBlendFactors[s].label +
                             ", " + DestinationBlendFactors[d].label);
                layer->sourceFactor = s;
                layer->destinationFactor = d;
                PixelStages stages = inspectFrame(inLayersX, inLayersY);
                expectFormulaMatchesGpu(stages.layers[0]);
                expectFormulaMatchesGpu(stages.layers[1]);
                expectBytes(stages.layers[0].destination, bytesOf(stages.background), 0, "back's destination");
                expectBytes(stages.layers[1].destination, bytesOf(stages.layers[0].result), 0, "front's destination");
                expectBytes(stages.layers[1].result, bytesOf(stages.screen), 0, "front's result is the screen");
                expectBytes(stages.layers[1].source, {220, 140, 30, 90}, 1, "front's texel under GL_MODULATE");
                if (layer == &scene.front) {
                    EXPECT_LT(toByte(stages.layers[1].destination.a), 200);
                }
            }
        }
        layer->sourceFactor = layer == &scene.back ? 1 : 4;
        layer->destinationFactor = layer == &scene.back ? 1 : 5;
    }
}

TEST_F(PixelInspector, HiddenUncoveredAndDepthRejectedLayersSaySo) {
    scene.back.visible = 0;
    PixelStages stages = inspectFrame(inLayersX, inLayersY);
    EXPECT_EQ(stages.layers[0].state, LayerAtPixel::Hidden);
    expectFormulaMatchesGpu(stages.layers[1]);
    expectBytes(stages.layers[1].destination, bytesOf(stages.background), 0, "against the background");
    scene.back.visible = 1;

    stages = inspectFrame(outsideX, outsideY);
    EXPECT_EQ(stages.layers[0].state, LayerAtPixel::NotCovering);
    EXPECT_EQ(stages.layers[1].state, LayerAtPixel::NotCovering);
    expectBytes(stages.screen, bytesOf(stages.background), 0, "only the background there");

    // Half a turn about y: the pair shows its back, the front layer lies behind.
    const float turned[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    std::memcpy(scene.rotation, turned, sizeof turned);
    stages = inspectFrame(700 - inLayersX, inLayersY);
    EXPECT_EQ(stages.layers[0].state, LayerAtPixel::Blended);
    EXPECT_EQ(stages.layers[1].state, LayerAtPixel::DepthRejected);
    expectBytes(stages.screen, bytesOf(stages.layers[0].result), 0, "the back layer's result shows");

    PixelStages none;
    EXPECT_FALSE(inspectPixel(scene, programContext().targets, 700, 10, &none)) << "outside the viewport";
    EXPECT_FALSE(inspectPixel(scene, programContext().targets, -1, 10, &none));
}

// With sort on, each layer's row says where sorting put it and by what: the
// back moved nearer than the front is drawn after it, its centre nearer the eye.
TEST_F(PixelInspector, SortedLayersSayWhereTheyWereDrawnAndBy) {
    scene.sort = SortBackToFront;
    scene.back.depth = 2.0f * layerDepthStep;
    PixelStages stages = inspectFrame(inLayersX, inLayersY);
    scene.sort = SortOff;
    scene.back.depth = 0.0f;
    std::string text = copiedText(describePixel(stages));
    std::size_t front = text.find("\nfront: "), back = text.find("\nback: ");
    ASSERT_NE(front, std::string::npos) << text;
    ASSERT_LT(front, back) << "the front is not drawn first:\n" << text;
    auto distanceIn = [&](std::size_t row) {
        std::size_t at = text.find("sorted: drawn ", row);
        EXPECT_LT(at, text.find('\n', row + 1)) << text;
        std::size_t from = text.find("its centre ", at);
        return std::stod(text.substr(from + std::strlen("its centre ")));
    };
    EXPECT_NE(text.find("sorted: drawn 1 of 2", front), std::string::npos) << text;
    EXPECT_NE(text.find("sorted: drawn 2 of 2", back), std::string::npos) << text;
    EXPECT_GT(distanceIn(front), distanceIn(back)) << text;
    EXPECT_EQ(copiedText(describePixel(inspectFrame(inLayersX, inLayersY))).find("sorted:"), std::string::npos)
        << "unsorted layers say they were sorted";
}

TEST_F(PixelInspector, TheCopiedTextHasARowALineWithEachLayersCall) {
    PixelStages stages = inspectFrame(inLayersX, inLayersY);
    std::string text = copiedText(describePixel(stages));
    Bytes screen = bytesOf(stages.screen);
    char last[64];
    std::snprintf(last, sizeof last, "screen: %d %d %d %d\n", screen.r, screen.g, screen.b, screen.a);
    EXPECT_EQ(text.substr(0, 12), "background: ");
    EXPECT_NE(text.find("\nback: src "), std::string::npos) << text;
    // Each layer's line with its call, and under it the texels its sample took.
    EXPECT_NE(text.find("glBlendFunc(GL_ONE, GL_ONE);\ntexels (GL_LINEAR, level 0, magnified): "), std::string::npos) << text;
    EXPECT_NE(text.find(")\nfront: "), std::string::npos) << text;
    EXPECT_NE(text.find("glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\ntexels "), std::string::npos) << text;
    EXPECT_NE(text.find(")\nscreen: "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - std::strlen(last)), last);
    EXPECT_EQ(text.find("alpha reads as 1"), std::string::npos);

    // A window without alpha bits reads destination alpha as 1; a factor that
    // uses it says so, one that does not stays quiet.
    stages.alphaBits = 0;
    stages.layers[1].blend.colourSource = stages.layers[1].blend.alphaSource = GL_DST_ALPHA;
    std::vector<ReadoutRow> rows = describePixel(stages);
    EXPECT_EQ(rows[1].details.back().find("alpha reads as 1"), std::string::npos);
    EXPECT_NE(rows[2].details.back().find("destination alpha reads as 1 in this window"), std::string::npos);

    scene.front.visible = 0;
    stages = inspectFrame(inLayersX, inLayersY);
    text = copiedText(describePixel(stages));
    EXPECT_NE(text.find("front: hidden; glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\n"), std::string::npos)
        << text;
}

}  // namespace
