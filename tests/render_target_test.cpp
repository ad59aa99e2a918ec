// The scene drawn into each render target format through the program's own
// views, on the real context, its stored values read back as floats against
// the CPU model of that format: a pair that passes 1 clamps in fixed point
// and not in floats, straight alpha in an sRGB target is decode, blend and
// encode, destination alpha reads 1 where the format stores none and has 2
// bits in GL_RGB10_A2, and 4 samples resolve to the one-sample value inside a
// layer. The window target stays the frame it was, with no framebuffer call.
#define GL_GLEXT_PROTOTYPES
#include "program_composition.h"
#include "grid_geometry.h"
#include "pair_grid.h"
#include "pixel_stages.h"
#include "readout.h"
#include "render_harness.h"
#include "render_target_view.h"
#include "scene_drawing.h"
#include "scene_rect.h"
#include "target_formats.h"
#include "target_framebuffer.h"
#include "texture_image.h"
#include "tga_bytes.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <string>

// glBindFramebuffer counted on its way to the driver: the program's calls
// bind to this first.
namespace {
int framebufferBinds = 0;
}
extern "C" void glBindFramebuffer(GLenum target, GLuint framebuffer) {
    ++framebufferBinds;
    static auto real = reinterpret_cast<void (*)(GLenum, GLuint)>(dlsym(RTLD_NEXT, "glBindFramebuffer"));
    real(target, framebuffer);
}

namespace {

const int inLayersX = 250, inLayersY = 290;  // GL pixels, inside both layers, away from the spheres

class RenderTarget : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resizeHarness(700, 600);
        pointerOut();
    }
    void TearDown() override {
        scene.renderTarget = 0;
        scene.targetSamples = 1;
        freeSceneTextures();
    }

    // The back layer stored as it is (GL_ONE, GL_ZERO), the front over it by the pair.
    void layers(Bytes back, Bytes front, GLenum source, GLenum destination) {
        resetScene(folder, back, front);
        scene.back.sourceFactor = sourceFactorRow(GL_ONE);
        scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
        scene.front.sourceFactor = sourceFactorRow(source);
        scene.front.destinationFactor = destinationFactorRow(destination);
    }

    void stored(int row, int samples, float rgba[4]) {
        scene.renderTarget = row;
        scene.targetSamples = samples;
        drawFrame();
        ASSERT_TRUE(sceneInTarget(scene, programContext().targets)) << TargetFormats[row].label << " refused: " << targetProblem(scene, programContext().targets);
        readTargetPixel(programContext().targets.sides[0], inLayersX, inLayersY, rgba);
    }

    TempFolder folder;
};

float unit(int byte) { return float(byte) / 255.0f; }

struct PairCase {
    const char* what;
    Bytes back, front;
    GLenum source, destination;
    // One channel of the front's blend: its colour s and alpha sa, what the
    // frame holds there as blending reads it, d and da (unclamped).
    float (*blend)(float s, float sa, float d, float da);
};

TEST_F(RenderTarget, EachFormatStoresTheBlendAsItsModelSays) {
    const PairCase cases[] = {
        {"GL_ONE, GL_ONE of two bright layers: past 1", {200, 210, 220, 255}, {180, 190, 100, 255}, GL_ONE, GL_ONE,
         [](float s, float, float d, float) { return s + d; }},
        {"straight alpha", {200, 40, 40, 255}, {40, 200, 40, 128}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
         [](float s, float sa, float d, float) { return s * sa + d * (1 - sa); }},
        {"destination alpha", {90, 160, 30, 128}, {250, 120, 60, 255}, GL_DST_ALPHA, GL_ZERO,
         [](float s, float, float, float da) { return s * da; }},
    };
    for (const PairCase& c : cases) {
        layers(c.back, c.front, c.source, c.destination);
        const float back[4] = {unit(c.back.r), unit(c.back.g), unit(c.back.b), unit(c.back.a)};
        const float front[4] = {unit(c.front.r), unit(c.front.g), unit(c.front.b), unit(c.front.a)};
        for (int row = 1; row < targetFormatCount; ++row) {
            const TargetFormat& f = TargetFormats[row];
            SCOPED_TRACE(std::string(c.what) + " in " + f.label);
            float got[4];
            stored(row, 1, got);
            // What the back layer left, as blending reads it.
            float d[4];
            for (int ch = 0; ch < 4; ++ch) d[ch] = blendedChannel(f, ch, storedChannel(f, ch, back[ch]));
            for (int ch = 0; ch < 4; ++ch) {
                if (f.bits[ch] == 0) continue;
                float linear = c.blend(front[ch], front[3], d[ch], d[3]);
                if (ch == 3) linear = c.blend(front[3], front[3], d[3], d[3]);
                float want = storedChannel(f, ch, linear);
                EXPECT_NEAR(got[ch], want, formatStep(f, ch, want) * 1.01f) << "channel " << ch;
            }
        }
    }
}

TEST_F(RenderTarget, TheFormatsDifferWhereTheyShould) {
    auto row = [](const char* label) {
        int r = 0;
        while (std::string(TargetFormats[r].label) != label) ++r;
        return r;
    };
    float rgba8[4], half[4], srgb[4], rgb8[4], rgb565[4], r11[4], rgb10a2[4];
    layers({200, 210, 220, 255}, {180, 190, 100, 255}, GL_ONE, GL_ONE);
    stored(row("GL_RGBA8"), 1, rgba8);
    stored(row("GL_RGBA16F"), 1, half);
    EXPECT_EQ(rgba8[0], 1.0f) << "fixed point clamps";
    EXPECT_GT(half[0], 1.4f) << "a float target keeps what passes 1";
    // Straight alpha in linear light, encoded: far from the 8-bit result.
    layers({200, 40, 40, 255}, {40, 200, 40, 128}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stored(row("GL_RGBA8"), 1, rgba8);
    stored(row("GL_SRGB8_ALPHA8"), 1, srgb);
    EXPECT_GT(std::fabs(srgb[0] - rgba8[0]) * 255.0f, 10.0f);
    EXPECT_GT(std::fabs(srgb[1] - rgba8[1]) * 255.0f, 10.0f);
    // Destination alpha: 1 where none is stored, two bits in GL_RGB10_A2.
    layers({90, 160, 30, 128}, {250, 120, 60, 255}, GL_DST_ALPHA, GL_ZERO);
    stored(row("GL_RGB8"), 1, rgb8);
    stored(row("GL_RGB565"), 1, rgb565);
    stored(row("GL_R11F_G11F_B10F"), 1, r11);
    stored(row("GL_RGB10_A2"), 1, rgb10a2);
    for (const float* full : {rgb8, rgb565, r11}) EXPECT_NEAR(full[0], 250.0f / 255.0f, 1.0f / 31.0f);
    EXPECT_NEAR(rgb10a2[3], 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(rgb10a2[0], 250.0f / 255.0f * 2.0f / 3.0f, 1.0f / 1023.0f);
}

TEST_F(RenderTarget, FourSamplesResolveToTheOneSampleValueInsideALayer) {
    layers({200, 40, 40, 255}, {40, 200, 40, 128}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int row = 1; row < targetFormatCount; ++row) {
        SCOPED_TRACE(TargetFormats[row].label);
        float one[4], four[4];
        stored(row, 1, one);
        stored(row, 4, four);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(four[ch], one[ch], formatStep(TargetFormats[row], ch, one[ch]) * 1.01f) << "channel " << ch;
    }
}

// The window shows a target's stored values as a display gets them: an sRGB
// target its encoded bytes, a float one clamped.
TEST_F(RenderTarget, TheWindowShowsTheStoredValues) {
    layers({200, 210, 220, 255}, {180, 190, 100, 255}, GL_ONE, GL_ONE);
    for (int row = 1; row < targetFormatCount; ++row) {
        SCOPED_TRACE(TargetFormats[row].label);
        float got[4];
        stored(row, 1, got);
        Bytes shown = framePixel(inLayersX, inLayersY);
        const int bytes[3] = {shown.r, shown.g, shown.b};
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(bytes[ch], std::lround(std::fmin(1.0f, got[ch]) * 255.0f), 1) << "channel " << ch;
    }
}

// The inspector in a target: its stages drawn and read there, as floats, and
// its CPU model of the format within one of its steps of the GPU's result;
// the readout names the target.
TEST_F(RenderTarget, TheInspectorWorksEachFormatOutAsTheGpuStoresIt) {
    const struct {
        GLenum source, destination;
        Bytes back, front;
        int logicOp;  // row of LogicOps
    } pairs[] = {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {200, 40, 40, 255}, {40, 200, 40, 128}, 0},
                 {GL_ONE, GL_ONE, {200, 210, 220, 255}, {180, 190, 100, 255}, 0},
                 {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {200, 40, 40, 255}, {40, 200, 40, 128}, 7}};  // GL_XOR
    ASSERT_EQ(LogicOps[7].operation, GLenum(GL_XOR));
    // sRGB textures too: their decoded texels (40 is 0.02122) are no bytes,
    // and each format's blending takes them at its own precision.
    for (bool srgb : {false, true})
    for (const auto& pair : pairs) {
        layers(pair.back, pair.front, pair.source, pair.destination);
        scene.front.blend.logicOp = LogicOps[pair.logicOp].operation;
        if (srgb) {
            std::string reason;
            for (TextureLayer* layer : {&scene.back, &scene.front}) {
                Bytes c = layer == &scene.back ? pair.back : pair.front;
                std::string path = folder.write("srgb.tga", solidTga(c.r, c.g, c.b, c.a));
                ASSERT_EQ(loadTexture(path.c_str(), layer->textureName, &reason, {false, true}), Loaded) << reason;
            }
        }
        for (int row = 0; row < targetFormatCount; ++row) {
            const TargetFormat& f = TargetFormats[row];
            SCOPED_TRACE(std::string(f.label) + (pair.logicOp != 0 ? ", GL_XOR" : "") + (srgb ? ", sRGB textures" : ""));
            // llvmpipe stores the fragment's green of 200/255 as 50 of 63 for
            // a logic op, where rounding gives 49: the readout shows both.
            if (pair.logicOp != 0 && f.internalFormat == GL_RGB565) continue;
            float ignored[4];
            if (row == 0) {
                scene.renderTarget = 0;
                drawFrame();
            } else {
                stored(row, 1, ignored);
            }
            PixelStages stages;
            ASSERT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
            ASSERT_EQ(stages.format, &f);
            ASSERT_EQ(stages.layers[1].state, LayerAtPixel::Blended);
            Rgba cpu = storedLayerResult(f, stages.layers[1].blend, stages.layers[1].source, stages.layers[1].destination);
            const float c[4] = {cpu.r, cpu.g, cpu.b, cpu.a};
            const float g[4] = {stages.layers[1].result.r, stages.layers[1].result.g, stages.layers[1].result.b,
                                stages.layers[1].result.a};
            for (int ch = 0; ch < 4; ++ch) {
                if (f.bits[ch] == 0) continue;
                // 8 bits a channel, linear, is worked as the blender works it: to the bit.
                bool eightBit = !f.floating && !f.srgb && pair.logicOp == 0 && (f.bits[0] == 8);
                EXPECT_NEAR(c[ch], g[ch], formatStep(f, ch, g[ch]) * (eightBit ? 0.01f : 1.01f)) << "channel " << ch;
            }
            std::string copied = copiedText(describePixel(stages));
            if (row > 0) {
                EXPECT_EQ(copied.rfind(std::string("target: ") + f.label + "\n", 0), 0u) << copied;
            }
        }
    }
}

// The grid follows the target: each cell drawn into the same format, its
// kept background too, so a cell's middle pixel stores what the normal view
// stores at the pair's centre with that cell's pair.
TEST_F(RenderTarget, AGridCellInATargetIsTheNormalViewInThatTarget) {
    layers({200, 210, 220, 200}, {180, 60, 100, 150}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    scene.backgroundColor[0] = 0.9f;  // the back layer added to it passes 1 in red
    scene.back.destinationFactor = destinationFactorRow(GL_ONE);
    int cx, cy;
    pairCentre(700, 600, &cx, &cy);
    SceneRect area = sceneRect(700, 600);
    for (const char* label : {"GL_RGBA8", "GL_RGBA16F", "GL_SRGB8_ALPHA8"}) {
        int row = 1;
        while (std::string(TargetFormats[row].label) != label) ++row;
        const TargetFormat& f = TargetFormats[row];
        SCOPED_TRACE(label);
        scene.renderTarget = row;
        showPairGrid(scene, 1);
        drawFrame();
        showPairGrid(scene, noGrid);
        std::vector<float> cells;
        for (int column = 0; column < gridColumns; ++column)
            for (int r = 0; r < gridRows; ++r) {
                CellRect cell = gridCell(column, r, area);
                float rgba[4];
                readTargetPixel(programContext().targets.sides[0], cell.x + cell.width / 2, cell.y + cell.height / 2, rgba);
                cells.insert(cells.end(), rgba, rgba + 4);
            }
        bool pastOne = false;
        for (int column = 0; column < gridColumns; ++column)
            for (int r = 0; r < gridRows; ++r) {
                SCOPED_TRACE(std::string(SourceBlendFactors[column].label) + ", " + DestinationBlendFactors[r].label);
                scene.front.sourceFactor = column;
                scene.front.destinationFactor = r;
                float normal[4];
                stored(row, 1, normal);
                readTargetPixel(programContext().targets.sides[0], cx, cy, normal);  // at the pair's centre, as the cells show it
                const float* shown = &cells[4 * std::size_t(column * gridRows + r)];
                for (int ch = 0; ch < 4; ++ch) {
                    EXPECT_NEAR(shown[ch], normal[ch], formatStep(f, ch, normal[ch]) * 1.01f) << "channel " << ch;
                    pastOne |= normal[ch] > 1.0f;
                }
            }
        if (f.floating) {
            EXPECT_TRUE(pastOne) << "no cell passes 1: the fixture does not tell a float grid apart";
        }
        scene.front.sourceFactor = sourceFactorRow(GL_SRC_ALPHA);
        scene.front.destinationFactor = destinationFactorRow(GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Comparing, each side is its own target: the inspector reads the one the
// pixel shows, and the window shows each side's stored values.
TEST_F(RenderTarget, ComparingTheInspectorReadsTheSideThePixelShows) {
    layers({200, 40, 40, 255}, {40, 200, 40, 128}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    compareTargets(scene, true);
    EXPECT_STREQ(targetFormatOf(scene, 0).label, "GL_RGBA8");
    EXPECT_STREQ(targetFormatOf(scene, 1).label, "GL_SRGB8_ALPHA8");
    scene.compareSplit = 0.5f;
    drawFrame();
    const int left = 300, right = 400;  // both inside the layers, either side of the middle
    PixelStages a, b;
    ASSERT_TRUE(inspectPixel(scene, programContext().targets, left, inLayersY, &a));
    ASSERT_TRUE(inspectPixel(scene, programContext().targets, right, inLayersY, &b));
    EXPECT_STREQ(a.format->label, "GL_RGBA8");
    EXPECT_STREQ(b.format->label, "GL_SRGB8_ALPHA8");
    EXPECT_GT(b.layers[1].result.r - a.layers[1].result.r, 20 / 255.0f) << "the right side was not blended in linear light";
    Bytes shownLeft = framePixel(left, inLayersY), shownRight = framePixel(right, inLayersY);
    EXPECT_NEAR(shownLeft.r, std::lround(a.layers[1].result.r * 255), 1);
    EXPECT_NEAR(shownRight.r, std::lround(b.layers[1].result.r * 255), 1);
    compareTargets(scene, false);
}

// "show values over 1": a float target's pixels past 1 hatched magenta and
// black where added light passes 1; nothing else, and nothing without it.
TEST_F(RenderTarget, ValuesOverOneAreMarkedInAFloatTarget) {
    layers({200, 210, 220, 255}, {180, 190, 100, 255}, GL_ONE, GL_ONE);
    const int x = 256, y = 288;  // (x + y) mod 8 = 0: a magenta stripe
    const int outsideX = 60, outsideY = 400;  // the background, within 0..1
    int half = 3;
    ASSERT_STREQ(TargetFormats[half].label, "GL_RGBA16F");
    float ignored[4];
    stored(half, 1, ignored);
    Bytes plain = framePixel(x, y), background = framePixel(outsideX, outsideY);
    EXPECT_EQ(plain.r, 255);
    EXPECT_EQ(plain.g, 255);
    scene.markOverOne = 1;
    stored(half, 1, ignored);
    Bytes marked = framePixel(x, y), nextStripe = framePixel(x + 4, y);
    EXPECT_EQ(marked.r, 255);
    EXPECT_EQ(marked.g, 0);
    EXPECT_EQ(marked.b, 255);
    EXPECT_EQ(nextStripe.r, 0);
    EXPECT_EQ(nextStripe.g, 0);
    Bytes stillBackground = framePixel(outsideX, outsideY);
    EXPECT_EQ(stillBackground.r, background.r);
    EXPECT_EQ(stillBackground.b, background.b);
    stored(1, 1, ignored);  // GL_RGBA8 stores nothing past 1: nothing to mark
    EXPECT_EQ(framePixel(x, y).g, 255);
    scene.markOverOne = 0;
}

// An sRGB texture is decoded when sampled: into a linear target it stores
// the decoded colour (the classic mistake, darker), into an sRGB target it
// comes back as the file's bytes (the gamma-correct pipeline).
TEST_F(RenderTarget, AnSrgbTextureIsDecodedWhenSampled) {
    layers({10, 10, 10, 255}, {10, 10, 10, 255}, GL_ONE, GL_ZERO);
    std::string path = folder.write("srgb.tga", solidTga(200, 120, 40, 255));
    std::string reason;
    ASSERT_EQ(loadTexture(path.c_str(), scene.front.textureName, &reason, {false, true}), Loaded) << reason;
    GLint internal = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    EXPECT_EQ(internal, GL_SRGB8_ALPHA8);
    const float file[3] = {200 / 255.0f, 120 / 255.0f, 40 / 255.0f};
    int rgba8 = 1, srgb8 = 2;
    ASSERT_STREQ(TargetFormats[srgb8].label, "GL_SRGB8_ALPHA8");
    float linear[4], encoded[4];
    stored(rgba8, 1, linear);
    stored(srgb8, 1, encoded);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(linear[ch], srgbDecoded(file[ch]), 1.0f / 255.0f) << "channel " << ch;
        EXPECT_NEAR(encoded[ch], file[ch], 1.0f / 255.0f) << "channel " << ch;
    }
}

TEST_F(RenderTarget, TheWindowTargetIsTheFrameAsItWasWithNoFramebufferCall) {
    Bytes back = {200, 40, 40, 255}, front = {40, 200, 40, 128};
    layers(back, front, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    scene.renderTarget = 0;
    framebufferBinds = 0;
    Frame window = drawFrame();
    EXPECT_EQ(framebufferBinds, 0);
    scene.renderTarget = 1;  // GL_RGBA8, the window's own format, through a framebuffer
    Frame rgba8 = drawFrame();
    EXPECT_GT(framebufferBinds, 0) << "the counting does not see the program's calls";
    ASSERT_EQ(window.rgba.size(), rgba8.rgba.size());
    // Lit spheres may round a step apart between the two buffers; nothing more.
    EXPECT_EQ(framePixel(inLayersX, inLayersY).r, window.at(inLayersX, inLayersY)[0]);
    int differing = 0;
    std::string where;
    SceneRect area = sceneRect(700, 600);  // the panel covers the rest
    for (std::size_t i = 4 * std::size_t(area.y) * 700; i < window.rgba.size(); i += 4)
        for (int ch = 0; ch < 3; ++ch)
            if (std::abs(window.rgba[i + ch] - rgba8.rgba[i + ch]) > 1) {
                ++differing;
                where += " (" + std::to_string(i / 4 % 700) + ", " + std::to_string(i / 4 / 700) + ") channel " +
                         std::to_string(ch) + ": " + std::to_string(window.rgba[i + ch]) + " vs " +
                         std::to_string(rgba8.rgba[i + ch]);
            }
    EXPECT_EQ(differing, 0) << "GL_RGBA8 through a framebuffer shows another frame than the window:" << where;
    EXPECT_FALSE(glIsEnabled(GL_FRAMEBUFFER_SRGB));
}

}  // namespace
