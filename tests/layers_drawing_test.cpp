// Many layers in the real render window (Mesa), read back: solid layers at
// alpha 0.5, shifted so that one, two and all of them meet at known points,
// give the blend equation worked by hand, in list order and reversed; a near
// layer drawn first hides a far one while it writes depth; sort back to
// front draws far to near whatever the list says, and turning the pair round
// reverses that order; the inspector takes four layers apart, one of them
// hidden by the depth test, as the GPU drew them.
#include "program_composition.h"
#include "pixel_stages.h"
#include "readout.h"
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

const Bytes background = {51, 102, 153, 255};  // (0.2, 0.4, 0.6)
const Bytes palette[maxLayerCount] = {{255, 0, 0, 128},   {0, 255, 0, 128},   {0, 0, 255, 128},
                                      {255, 255, 0, 128}, {0, 255, 255, 128}, {255, 0, 255, 128},
                                      {255, 128, 0, 128}, {128, 0, 255, 128}};

// One straight-alpha blend onto an 8-bit pixel, as the window stores it.
Bytes over(const Bytes& source, const Bytes& destination) {
    double a = source.a / 255.0;
    auto blend = [&](int s, int d) { return int(std::lround((a * s / 255.0 + (1 - a) * d / 255.0) * 255.0)); };
    return {blend(source.r, destination.r), blend(source.g, destination.g), blend(source.b, destination.b),
            blend(source.a, destination.a)};
}

// The colours laid over the background one after the other.
Bytes layered(const std::vector<Bytes>& drawnInOrder) {
    Bytes pixel = background;
    for (const Bytes& layer : drawnInOrder) pixel = over(layer, pixel);
    return pixel;
}

class LayersDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }

    void SetUp() override {
        resetScene(folder, palette[0], palette[1]);
        scene.renderBackground = 0;
        scene.backgroundColor[0] = 0.2f;
        scene.backgroundColor[1] = 0.4f;
        scene.backgroundColor[2] = 0.6f;
        scene.back.sourceFactor = sourceFactorRow(GL_SRC_ALPHA);
        scene.back.destinationFactor = destinationFactorRow(GL_ONE_MINUS_SRC_ALPHA);
    }

    void TearDown() override {
        for (int i = minLayerCount; i < scene.layerCount; ++i) glDeleteTextures(1, &sceneLayer(scene, i).textureName);
        scene.layerCount = minLayerCount;
        freeSceneTextures();
    }

    // The list as count straight-alpha layers, layer i of colour colours[i]
    // shifted by shifts[i] across, each 0.1 nearer than the one below.
    void makeLayers(int count, const Bytes* colours, const float* shifts) {
        scene.layerCount = count;
        for (int i = 0; i < count; ++i) {
            TextureLayer& layer = sceneLayer(scene, i);
            if (i >= minLayerCount)
                static_cast<LayerSetup&>(layer) = LayerSetup();
            else
                glDeleteTextures(1, &layer.textureName);
            layer.textureName = solidTexture(folder, colours[i]);
            layer.shift[0] = shifts[i];
            layer.depth = layerDepthStep * float(i);
        }
    }

    // The window pixel of a point of the pair's plane, x and y in the scene's
    // units from the pair's centre.
    static void pixelOf(float x, float y, int* px, int* py) {
        float m[16], p[16];
        int reference = -1;
        for (int i = 0; i < scene.layerCount && reference < 0; ++i)
            if (sceneLayer(scene, i).shift[0] == 0 && sceneLayer(scene, i).shift[1] == 0) reference = i;
        ASSERT_GE(reference, 0) << "no layer without a shift to measure from";
        layerModelView(scene, reference, m);
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        float local[4] = {x / 20.0f, y / 20.0f, 0.0f, 1.0f}, eye[4], clip[4];
        for (int r = 0; r < 4; ++r) eye[r] = m[r] * local[0] + m[4 + r] * local[1] + m[12 + r];
        for (int r = 0; r < 4; ++r)
            clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
        *px = int(std::floor((clip[0] / clip[3] + 1.0f) * 0.5f * float(viewport[2])));
        *py = int(std::floor((clip[1] / clip[3] + 1.0f) * 0.5f * float(viewport[3])));
    }

    static Bytes shownAt(float x, float y = 0.0f) {
        int px = 0, py = 0;
        pixelOf(x, y, &px, &py);
        return framePixel(px, py);
    }

    TempFolder folder;
};

void expectColour(const Bytes& got, const Bytes& want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(LayersDrawing, OverlappingLayersGiveTheBlendWorkedByHandInEitherOrder) {
    // Three layers 4 apart: at -13 the first alone, at -8 the first two, at 0
    // all three, at 12 the last alone.
    const float threeShifts[3] = {-4.0f, 0.0f, 4.0f};
    // Eight 2 apart: at -16 the first alone, at -14 the first two, at 0 all.
    const float eightShifts[8] = {-7.0f, -5.0f, -3.0f, -1.0f, 0.0f, 3.0f, 5.0f, 7.0f};
    const struct {
        const char* what;
        int count;
        const float* shifts;
        struct Point {
            float x;
            std::vector<int> drawn;  // the layers that reach it, in list order
        };
        std::vector<Point> points;
    } cases[] = {
        {"three", 3, threeShifts, {{-13.0f, {0}}, {-8.0f, {0, 1}}, {0.0f, {0, 1, 2}}, {12.0f, {2}}}},
        {"eight", 8, eightShifts, {{-16.0f, {0}}, {-14.0f, {0, 1}}, {0.0f, {0, 1, 2, 3, 4, 5, 6, 7}}}},
    };
    for (const auto& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reversed ? ", reversed" : ""));
            // Reversed: the list read from the top, each layer keeping its
            // colour and shift, so that the same places meet in the other order.
            Bytes listed[maxLayerCount];
            float shifts[maxLayerCount];
            for (int i = 0; i < c.count; ++i) {
                int from = reversed ? c.count - 1 - i : i;
                listed[i] = palette[from];
                shifts[i] = c.shifts[from];
            }
            makeLayers(c.count, listed, shifts);
            renderFrame(0.0);
            for (const auto& point : c.points) {
                std::vector<Bytes> drawn;
                for (int layer : point.drawn) drawn.push_back(palette[layer]);
                if (reversed) std::reverse(drawn.begin(), drawn.end());
                expectColour(shownAt(point.x), layered(drawn), int(point.drawn.size()),
                             "at x = " + std::to_string(point.x));
            }
            TearDown();
            SetUp();
        }
    }
}

TEST_F(LayersDrawing, DepthWriteHidesWhatIsDrawnBehindAndSortDrawsFarToNear) {
    // The near layer is first in the list: drawn before the far one.
    const Bytes pair[2] = {palette[0], palette[2]};
    const float none[2] = {0.0f, 0.0f};
    makeLayers(2, pair, none);
    scene.back.depth = 0.5f;  // near
    scene.front.depth = 0.0f;
    const Bytes nearAlone = layered({pair[0]}), nearFirst = layered({pair[0], pair[1]}),
                farFirst = layered({pair[1], pair[0]});

    renderFrame(0.0);
    expectColour(shownAt(0.0f), nearAlone, 1, "the far layer showed through the near one's depth");

    scene.back.depthWrite = 0;
    renderFrame(0.0);
    expectColour(shownAt(0.0f), nearFirst, 2, "with depth write off both show, in list order");

    scene.back.depthWrite = 1;
    scene.sort = SortBackToFront;
    renderFrame(0.0);
    expectColour(shownAt(0.0f), farFirst, 2, "sorted, the far layer is drawn first");
    // The list the other way round sorts to the same picture.
    std::swap(scene.back, scene.front);
    renderFrame(0.0);
    expectColour(shownAt(0.0f), farFirst, 2, "sorted, whatever the list order");
    std::swap(scene.back, scene.front);

    // Turned half round about the vertical axis, the near layer is the far one.
    const float halfTurn[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    std::copy(halfTurn, halfTurn + 16, scene.rotation);
    renderFrame(0.0);
    expectColour(shownAt(0.0f), nearFirst, 2, "turned round, the order reverses");
    scene.sort = SortOff;
    renderFrame(0.0);
    expectColour(shownAt(0.0f), nearFirst, 2, "turned round and unsorted: list order, both passing the test");
}

TEST_F(LayersDrawing, TheInspectorTakesFourLayersApartAsTheGpuDrewThem) {
    // Layer 3 lies 0.2 nearer than layer 4 and is drawn before it.
    const Bytes four[4] = {palette[0], palette[1], palette[2], palette[3]};
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    makeLayers(4, four, none);
    sceneLayer(scene, 2).depth = 0.3f;
    sceneLayer(scene, 3).depth = 0.1f;
    sceneLayer(scene, 1).depth = 0.05f;
    renderFrame(0.0);
    int x = 0, y = 0;
    pixelOf(0.0f, 0.0f, &x, &y);
    Bytes before = framePixel(x, y);
    PixelStages stages;
    ASSERT_TRUE(inspectPixel(scene, programContext().targets, x, y, &stages));
    ASSERT_EQ(stages.layerCount, 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(layerName(i));
        const LayerStage& stage = stages.layers[i];
        ASSERT_EQ(stage.state, LayerAtPixel::Blended);
        Rgba cpu = layerResult(stage.blend, stage.source, stage.destination);
        EXPECT_NEAR(toByte(cpu.r), toByte(stage.result.r), 1);
        EXPECT_NEAR(toByte(cpu.g), toByte(stage.result.g), 1);
        EXPECT_NEAR(toByte(cpu.b), toByte(stage.result.b), 1);
        Bytes source = {toByte(stage.source.r), toByte(stage.source.g), toByte(stage.source.b), toByte(stage.source.a)};
        expectColour(source, four[i], 1, "the layer's own fragment");
        if (i > 0) {
            EXPECT_EQ(toByte(stage.destination.g), toByte(stages.layers[i - 1].result.g));
        }
    }
    const LayerStage& hidden = stages.layers[3];
    EXPECT_EQ(hidden.state, LayerAtPixel::DepthRejected);
    EXPECT_EQ(hidden.hiddenBy, 2);
    EXPECT_EQ(toByte(hidden.result.b), toByte(hidden.destination.b)) << "the GPU kept what was there";
    EXPECT_EQ(toByte(stages.screen.r), before.r);
    EXPECT_EQ(toByte(stages.screen.b), before.b);

    // The readout: a row a layer, in the order drawn, the hidden one saying why.
    std::string copied = copiedText(describePixel(stages));
    std::vector<std::string> names;
    for (const ReadoutRow& row : describePixel(stages)) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"background", "back", "front", "layer 3", "layer 4", "screen"}));
    EXPECT_NE(copied.find("layer 4: hidden by the depth test: layer 3, drawn before it, wrote depth 0.2 nearer"),
              std::string::npos)
        << copied;
}

}  // namespace
