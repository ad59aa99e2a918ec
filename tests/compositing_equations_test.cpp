// The advanced blend equations on the real context (Mesa), through the
// program's own scene drawing and its shader path: for every equation and a
// table of premultiplied pairs (alpha 0, 0.5 and 1 on either side, channels
// either side of 0.5, a grey and saturated colours for the HSL modes), the
// GPU's stored result equals the inspector's CPU formula within 1/255, and
// the readout names the equation instead of the factors.
#define GL_GLEXT_PROTOTYPES
#include "program_composition.h"
#include "advanced_blending.h"
#include "pixel_stages.h"
#include "readout.h"
#include "render_window.h"
#include "scene_window.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const int inLayersX = 250, inLayersY = 290;  // GL window pixels, away from the spheres

// Straight colour, premultiplied here: the textures hold premultiplied bytes.
Bytes premultiplied(Bytes c) {
    auto times = [&](int v) { return int(v * c.a / 255.0 + 0.5); };
    return {times(c.r), times(c.g), times(c.b), c.a};
}

class CompositingEquations : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }
    void TearDown() override { freeSceneTextures(); }
    TempFolder folder;
};

TEST_F(CompositingEquations, TheGpuStoresWhatTheKhrFormulasGive) {
    ASSERT_TRUE(advancedBlendOffered()) << advancedBlendMissing();
    const struct {
        const char* what;
        Bytes source, destination;  // straight
    } pairs[] = {
        {"both opaque", {230, 40, 128, 255}, {30, 200, 140, 255}},
        {"half a source", {230, 40, 128, 128}, {30, 200, 140, 255}},
        {"half a destination", {230, 40, 128, 255}, {30, 200, 140, 128}},
        {"both half", {60, 220, 90, 128}, {210, 70, 180, 128}},
        {"a grey source", {128, 128, 128, 255}, {200, 50, 90, 255}},
        {"a grey destination", {40, 190, 230, 200}, {100, 100, 100, 255}},
        {"bright on dark", {250, 240, 10, 255}, {20, 10, 60, 255}},
        {"no source", {230, 40, 128, 0}, {30, 200, 140, 255}},
        {"no destination", {230, 40, 128, 255}, {30, 200, 140, 0}},
    };
    for (const auto& pair : pairs) {
        resetScene(folder, premultiplied(pair.destination), premultiplied(pair.source));
        scene.renderBackground = 0;
        // The back layer stores its premultiplied texel as it is.
        scene.back.sourceFactor = sourceFactorRow(GL_ONE);
        scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
        for (int row = blendEquationCount; row < equationRowCount; ++row) {
            const BlendEquationEntry& equation = BlendEquations[row];
            SCOPED_TRACE(std::string(equation.label) + ", " + pair.what);
            scene.front.blend.colourEquation = BlendEquations[row].equation;
            renderFrame(0.0);
            PixelStages stages;
            ASSERT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
            ASSERT_EQ(stages.layers[1].state, LayerAtPixel::Blended);
            Rgba cpu = storedLayerResult(TargetFormats[0], stages.layers[1].blend, stages.layers[1].source,
                                         stages.layers[1].destination);
            const Rgba& gpu = stages.layers[1].result;
            const float step = 1.01f / 255.0f;
            EXPECT_NEAR(gpu.r, cpu.r, step);
            EXPECT_NEAR(gpu.g, cpu.g, step);
            EXPECT_NEAR(gpu.b, cpu.b, step);
            EXPECT_NEAR(gpu.a, cpu.a, step);
            // And the frame itself holds it: the stages were no other path.
            Bytes shown = framePixel(inLayersX, inLayersY);
            EXPECT_NEAR(shown.r, toByte(gpu.r), 0);
            EXPECT_NEAR(shown.a, toByte(gpu.a), 0);
        }
        freeSceneTextures();
    }
}

TEST_F(CompositingEquations, TheReadoutNamesTheEquationAndTheCopiedCall) {
    resetScene(folder, {30, 200, 140, 255}, premultiplied({230, 40, 128, 128}));
    scene.renderBackground = 0;
    scene.front.blend.colourEquation = GL_MULTIPLY_KHR;
    renderFrame(0.0);
    PixelStages stages;
    ASSERT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
    std::string copied = copiedText(describePixel(stages));
    EXPECT_NE(copied.find("front: GL_MULTIPLY_KHR(src "), std::string::npos) << copied;
    EXPECT_NE(copied.find("glBlendEquation(GL_MULTIPLY_KHR);"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("front: src"), std::string::npos) << "the factors were shown: " << copied;
}

}  // namespace
