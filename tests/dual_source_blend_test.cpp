// Dual-source blending on the real context: each SRC1 factor on each side
// of the front layer's blend, for colour and for alpha alone, reading the
// layer's second colour, in the window, an 8-bit, an sRGB and a float
// target. The GPU's stored value must be the inspector's CPU model of it,
// with the second colour in the model, and the readout must show it.
#define GL_GLEXT_PROTOTYPES
#include "dual_source.h"
#include "pixel_stages.h"
#include "program_composition.h"
#include "readout.h"
#include "render_harness.h"
#include "scene_drawing.h"
#include "target_formats.h"
#include "target_framebuffer.h"
#include "tga_bytes.h"
#include "layer_textures.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const int inLayersX = 250, inLayersY = 290;  // GL pixels, inside both layers, away from the spheres

class DualSource : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resizeHarness(700, 600);
        pointerOut();
    }
    void TearDown() override {
        scene.renderTarget = 0;
        freeSceneTextures();
    }
    TempFolder folder;
};

int formatRow(GLenum internalFormat) {
    for (int row = 0; row < targetFormatCount; ++row)
        if (TargetFormats[row].internalFormat == internalFormat) return row;
    ADD_FAILURE() << "no target " << internalFormat;
    return 0;
}

TEST_F(DualSource, EachSrc1FactorBlendsTheSecondColourAsTheInspectorWorksItOut) {
    ASSERT_TRUE(dualSourceOffered()) << dualSourceMissing();
    const GLenum factors[] = {GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR, GL_SRC1_ALPHA, GL_ONE_MINUS_SRC1_ALPHA};
    enum Side { ColourSource, ColourDestination, AlphaSource, AlphaDestination };
    const float second[4] = {0.2f, 0.7f, 0.45f, 0.6f};
    for (GLenum target : {GLenum(0), GLenum(GL_RGBA8), GLenum(GL_SRGB8_ALPHA8), GLenum(GL_RGBA16F)})
        for (GLenum factor : factors)
            for (Side side : {ColourSource, ColourDestination, AlphaSource, AlphaDestination}) {
                const TargetFormat& f = TargetFormats[target == 0 ? 0 : formatRow(target)];
                SCOPED_TRACE(std::string(f.label) + ", " + blendFactorName(factor) + " on side " + std::to_string(side));
                resetScene(folder, {200, 60, 30, 255}, {40, 180, 220, 160});
                scene.back.sourceFactor = sourceFactorRow(GL_ONE);
                scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
                LayerBlend& b = scene.front.blend;
                b.colourSource = b.alphaSource = GL_SRC_ALPHA;
                b.colourDestination = b.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
                b.alphaLinked = side < AlphaSource;
                GLenum* slot = side == ColourSource        ? &b.colourSource
                               : side == ColourDestination ? &b.colourDestination
                               : side == AlphaSource       ? &b.alphaSource
                                                           : &b.alphaDestination;
                *slot = factor;
                if (b.alphaLinked) {
                    b.alphaSource = b.colourSource;
                    b.alphaDestination = b.colourDestination;
                }
                rowsFollowStage(scene.front);
                std::copy(second, second + 4, scene.front.secondColour);
                scene.renderTarget = target == 0 ? 0 : formatRow(target);
                drawFrame();
                if (target != 0) {
                    ASSERT_TRUE(sceneInTarget(scene, programContext().targets))
                        << targetProblem(scene, programContext().targets);
                }
                PixelStages stages;
                ASSERT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
                const LayerStage& front = stages.layers[1];
                ASSERT_EQ(front.state, LayerAtPixel::Blended);
                Rgba cpu = storedLayerResult(f, front.blend, front.source, front.destination, front.second);
                // Without the second colour the model says something else: the
                // case reads it.
                Rgba without = storedLayerResult(f, front.blend, front.source, front.destination);
                const float c[4] = {cpu.r, cpu.g, cpu.b, cpu.a}, w[4] = {without.r, without.g, without.b, without.a};
                const float g[4] = {front.result.r, front.result.g, front.result.b, front.result.a};
                bool differs = false;
                for (int ch = 0; ch < 4; ++ch) {
                    if (f.bits[ch] == 0) continue;
                    EXPECT_NEAR(c[ch], g[ch], formatStep(f, ch, g[ch]) * 1.01f) << "channel " << ch;
                    differs |= std::fabs(w[ch] - c[ch]) > 2 * formatStep(f, ch, c[ch]);
                }
                EXPECT_TRUE(differs) << "the second colour changes nothing here";
                std::string copied = copiedText(describePixel(stages));
                EXPECT_NE(copied.find("src1 "), std::string::npos) << copied;
            }
}

// A second texture takes the constant's place: sampled where and as the
// layer's texture is (here magnified, linear, across a texel edge), worked
// out on the CPU from its texels, and read again at a reload.
TEST_F(DualSource, ASecondTextureIsSampledAsTheLayersAndReadAgainAtAReload) {
    ASSERT_TRUE(dualSourceOffered()) << dualSourceMissing();
    auto coverage = [&](std::vector<unsigned char> bgra) {
        TgaFields fields;
        fields.depth = 32;
        fields.width = fields.height = 2;
        bgra.insert(bgra.end(), bgra.begin(), bgra.end());  // the row twice
        return folder.write("coverage.tga", tgaFile(fields, bgra));
    };
    resetScene(folder, {200, 60, 30, 255}, {40, 180, 220, 255});
    scene.back.sourceFactor = sourceFactorRow(GL_ONE);
    scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
    LayerBlend& b = scene.front.blend;
    b.colourSource = b.alphaSource = GL_SRC1_COLOR;  // subpixel text's pair
    b.colourDestination = b.alphaDestination = GL_ONE_MINUS_SRC1_COLOR;
    rowsFollowStage(scene.front);
    std::fill(scene.front.secondColour, scene.front.secondColour + 4, 1.0f);  // unused while the texture is there
    std::string glyph = folder.write("glyph.tga", solidTga(40, 180, 220, 255));
    std::snprintf(scene.front.texturePath, sizeof scene.front.texturePath, "%s", glyph.c_str());
    std::string path = coverage({255, 0, 64, 255, 0, 255, 192, 128});  // two texels a row, BGRA
    std::snprintf(scene.front.secondTexture, sizeof scene.front.secondTexture, "%s", path.c_str());
    reloadLayerTexture(scene, 1);
    ASSERT_NE(scene.front.secondTextureName, 0u);
    Rgba before;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as loaded" : "reloaded");
        drawFrame();
        PixelStages stages;
        ASSERT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
        const LayerStage& front = stages.layers[1];
        ASSERT_EQ(front.state, LayerAtPixel::Blended);
        ASSERT_TRUE(front.sampled);
        Rgba cpu = storedLayerResult(TargetFormats[0], front.blend, front.source, front.destination, front.second);
        const float c[4] = {cpu.r, cpu.g, cpu.b, cpu.a};
        const float g[4] = {front.result.r, front.result.g, front.result.b, front.result.a};
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(c[ch], g[ch], 1.01f / 255.0f) << "channel " << ch;
        // Not the constant's white: the texture's own per-channel values.
        EXPECT_LT(front.second.r + front.second.g + front.second.b, 2.9f);
        if (round == 1) {
            EXPECT_GT(std::fabs(front.result.r - before.r) + std::fabs(front.result.b - before.b), 0.1f)
                << "the reload changed nothing";
            break;
        }
        before = front.result;
        coverage({0, 255, 255, 255, 255, 0, 0, 255});
        reloadLayerTexture(scene, 1);
    }
}

}  // namespace

namespace {

// Alpha to coverage in a 4-sample target: the front layer's alpha covers a
// share of each pixel's samples, the rest keeping what was there. The
// inspector, replaying the frame in its samples, says how many and works the
// resolved value out as the GPU stores it; a one-sample target draws as if
// it were off.
TEST_F(DualSource, AlphaToCoverageCoversAShareOfTheSamplesAsTheInspectorSays) {
    for (GLenum target : {GLenum(GL_RGBA8), GLenum(GL_RGBA16F)}) {
        const TargetFormat& f = TargetFormats[formatRow(target)];
        int lastCovered = -1;
        for (int alpha : {0, 40, 64, 100, 128, 150, 192, 255}) {
            SCOPED_TRACE(std::string(f.label) + ", alpha " + std::to_string(alpha));
            resetScene(folder, {200, 60, 30, 255}, {40, 180, 220, (unsigned char)alpha});
            scene.back.sourceFactor = sourceFactorRow(GL_ONE);
            scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
            scene.front.sourceFactor = sourceFactorRow(GL_SRC_ALPHA);
            scene.front.destinationFactor = destinationFactorRow(GL_ONE_MINUS_SRC_ALPHA);
            scene.front.alphaToCoverage = 1;
            scene.renderTarget = formatRow(target);
            float plain[4], covered[4];
            scene.targetSamples = 1;
            drawFrame();
            ASSERT_TRUE(sceneInTarget(scene, programContext().targets));
            readTargetPixel(programContext().targets.sides[0], inLayersX, inLayersY, plain);
            scene.targetSamples = 4;
            drawFrame();
            ASSERT_TRUE(sceneInTarget(scene, programContext().targets));
            readTargetPixel(programContext().targets.sides[0], inLayersX, inLayersY, covered);
            PixelStages stages;
            ASSERT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
            const LayerStage& front = stages.layers[1];
            ASSERT_EQ(front.state, LayerAtPixel::Blended);
            ASSERT_GE(front.coverage, 0) << "the inspector took no coverage";
            EXPECT_GE(front.coverage, lastCovered) << "more alpha covered fewer samples";
            lastCovered = front.coverage;
            Rgba blended = storedLayerResult(f, front.blend, front.source, front.destination);
            Rgba cpu = coveredResult(f, front.coverage, 4, blended, front.destination);
            const float c[4] = {cpu.r, cpu.g, cpu.b, cpu.a};
            const float g[4] = {front.result.r, front.result.g, front.result.b, front.result.a};
            for (int ch = 0; ch < 4; ++ch) {
                EXPECT_NEAR(c[ch], g[ch], formatStep(f, ch, g[ch]) * 1.01f) << "channel " << ch << ", the stage";
                EXPECT_NEAR(c[ch], covered[ch], formatStep(f, ch, covered[ch]) * 1.01f) << "channel " << ch << ", the frame";
            }
            // One sample: the plain blend, as if alpha to coverage were off.
            const float b[4] = {blended.r, blended.g, blended.b, blended.a};
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(plain[ch], b[ch], formatStep(f, ch, b[ch]) * 1.01f) << "channel " << ch;
            std::string copied = copiedText(describePixel(stages));
            EXPECT_NE(copied.find("alpha to coverage: " + std::to_string(front.coverage) + " of 4 samples covered"),
                      std::string::npos)
                << copied;
        }
        EXPECT_EQ(lastCovered, 4);
    }
    scene.targetSamples = 1;
}

}  // namespace
