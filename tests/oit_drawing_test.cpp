// Weighted blended order-independent transparency in the real render window
// (Mesa): solid layers over the background, at the pair's centre, against
// the paper's formula worked here for each weight function, and the same
// pixel whatever the order of the list, where blending each by its own state
// gives another pixel for another order; in a float target past 1; and the
// inspector's sums after each layer against both targets read back.
#include "program_composition.h"
#include "pixel_stages.h"
#include "weighted_arithmetic.h"
#include "readout.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scene_window.h"
#include "target_framebuffer.h"
#include "weighted_blending.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Draws solid layers with weighted blending, works out the same pixel on the CPU in doubles and
// compares the two. makeLayers fills the global scene in a chosen list order, renderFrame draws
// it, and centre then reads the GL matrices and viewport to find the pixel and the layers' depths
// there, so it has to come after a frame. composite turns these and the unit colours into the
// expected result. Colours, distances and depths are indexed by colour, not by place in the list,
// which keeps the expectation the same for all orders. TearDown puts shared scene settings back
// for the next test.
struct Colour {
    double r, g, b, a;
};

// SetUp gives the scene these same three values; a change to one needs the same change in the
// other, or each expected pixel that shows background is off.
const Colour background = {0.2, 0.4, 0.6, 1.0};

// The paper's weight of a fragment at that eye distance and window depth.
double weightOf(int function, double alpha, double distance, double depth) {
    // Keeps the weight between 0.01 and 3000 before alpha scales it.
    auto clamped = [](double w) { return std::max(1e-2, std::min(3e3, w)); };
    switch (function) {
    // At distance 5 the squared term is 1 and the sixth-power term nearly 0, so the clamped part
    // is about 10 and an alpha of 0.5 gives a weight of about 5. The 1e-5 keeps the divisor above
    // zero at distance 0.
    case 1: return alpha * clamped(10.0 / (1e-5 + std::pow(distance / 5.0, 2.0) + std::pow(distance / 200.0, 6.0)));
    case 2: return alpha * clamped(10.0 / (1e-5 + std::pow(distance / 10.0, 3.0) + std::pow(distance / 200.0, 6.0)));
    case 3: return alpha * clamped(0.03 / (1e-5 + std::pow(distance / 200.0, 4.0)));
    // This one uses window depth instead of distance. Depth 0.5 gives 3000 * 0.125 = 375 before
    // alpha; at 0.99 the product is 0.003 and the floor of 0.01 applies. Depths from 0 to 1 cannot
    // exceed 3000, so no upper limit is needed.
    case 4: return alpha * std::max(1e-2, 3e3 * std::pow(1.0 - depth, 3.0));
    default: return 1.0;
    }
}

// The layers composited as the paper has it: the weighted average of their
// premultiplied colours over the background as far as they hide it.
// Textures taken as premultiplied use their colour as it stands.
Colour composite(const std::vector<Colour>& layers, const std::vector<double>& distances,
                 const std::vector<double>& depths, int function, bool premultiplied = false) {
    // Sums and a product do not depend on the order of their terms, which is why the result is the
    // same for any list order. Red and blue at alpha 128 with weight 1 sum to about 0.502 in red
    // and 1.004 in alpha, with revealage 0.248, so red becomes 0.5 * 0.752 + 0.2 * 0.248, about
    // 0.426.
    double sum[4] = {0, 0, 0, 0}, revealage = 1.0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Colour& c = layers[i];
        double w = weightOf(function, c.a, distances[i], depths[i]);
        double by = premultiplied ? 1.0 : c.a;
        sum[0] += c.r * by * w;
        sum[1] += c.g * by * w;
        sum[2] += c.b * by * w;
        sum[3] += c.a * w;
        revealage *= 1.0 - c.a;
    }
    // With all alphas at 0 the sum is 0 and the lower limit avoids dividing by zero; revealage is
    // then 1 and the background comes through unchanged.
    double divisor = std::min(5e4, std::max(1e-4, sum[3]));
    auto mix = [&](double s, double b) { return s / divisor * (1.0 - revealage) + b * revealage; };
    return {mix(sum[0], background.r), mix(sum[1], background.g), mix(sum[2], background.b), 1.0};
}

// Clamps before scaling and rounds to the nearest byte, so 0.426 becomes 109 and anything past 1
// becomes 255.
Bytes bytesOf(const Colour& c) {
    auto byte = [](double v) { return int(std::lround(std::min(1.0, std::max(0.0, v)) * 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

class OitDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }
    void SetUp() override {
        resetScene(folder, {0, 0, 0, 255}, {0, 0, 0, 255});
        scene.renderBackground = 0;
        scene.backgroundColor[0] = 0.2f;
        scene.backgroundColor[1] = 0.4f;
        scene.backgroundColor[2] = 0.6f;
    }
    void TearDown() override {
        for (int i = minLayerCount; i < scene.layerCount; ++i) glDeleteTextures(1, &sceneLayer(scene, i).textureName);
        scene.layerCount = minLayerCount;
        scene.transparency = AsBlended;
        scene.oitTexturePremultiplied = 0;
        scene.oitAccumulation = 0;
        freeSceneTextures();
    }

    // The layers in the list in that order, each a solid texture, 0.1 apart.
    void makeLayers(const std::vector<Bytes>& colours, const std::vector<int>& order) {
        scene.layerCount = int(colours.size());
        for (int i = 0; i < scene.layerCount; ++i) {
            TextureLayer& layer = sceneLayer(scene, i);
            if (i >= minLayerCount) static_cast<LayerSetup&>(layer) = LayerSetup();
            glDeleteTextures(1, &layer.textureName);
            layer.textureName = solidTexture(folder, colours[std::size_t(order[std::size_t(i)])]);
            layer.depth = layerDepthStep * float(order[std::size_t(i)]);
        }
    }

    // The pair's centre in window pixels, and where each layer lies there.
    static void centre(int* x, int* y, std::vector<double>* distances, std::vector<double>* depths, int count) {
        float m[16], p[16];
        layerModelView(scene, 0, m);
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        float clip[4];
        for (int r = 0; r < 4; ++r) clip[r] = p[8 + r] * m[14] + p[12 + r] * 1.0f + p[r] * m[12] + p[4 + r] * m[13];
        *x = int((clip[0] / clip[3] + 1.0f) * 0.5f * float(viewport[2]));
        *y = int((clip[1] / clip[3] + 1.0f) * 0.5f * float(viewport[3]));
        double base = double(m[14]) - double(sceneLayer(scene, 0).depth);  // the eye z of depth 0
        for (int i = 0; i < count; ++i) {
            double z = base + double(layerDepthStep) * i;  // colour i lies i steps nearer
            distances->push_back(-z);
            double ndc = (p[10] * z + p[14]) / -z;
            depths->push_back(ndc * 0.5 + 0.5);
        }
    }

    TempFolder folder;
};

// Every order of a short list; of a long one the list as given, reversed,
// and a fixed handful of shuffles.
std::vector<std::vector<int>> ordersOf(std::size_t count) {
    // next_permutation visits all orders only when it starts from the ascending one, which this
    // is. Three layers give 6 orders; eight would give 40320, so longer lists get 8 picked ones.
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = int(i);
    std::vector<std::vector<int>> orders;
    if (count <= 3) {
        do orders.push_back(order);
        while (std::next_permutation(order.begin(), order.end()));
        return orders;
    }
    orders.push_back(order);
    orders.push_back(std::vector<int>(order.rbegin(), order.rend()));
    // The fixed seed repeats the same shuffles on each run with the same standard library, so a
    // failing order can be reproduced.
    std::mt19937 shuffler(38);
    for (int i = 0; i < 6; ++i) {
        std::shuffle(order.begin(), order.end(), shuffler);
        orders.push_back(order);
    }
    return orders;
}

// Divides by 255 as a normalised texture read does, so alpha 128 is 0.50196 and not exactly 0.5.
std::vector<Colour> unitColours(const std::vector<Bytes>& bytes) {
    std::vector<Colour> colours;
    for (const Bytes& b : bytes) colours.push_back({b.r / 255.0, b.g / 255.0, b.b / 255.0, b.a / 255.0});
    return colours;
}

std::string orderText(const std::vector<int>& order) {
    std::string text = "order";
    for (int o : order) text += " " + std::to_string(o);
    return text;
}

TEST_F(OitDrawing, TheCompositeIsThePapersFormulaInEveryOrderAndEachWeight) {
    // The sets include both ends of alpha: a layer at 0 must add nothing, and one at 255 brings
    // revealage to 0, which hides the background but not the other layers.
    const struct {
        const char* what;
        std::vector<Bytes> colours;  // straight, alpha as a byte
    } sets[] = {
        {"two at 0.5", {{255, 0, 0, 128}, {0, 0, 255, 128}}},
        {"three at 0.5, 0.99 and 0", {{255, 0, 0, 128}, {0, 255, 0, 252}, {255, 255, 255, 0}}},
        {"three at 0.5, 1 and 0.5", {{255, 128, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 128}}},
        {"eight from 0 to 1",
         {{255, 0, 0, 128}, {0, 255, 0, 64}, {0, 0, 255, 252}, {255, 255, 0, 0}, {0, 255, 255, 200}, {255, 0, 255, 32},
          {128, 128, 128, 255}, {255, 128, 0, 100}}},
    };
    for (const auto& set : sets) {
        std::vector<Colour> colours = unitColours(set.colours);
        for (int function = 0; function < oitWeightCount; ++function) {
            SCOPED_TRACE(std::string(set.what) + ", weight " + OitWeights[function].label);
            for (const std::vector<int>& order : ordersOf(colours.size())) {
                makeLayers(set.colours, order);
                scene.transparency = WeightedBlended;
                scene.oitWeight = function;
                renderFrame(0.0);
                int x = 0, y = 0;
                std::vector<double> distances, depths;
                centre(&x, &y, &distances, &depths, int(colours.size()));
                Bytes want = bytesOf(composite(colours, distances, depths, function));
                Bytes got = framePixel(x, y);
                // One byte of difference is allowed, as the GPU's precision and rounding differ
                // from the doubles used here.
                EXPECT_NEAR(got.r, want.r, 1) << orderText(order);
                EXPECT_NEAR(got.g, want.g, 1) << orderText(order);
                EXPECT_NEAR(got.b, want.b, 1) << orderText(order);
            }
        }
    }
}

// Textures taken as premultiplied whose colour exceeds their alpha average to
// past 1, which a float target keeps: as floats, with the accumulation in
// either of its formats.
TEST_F(OitDrawing, AFloatTargetKeepsACompositePastOne) {
    const std::vector<Bytes> bytes = {{255, 255, 255, 64}, {255, 128, 0, 128}, {0, 200, 255, 100}};
    const std::vector<Colour> colours = unitColours(bytes);
    const TargetFormat* target = nullptr;
    for (const TargetFormat& f : TargetFormats)
        if (f.internalFormat == GL_RGBA32F) target = &f;
    ASSERT_NE(target, nullptr);
    DrawTarget drawn;
    for (int accumulation = 0; accumulation < oitAccumulationCount; ++accumulation) {
        for (int function : {0, 1, 4}) {
            SCOPED_TRACE(std::string(OitAccumulations[accumulation].label) + ", weight " + OitWeights[function].label);
            for (const std::vector<int>& order : ordersOf(colours.size())) {
                makeLayers(bytes, order);
                scene.transparency = WeightedBlended;
                scene.oitWeight = function;
                scene.oitAccumulation = accumulation;
                scene.oitTexturePremultiplied = 1;
                renderFrame(0.0);  // the window's projection and state, as the target's drawing has them
                const char* problem = "";
                ASSERT_TRUE(prepareTarget(drawn, *target, 1, 700, 600, &problem)) << problem;
                beginTargetDrawing(drawn);
                drawScene(scene);
                endTargetDrawing(drawn);
                int x = 0, y = 0;
                std::vector<double> distances, depths;
                centre(&x, &y, &distances, &depths, int(colours.size()));
                Colour want = composite(colours, distances, depths, function, true);
                float got[4];
                readTargetPixel(drawn, x, y, got);
                EXPECT_GT(want.r, 1.0) << "the case should reach past 1";
                // Half floats hold about three decimal digits of the sums.
                auto near = [&](double w) { return std::max(1.0 / 255.0, std::fabs(w) * (accumulation == 0 ? 2e-3 : 1e-5)); };
                EXPECT_NEAR(got[0], want.r, near(want.r)) << orderText(order);
                EXPECT_NEAR(got[1], want.g, near(want.g)) << orderText(order);
                EXPECT_NEAR(got[2], want.b, near(want.b)) << orderText(order);
            }
        }
    }
}

// The numbers after a label in a line of the readout.
std::vector<double> numbersAfter(const std::string& line, const std::string& label, int count) {
    // Reads after the first occurrence of the label and stops at the first thing that is not a
    // number. A missing label or a short list gives fewer values than asked for, so callers assert
    // the size before indexing.
    std::vector<double> numbers;
    std::size_t at = line.find(label);
    if (at == std::string::npos) return numbers;
    std::istringstream in(line.substr(at + label.size()));
    double value = 0;
    while (int(numbers.size()) < count && in >> value) numbers.push_back(value);
    return numbers;
}

TEST_F(OitDrawing, TheInspectorsSumsAreWhatBothTargetsHoldAfterEachLayer) {
    const std::vector<Bytes> bytes = {{255, 0, 0, 128}, {0, 255, 0, 200}, {0, 0, 255, 64}};
    const std::vector<Colour> colours = unitColours(bytes);
    makeLayers(bytes, {0, 1, 2});
    scene.transparency = WeightedBlended;
    scene.oitWeight = 1;
    renderFrame(0.0);
    int x = 0, y = 0;
    std::vector<double> distances, depths;
    centre(&x, &y, &distances, &depths, 3);

    // What the frame itself left in its two targets there.
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, weightedAccumulationTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<float> accumulation(std::size_t(width * height) * 4), revealage(std::size_t(width * height) * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, accumulation.data());
    glBindTexture(GL_TEXTURE_2D, weightedRevealageTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, revealage.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const float* frameSums = &accumulation[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    float frameRevealage = revealage[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    Bytes before = framePixel(x, y);

    PixelStages stages;
    ASSERT_TRUE(inspectPixel(scene, programContext().targets, x, y, &stages));
    ASSERT_TRUE(stages.weighted);
    ASSERT_EQ(stages.weightedCount, 3);
    // The paper's sums after each layer, worked here, against the GPU's.
    double sum[4] = {0, 0, 0, 0}, reveal = 1.0;
    WeightedTotals cpuTotals;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("after " + std::string(layerName(k)));
        const Colour& c = colours[std::size_t(k)];
        double w = weightOf(1, c.a, distances[std::size_t(k)], depths[std::size_t(k)]);
        const double add[4] = {c.r * c.a * w, c.g * c.a * w, c.b * c.a * w, c.a * w};
        for (int ch = 0; ch < 4; ++ch) sum[ch] += add[ch];
        reveal *= 1.0 - c.a;
        const WeightedStage& stage = stages.weightedStages[k];
        EXPECT_EQ(stage.layer, k);
        const float gpu[4] = {stage.accumulation.r, stage.accumulation.g, stage.accumulation.b, stage.accumulation.a};
        for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(gpu[ch], sum[ch], std::max(1e-3, sum[ch] * 2e-3)) << "channel " << ch;
        EXPECT_NEAR(stage.revealage, reveal, 1e-3);
        // The inspector's own sums are the targets' to the bit: it rounds as this context stores.
        const LayerStage& layer = stages.layers[k];
        Rgba premultiplied = weightedPremultiplied(layer.source, stages.texturePremultiplied);
        cpuTotals = addWeighted(cpuTotals, premultiplied,
                                weightedWeight(1, premultiplied.a, layer.distance, layer.windowDepth), stages.accumulationFormat);
        EXPECT_FLOAT_EQ(cpuTotals.revealage, stage.revealage);
        EXPECT_FLOAT_EQ(cpuTotals.accumulation.a, stage.accumulation.a);
    }
    const Rgba& last = stages.weightedStages[2].accumulation;
    const float lastSums[4] = {last.r, last.g, last.b, last.a};
    for (int ch = 0; ch < 4; ++ch) EXPECT_FLOAT_EQ(lastSums[ch], frameSums[ch]) << "channel " << ch;
    EXPECT_FLOAT_EQ(stages.weightedStages[2].revealage, frameRevealage);
    EXPECT_EQ(framePixel(x, y).r, before.r) << "the pixel is left as the frame drew it";

    // The readout says the same: each layer's worked sums beside the GPU's,
    // and the composite beside the screen.
    std::vector<ReadoutRow> rows = describePixel(stages);
    int layerRows = 0;
    for (const ReadoutRow& row : rows) {
        if (row.name == "composite") {
            std::vector<double> cpu = numbersAfter(row.copied, " = ", 4), gpu = numbersAfter(row.copied, "(GPU ", 4);
            ASSERT_EQ(cpu.size(), 4u) << row.copied;
            ASSERT_EQ(gpu.size(), 4u) << row.copied;
            // Alpha too: the composite's alpha is the revealage as stored, blended in the target's steps.
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(cpu[std::size_t(ch)], gpu[std::size_t(ch)], 1) << row.copied;
            EXPECT_EQ(int(gpu[0]), before.r);
        }
        if (row.copied.find("; accumulation ") == std::string::npos) continue;
        ++layerRows;
        std::vector<double> cpu = numbersAfter(row.copied, "; accumulation ", 4),
                            gpu = numbersAfter(row.copied, ", GPU ", 4);
        ASSERT_EQ(cpu.size(), 4u) << row.copied;
        ASSERT_EQ(gpu.size(), 4u) << row.copied;
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(cpu[std::size_t(ch)], gpu[std::size_t(ch)], std::max(1e-3, gpu[std::size_t(ch)] * 2e-3)) << row.copied;
    }
    EXPECT_EQ(layerRows, 3);
}

TEST_F(OitDrawing, BlendedByTheirOwnStateTheOrderShowsWeightedItDoesNot) {
    const std::vector<Bytes> colours = {{255, 0, 0, 128}, {0, 0, 255, 128}};
    std::vector<Bytes> blended, weighted;
    for (const std::vector<int>& order : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
        makeLayers(colours, order);
        for (int i = 0; i < 2; ++i) {
            sceneLayer(scene, i).sourceFactor = sourceFactorRow(GL_SRC_ALPHA);
            sceneLayer(scene, i).destinationFactor = destinationFactorRow(GL_ONE_MINUS_SRC_ALPHA);
        }
        int x = 0, y = 0;
        std::vector<double> distances, depths;
        scene.transparency = AsBlended;
        renderFrame(0.0);
        centre(&x, &y, &distances, &depths, 2);
        blended.push_back(framePixel(x, y));
        scene.transparency = WeightedBlended;
        renderFrame(0.0);
        weighted.push_back(framePixel(x, y));
    }
    EXPECT_GT(std::abs(blended[0].r - blended[1].r), 20) << "as blended, the order should show";
    EXPECT_NEAR(weighted[0].r, weighted[1].r, 1);
    EXPECT_NEAR(weighted[0].b, weighted[1].b, 1);
}

}  // namespace
