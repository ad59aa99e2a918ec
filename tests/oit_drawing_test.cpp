// Weighted blended order-independent transparency in the real render window
// (Mesa): solid layers over the background, at the pair's centre, against
// the paper's formula worked here for each weight function, and the same
// pixel whatever the order of the list, where blending each by its own state
// gives another pixel for another order.
#include "render_window.h"
#include "scene_drawing.h"
#include "scene_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b, a;
};

const Colour background = {0.2, 0.4, 0.6, 1.0};

// The paper's weight of a fragment at that eye distance and window depth.
double weightOf(int function, double alpha, double distance, double depth) {
    auto clamped = [](double w) { return std::max(1e-2, std::min(3e3, w)); };
    switch (function) {
    case 1: return alpha * clamped(10.0 / (1e-5 + std::pow(distance / 5.0, 2.0) + std::pow(distance / 200.0, 6.0)));
    case 2: return alpha * clamped(10.0 / (1e-5 + std::pow(distance / 10.0, 3.0) + std::pow(distance / 200.0, 6.0)));
    case 3: return alpha * clamped(0.03 / (1e-5 + std::pow(distance / 200.0, 4.0)));
    case 4: return alpha * std::max(1e-2, 3e3 * std::pow(1.0 - depth, 3.0));
    default: return 1.0;
    }
}

// The layers composited as the paper has it: the weighted average of their
// premultiplied colours over the background as far as they hide it.
Colour composite(const std::vector<Colour>& layers, const std::vector<double>& distances,
                 const std::vector<double>& depths, int function) {
    double sum[4] = {0, 0, 0, 0}, revealage = 1.0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Colour& c = layers[i];
        double w = weightOf(function, c.a, distances[i], depths[i]);
        sum[0] += c.r * c.a * w;
        sum[1] += c.g * c.a * w;
        sum[2] += c.b * c.a * w;
        sum[3] += c.a * w;
        revealage *= 1.0 - c.a;
    }
    double divisor = std::min(5e4, std::max(1e-4, sum[3]));
    auto mix = [&](double s, double b) { return s / divisor * (1.0 - revealage) + b * revealage; };
    return {mix(sum[0], background.r), mix(sum[1], background.g), mix(sum[2], background.b), 1.0};
}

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
        for (int i = minLayerCount; i < scene.layerCount; ++i) glDeleteTextures(1, &sceneLayer(i).textureName);
        scene.layerCount = minLayerCount;
        scene.transparency = AsBlended;
        freeSceneTextures();
    }

    // The layers in the list in that order, each a solid texture, 0.1 apart.
    void makeLayers(const std::vector<Bytes>& colours, const std::vector<int>& order) {
        scene.layerCount = int(colours.size());
        for (int i = 0; i < scene.layerCount; ++i) {
            TextureLayer& layer = sceneLayer(i);
            if (i >= minLayerCount) static_cast<LayerSetup&>(layer) = LayerSetup();
            glDeleteTextures(1, &layer.textureName);
            layer.textureName = solidTexture(folder, colours[std::size_t(order[std::size_t(i)])]);
            layer.depth = layerDepthStep * float(order[std::size_t(i)]);
        }
    }

    // The pair's centre in window pixels, and where each layer lies there.
    static void centre(int* x, int* y, std::vector<double>* distances, std::vector<double>* depths, int count) {
        float m[16], p[16];
        layerModelView(0, m);
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        float clip[4];
        for (int r = 0; r < 4; ++r) clip[r] = p[8 + r] * m[14] + p[12 + r] * 1.0f + p[r] * m[12] + p[4 + r] * m[13];
        *x = int((clip[0] / clip[3] + 1.0f) * 0.5f * float(viewport[2]));
        *y = int((clip[1] / clip[3] + 1.0f) * 0.5f * float(viewport[3]));
        double base = double(m[14]) - double(sceneLayer(0).depth);  // the eye z of depth 0
        for (int i = 0; i < count; ++i) {
            double z = base + double(layerDepthStep) * i;  // colour i lies i steps nearer
            distances->push_back(-z);
            double ndc = (p[10] * z + p[14]) / -z;
            depths->push_back(ndc * 0.5 + 0.5);
        }
    }

    TempFolder folder;
};

TEST_F(OitDrawing, TheCompositeIsThePapersFormulaInEveryOrderAndEachWeight) {
    const struct {
        const char* what;
        std::vector<Bytes> colours;  // straight, alpha as a byte
    } sets[] = {
        {"two at 0.5", {{255, 0, 0, 128}, {0, 0, 255, 128}}},
        {"three at 0.5, 0.99 and 0", {{255, 0, 0, 128}, {0, 255, 0, 252}, {255, 255, 255, 0}}},
        {"three at 0.5, 1 and 0.5", {{255, 128, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 128}}},
    };
    for (const auto& set : sets) {
        std::vector<Colour> colours;
        for (const Bytes& b : set.colours) colours.push_back({b.r / 255.0, b.g / 255.0, b.b / 255.0, b.a / 255.0});
        for (int function = 0; function < oitWeightCount; ++function) {
            SCOPED_TRACE(std::string(set.what) + ", weight " + OitWeights[function].label);
            std::vector<int> order(colours.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
            do {
                makeLayers(set.colours, order);
                scene.transparency = WeightedBlended;
                scene.oitWeight = function;
                renderFrame(0.0);
                int x = 0, y = 0;
                std::vector<double> distances, depths;
                centre(&x, &y, &distances, &depths, int(colours.size()));
                Bytes want = bytesOf(composite(colours, distances, depths, function));
                Bytes got = framePixel(x, y);
                std::string orderText;
                for (int o : order) orderText += std::to_string(o) + " ";
                EXPECT_NEAR(got.r, want.r, 1) << "order " << orderText;
                EXPECT_NEAR(got.g, want.g, 1) << "order " << orderText;
                EXPECT_NEAR(got.b, want.b, 1) << "order " << orderText;
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
}

TEST_F(OitDrawing, BlendedByTheirOwnStateTheOrderShowsWeightedItDoesNot) {
    const std::vector<Bytes> colours = {{255, 0, 0, 128}, {0, 0, 255, 128}};
    std::vector<Bytes> blended, weighted;
    for (const std::vector<int>& order : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
        makeLayers(colours, order);
        for (int i = 0; i < 2; ++i) {
            sceneLayer(i).sourceFactor = sourceFactorRow(GL_SRC_ALPHA);
            sceneLayer(i).destinationFactor = destinationFactorRow(GL_ONE_MINUS_SRC_ALPHA);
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
