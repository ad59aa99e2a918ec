// The inspector's sample against the GPU's: for every mag and min filter,
// every wrap, a layer magnified, at its size and minified through its
// mipmaps, over texel layouts with transparent texels of a loud colour and
// with sRGB and premultiplied texels, the colour the CPU works out from the
// texels it names equals the fragment the GPU sampled within 1/255 at pixels
// across the layer, edges included; the weights make 1; the copied readout
// holds the line.
#include "layer_textures.h"
#include "pixel_stages.h"
#include "program_composition.h"
#include "readout.h"
#include "render_harness.h"
#include "render_window.h"
#include "scene_window.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"
#include "texture_loading.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Scans the first count rows for the value and gives "?" when none has it, so a failure message
// can still be printed for a filter outside the table.
const char* nameOf(const SamplerEntry* rows, int count, GLenum value) {
    for (int r = 0; r < count; ++r)
        if (rows[r].value == value) return rows[r].label;
    return "?";
}

// Both tests share this set-up: the harness is opened once for the suite, then each test starts
// from a reset scene with the back layer hidden and the pointer out of the way.
class SamplingTexels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resetScene(folder, {0, 0, 0, 255}, {255, 255, 255, 255});
        pointerOut();
        scene.back.visible = 0;
    }
    void TearDown() override { freeSceneTextures(); }
    TempFolder folder;
};

TEST_F(SamplingTexels, TheCpusSampleIsTheGpusForEveryFilterWrapAndLevel) {
    // 16 × 16: loud colours, every fourth texel transparent magenta.
    auto loud = [](int x, int y) {
        // One texel in four, shifted by two columns from row to row: x = 0, 4, 8, 12 in row 0 and
        // x = 2, 6, 10, 14 in row 1. Blending filters therefore meet transparent neighbours across
        // the layer.
        if ((x + 2 * y) % 4 == 0) return TgaTexel{255, 0, 255, 0};
        // Alpha runs from 255 down to 135, so premultiplication changes these colours too; texel
        // (5, 3) is 185, 159, 232 with alpha 135.
        return TgaTexel{(x * 37) % 256, (y * 53) % 256, ((x + y) * 29) % 256, 255 - 8 * ((x * y) % 16)};
    };
    // Stays within a byte for a side of 64: at x = y = 63 it gives 252, 252, 129, 191.
    auto gradient = [](int x, int y) { return TgaTexel{x * 4, y * 4, 255 - x * 2, 128 + y}; };
    const struct {
        const char* what;
        int side;
        std::function<TgaTexel(int, int)> texel;
        bool srgb, premultiplied;
    } layouts[] = {{"loud texels, transparent magenta among them", 16, loud, false, false},
                   {"a gradient of 64, sRGB", 64, gradient, true, false},
                   {"loud texels premultiplied on load", 16, loud, false, true}};
    const float scales[] = {2.5f, 1.0f, 0.23f, 0.07f};
    // Counts the points really compared, since points off the layer are skipped and the loops
    // could otherwise pass without checking anything.
    int sampled = 0;
    for (const auto& layout : layouts) {
        // Both flags are set for every layout, so none carries over from the one before, and they
        // are set ahead of the load because the treatment is taken from them.
        scene.front.srgbTexture = layout.srgb ? 1 : 0;
        scene.front.blend.premultipliedSource = layout.premultiplied;
        std::string path = folder.write("front.tga", tgaOfTexels(layout.side, layout.side, layout.texel));
        loadTextureOrWarn(path.c_str(), scene.front.textureName, textureTreatmentOf(scene.front));
        for (const SamplerEntry& mag : MagFilters)
            for (const SamplerEntry& min : MinFilters)
                for (const SamplerEntry& wrap : WrapModes)
                    for (float scale : scales) {
                        // Sampler settings and scale change without another load; the frame is
                        // drawn after them so that the inspection meets this combination.
                        scene.front.magFilter = mag.value;
                        scene.front.minFilter = min.value;
                        scene.front.wrap = wrap.value;
                        scene.front.scale = scale;
                        renderFrame(0.0);
                        int cx = 0, cy = 0;
                        pairCentre(700, 600, &cx, &cy);
                        // Half the span to probe: 128 pixels at scale 1, 29 at 0.23, 8 at 0.07.
                        // The cap holds it to 153 at scale 2.5, where the points stay well inside
                        // the layer; the smaller scales reach its edges.
                        int half = int(128 * std::min(scale, 1.2f));
                        for (float at : {-0.97f, -0.45f, 0.0f, 0.31f, 0.96f}) {
                            // The smaller vertical factor takes the points off the diagonal, and
                            // the casts round towards the centre: at scale 1, -0.97 gives offsets
                            // of -124 and -74.
                            int x = cx + int(at * float(half)), y = cy + int(at * 0.6f * float(half));
                            SCOPED_TRACE(std::string(layout.what) + ", " + mag.label + ", " + min.label + ", " +
                                         wrap.label + ", scale " + std::to_string(scale) + " at " +
                                         std::to_string(x) + "," + std::to_string(y));
                            PixelStages stages;
                            ASSERT_TRUE(inspectPixel(scene, programContext().targets, x, y, &stages));
                            const LayerStage& front = stages.layers[1];
                            // A point the layer did not reach has no sample to compare; this must
                            // come before the check that a level of detail was found.
                            if (front.state != LayerAtPixel::Blended) continue;
                            ASSERT_TRUE(front.sampled) << "the context gave no level of detail";
                            ++sampled;
                            float weights = 0;
                            for (const TexelTaken& t : front.sample.texels) weights += t.weight;
                            // Holds however many texels the filter took, over one level or two;
                            // the tolerance is for float rounding in the sum.
                            EXPECT_NEAR(weights, 1.0f, 1e-4f);
                            const float cpu[4] = {front.sample.colour.r, front.sample.colour.g, front.sample.colour.b,
                                                  front.sample.colour.a};
                            const float gpu[4] = {front.texel.r, front.texel.g, front.texel.b, front.texel.a};
                            // The tolerance is one step of an 8-bit channel.
                            for (int c = 0; c < 4; ++c)
                                EXPECT_NEAR(cpu[c], gpu[c], 1.0f / 255.0f)
                                    << "channel " << c << ", " << front.sample.texels.size() << " texels, lod "
                                    << front.lod << ", filter used " << nameOf(MinFilters, minFilterCount, front.sample.named);
                        }
                    }
    }
    // Each mix of mag filter, min filter and wrap offers 3 layouts × 4 scales × 5 points = 60
    // samples, so passing takes more than eight mixes' worth.
    EXPECT_GT(sampled, 500) << "too few pixels reached the layer to say anything";
}

TEST_F(SamplingTexels, TheCopiedReadoutNamesTheTexelsAndWhatTheyCameThrough) {
    std::string path = folder.write("front.tga", tgaOfTexels(2, 2, [](int x, int) {
        return x == 0 ? TgaTexel{255, 0, 0, 255} : TgaTexel{0, 0, 255, 0};
    }));
    // Set before the load, which applies them to the texels: the transparent blue first becomes
    // red with alpha 0.
    scene.front.edgeBleed = 1;
    scene.front.blend.premultipliedSource = true;
    loadTextureOrWarn(path.c_str(), scene.front.textureName, textureTreatmentOf(scene.front));
    renderFrame(0.0);
    int cx = 0, cy = 0;
    pairCentre(700, 600, &cx, &cy);
    PixelStages stages;
    ASSERT_TRUE(inspectPixel(scene, programContext().targets, cx, cy, &stages));
    std::string text = copiedText(describePixel(stages));
    // The leading newline ties the match to the start of a line.
    std::size_t line = text.find("\ntexels (GL_LINEAR, level 0, magnified): (");
    ASSERT_NE(line, std::string::npos) << text;
    // Cuts out that line without its newlines; if it is the last one, the oversized length just
    // runs to the end of the text.
    std::string texels = text.substr(line + 1, text.find('\n', line + 1) - line - 1);
    // The layer's centre falls between the two columns, so the weights are fractions.
    EXPECT_NE(texels.find(" x 0."), std::string::npos) << texels;
    // Zero alpha premultiplies to 0 0 0 0 whatever colour was bled in, so it is these words that
    // show the bleed.
    EXPECT_NE(texels.find("; transparent texels bled; premultiplied on load"), std::string::npos) << texels;
    // The transparent texel bled red, then premultiplied to black.
    EXPECT_NE(texels.find(") 0 0 0 0 x "), std::string::npos) << texels;
    // Full alpha leaves the red as it was when premultiplied.
    EXPECT_NE(texels.find(") 255 0 0 255 x "), std::string::npos) << texels;
    // The scene is shared between tests, so both settings are put back.
    scene.front.edgeBleed = 0;
    scene.front.blend.premultipliedSource = false;
}

}  // namespace
