// A layer's whole blend stage in the real GL context: every equation on each
// side, the constant factors, linked and unlinked alpha, the inspector's CPU
// arithmetic against the GPU; the named recipes against their formulas; the
// default state making exactly the frame and the GL calls plain glBlendFunc
// blending makes; the grid's cells keeping the layer's equations; and the
// premultiplied upload read back from the texture.
#define GL_GLEXT_PROTOTYPES
#include "program_composition.h"
#include "blend_drawer.h"
#include "blend_recipes.h"
#include "control_panel.h"
#include "grid_geometry.h"
#include "layer_blend.h"
#include "pair_grid.h"
#include "pixel_stages.h"
#include "readout.h"
#include "render_harness.h"
#include "render_key.h"
#include "texture_loading.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scripted_dialogs.h"
#include "tga_bytes.h"
#include "tga_texture.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

// The GL calls of the blend stage beyond glBlendFunc, counted on their way to
// the driver: the program's calls bind to these first.
namespace {
// The four wrappers below add to this one counter and nothing resets it between tests, so a test
// that reads it must set it to 0 first.
int furtherBlendCalls = 0;
template <typename Function>
Function realGl(const char* name) {
    // RTLD_NEXT looks past this binary for the next definition of the name, which is the GL
    // library's. An ordinary lookup could find the wrapper itself, and the call would never end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
// C linkage keeps the name unmangled, so the linker binds the program's calls here. Each wrapper
// counts first, then forwards its arguments unchanged, so drawing is as without it; the static
// keeps the looked-up address after the first call.
void glBlendEquationSeparate(GLenum colour, GLenum alpha) {
    ++furtherBlendCalls;
    static auto real = realGl<void (*)(GLenum, GLenum)>("glBlendEquationSeparate");
    real(colour, alpha);
}
void glBlendFuncSeparate(GLenum s, GLenum d, GLenum as, GLenum ad) {
    ++furtherBlendCalls;
    static auto real = realGl<void (*)(GLenum, GLenum, GLenum, GLenum)>("glBlendFuncSeparate");
    real(s, d, as, ad);
}
void glBlendColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    ++furtherBlendCalls;
    static auto real = realGl<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glBlendColor");
    real(r, g, b, a);
}
void glBlendEquation(GLenum equation) {
    ++furtherBlendCalls;
    static auto real = realGl<void (*)(GLenum)>("glBlendEquation");
    real(equation);
}
}

namespace {

// Both alphas are below 255, so factors that use source alpha differ from GL_ONE and GL_ZERO on
// either layer.
const Bytes backColour = {60, 110, 200, 170}, frontColour = {220, 140, 30, 90};
// The one pixel at which inspect() and the framePixel calls sample. GL counts y from the bottom,
// so code that speaks in window coordinates has to turn it over.
const int inLayersX = 250, inLayersY = 290;  // GL pixels, away from the spheres

// The GL window is opened once for the suite, while the scene is a global that tests change
// freely. SetUp therefore puts back what a former test may have left: size, layers, background,
// grid and pointer.
class BlendState : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        // The tests repeat 700 and 600 as literals for the grid's geometry, the render key and the
        // pointer's y, so a change of size here must be made there too.
        resizeHarness(700, 600);
        resetScene(folder, backColour, frontColour);
        scene.backgroundColor[0] = 0.2f;
        scene.backgroundColor[1] = 0.3f;
        scene.backgroundColor[2] = 0.4f;
        showPairGrid(scene, noGrid);
        pointerOut();
    }
    void TearDown() override { freeSceneTextures(); }

    // Draws first, because the pixel is inspected against the scene as it stands now. A failed
    // inspection is reported here but still returns the stages, so a caller that depends on them
    // checks the layer's state itself.
    PixelStages inspect() {
        drawScene(scene);
        PixelStages stages;
        EXPECT_TRUE(inspectPixel(scene, programContext().targets, inLayersX, inLayersY, &stages));
        return stages;
    }

    // GoogleTest builds a new fixture object for each test, so each gets its own folder for
    // texture files.
    TempFolder folder;
};

// The alpha pair counts only when linked is false. Linked rows carry 0, 0 there, and the test does
// not copy those into the layer.
struct FactorCase {
    GLenum source, destination;
    bool linked;
    GLenum alphaSource, alphaDestination;
};

// Runs each colour equation with each alpha equation over each factor case. The source and
// destination the inspector reports go through blendResult on the CPU, and the outcome is held
// against the result it reports for the front layer.
TEST_F(BlendState, EveryEquationOnEachSideWorkedOutAsTheGpuBlends) {
    const FactorCase factors[] = {
        {GL_ONE, GL_ONE, true, 0, 0},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true, 0, 0},
        {GL_DST_COLOR, GL_SRC_COLOR, false, GL_ONE, GL_ZERO},
        {GL_CONSTANT_COLOR, GL_ONE, true, 0, 0},
        {GL_ONE, GL_ONE_MINUS_CONSTANT_COLOR, false, GL_CONSTANT_ALPHA, GL_ONE},
        {GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, true, 0, 0},
        {GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, false, GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_COLOR},
        {GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_COLOR, true, 0, 0},
    };
    std::vector<FactorCase> cases(std::begin(factors), std::end(factors));
    std::printf("GL_SRC_ALPHA_SATURATE as a destination factor: %s\n",
                saturateOnDestination() ? "accepted" : "refused");
    // Not every GL context takes this factor on the destination side, so its case joins the list
    // only where it is accepted; the line printed above tells which happened.
    if (saturateOnDestination()) cases.push_back({GL_ONE, GL_SRC_ALPHA_SATURATE, false, GL_SRC_ALPHA_SATURATE, GL_ONE});
    // Under the front layer, a back layer that leaves alpha below 1.
    scene.back.sourceFactor = sourceFactorRow(GL_SRC_ALPHA);
    // The back layer's alpha becomes 170 x 170 / 255, about 113. Were the destination alpha 1,
    // GL_ONE_MINUS_DST_ALPHA and GL_SRC_ALPHA_SATURATE would both be 0 for colour, and their cases
    // would show little.
    scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
    // Four different values, so a constant channel taken for another changes the result.
    const float constant[4] = {0.25f, 0.5f, 0.75f, 0.6f};
    std::memcpy(scene.front.blend.constant, constant, sizeof constant);
    for (int colourEquation = 0; colourEquation < blendEquationCount; ++colourEquation) {
        for (int alphaEquation = 0; alphaEquation < blendEquationCount; ++alphaEquation) {
            for (const FactorCase& f : cases) {
                TextureLayer& front = scene.front;
                front.blend.colourEquation = BlendEquations[colourEquation].equation;
                front.blend.alphaEquation = BlendEquations[alphaEquation].equation;
                // The colour factors are set as rows of the factor tables, whereas the equations
                // and alpha factors are set as GL enums; mixing the two would select another
                // factor.
                front.sourceFactor = sourceFactorRow(f.source);
                front.destinationFactor = destinationFactorRow(f.destination);
                front.blend.alphaLinked = f.linked;
                // A linked case leaves the alpha pair of an earlier unlinked case in place, so it
                // also checks that stale alpha factors have no effect while alpha is linked.
                if (!f.linked) {
                    front.blend.alphaSource = f.alphaSource;
                    front.blend.alphaDestination = f.alphaDestination;
                }
                PixelStages stages = inspect();
                SCOPED_TRACE(copiedText(describePixel(stages)));
                const LayerStage& layer = stages.layers[1];
                // If the front layer were not blended at this pixel, the comparisons below would
                // mean nothing, so the test stops here.
                ASSERT_EQ(layer.state, LayerAtPixel::Blended);
                Rgba cpu = blendResult(layer.blend, layer.source, layer.destination);
                // Both sides are compared as bytes, and one step of difference is allowed for
                // rounding.
                EXPECT_NEAR(toByte(cpu.r), toByte(layer.result.r), 1);
                EXPECT_NEAR(toByte(cpu.g), toByte(layer.result.g), 1);
                EXPECT_NEAR(toByte(cpu.b), toByte(layer.result.b), 1);
                EXPECT_NEAR(toByte(cpu.a), toByte(layer.result.a), 1);
            }
        }
    }
    // The fixture tells the equations apart: each gives another colour here.
    std::vector<int> reds;
    // The back layer's red is about 40 here (60 x 170 / 255) and the front's 220, with factors 1
    // and 165/255. Adding gives about 246 and reverse subtract clamps to 0; GL_MIN gives 40 and
    // GL_MAX 220, as those two ignore the factors.
    for (int e = 0; e < blendEquationCount; ++e) {
        scene.front.blend.colourEquation = BlendEquations[e].equation;
        scene.front.blend.alphaLinked = 1;
        scene.front.sourceFactor = sourceFactorRow(GL_ONE);
        scene.front.destinationFactor = destinationFactorRow(GL_ONE_MINUS_SRC_ALPHA);
        reds.push_back(toByte(inspect().layers[1].result.r));
    }
    // std::unique drops only equal neighbours, so the values are sorted first; if it then drops
    // none, all are different.
    std::sort(reds.begin(), reds.end());
    EXPECT_EQ(std::unique(reds.begin(), reds.end()), reds.end()) << "two equations give the same red";
}

// Applies each recipe to the front layer, draws, and compares the pixel with the recipe's formula
// worked on the file's colour and the measured destination.
TEST_F(BlendState, EachRecipeBlendsByItsFormula) {
    struct Formula {
        const char* recipe;
        // Works on one channel with values from 0 to 1 and may return a value outside that range;
        // the caller clamps it as the frame would.
        float (*channel)(float s, float d, float sa, float s1);  // s1: the second colour's channel
    };
    // Found by name in BlendRecipes, so the order here is free. "fix dark fringes" has the same
    // formula as straight alpha because s is the file's colour: its multiplication by alpha
    // happens when the texture is loaded, not in the blending.
    const Formula formulas[] = {
        {"straight alpha", [](float s, float d, float a, float) { return s * a + d * (1 - a); }},
        {"premultiplied alpha", [](float s, float d, float a, float) { return s + d * (1 - a); }},
        {"fix dark fringes", [](float s, float d, float a, float) { return s * a + d * (1 - a); }},
        {"additive", [](float s, float d, float, float) { return s + d; }},
        {"soft additive", [](float s, float d, float, float) { return s * (1 - d) + d; }},
        {"multiply", [](float s, float d, float, float) { return s * d; }},
        {"2 x multiply", [](float s, float d, float, float) { return 2 * s * d; }},
        {"screen", [](float s, float d, float, float) { return s + d - s * d; }},
        {"darken", [](float s, float d, float, float) { return std::min(s, d); }},
        {"lighten", [](float s, float d, float, float) { return std::max(s, d); }},
        {"subtract", [](float s, float d, float, float) { return d - s; }},
        {"opaque", [](float s, float, float, float) { return s; }},
        {"subpixel text", [](float s, float d, float, float s1) { return s * s1 + d * (1 - s1); }},
        {"tinted glass", [](float s, float d, float, float s1) { return s + d * s1; }},
    };
    const float second[4] = {0.3f, 0.8f, 0.5f, 0.6f};
    // A recipe added to the table without a formula here fails at this point instead of going
    // untested.
    ASSERT_EQ(sizeof formulas / sizeof formulas[0], std::size_t(blendRecipeCount));
    const Bytes fixtures[][2] = {{backColour, frontColour}, {{200, 40, 120, 255}, {90, 230, 160, 200}}};
    for (const auto& fixture : fixtures) {
        // resetScene sets the layers up again, so the textures of the former setup are released
        // before it.
        freeSceneTextures();
        resetScene(folder, fixture[0], fixture[1]);
        scene.front.visible = 0;
        drawScene(scene);
        // The destination is read from a frame without the front layer, so the formulas need to
        // know nothing of the background or of how the back layer blends.
        Bytes d = framePixel(inLayersX, inLayersY);  // what the front layer blends over
        scene.front.visible = 1;
        std::copy(second, second + 4, scene.front.secondColour);
        for (const Formula& f : formulas) {
            SCOPED_TRACE(f.recipe);
            int r = 0;
            while (std::strcmp(BlendRecipes[r].name, f.recipe) != 0) ++r;
            scene.front.blend.logicOp = LogicOps[7].operation;  // GL_XOR, which would hide the recipe: choosing it turns it off
            applyRecipe(scene.front, BlendRecipes[r]);
            EXPECT_EQ(currentRecipe(scene.front), r) << "the drawer would not show it as current";
            // One that premultiplies on load: the texture read again so, as the drawer does.
            auto readFront = [&](bool premultiplied) {
                // The file is written again and loaded into the texture name the layer already
                // has, so only the texels change and the layer needs no new name.
                std::string path = folder.write("front.tga", solidTga((unsigned char)fixture[1].r, (unsigned char)fixture[1].g,
                                                                     (unsigned char)fixture[1].b, fixture[1].a));
                loadTextureOrWarn(path.c_str(), scene.front.textureName, {premultiplied});
            };
            // applyRecipe changes the layer's state, not the texels already uploaded, so the test
            // reads the texture again itself.
            if (BlendRecipes[r].premultipliesTexture) readFront(true);
            drawScene(scene);
            Bytes got = framePixel(inLayersX, inLayersY);
            // Only the premultiplied flag tells this recipe from the one just before it in the
            // table, hence r - 1. The straight texture is then loaded again, so that the recipes
            // after it start from the file's own colour.
            if (BlendRecipes[r].premultipliesTexture) {
                scene.front.blend.premultipliedSource = false;
                EXPECT_EQ(currentRecipe(scene.front), r - 1) << "straight, the same factors are premultiplied alpha";
                readFront(false);
            }
            const Bytes& s = fixture[1];
            float a = s.a / 255.0f;
            const int sc[3] = {s.r, s.g, s.b}, dc[3] = {d.r, d.g, d.b}, gc[3] = {got.r, got.g, got.b};
            for (int c = 0; c < 3; ++c) {
                // Clamped like a stored colour: subtract gives d - s, which is below 0 wherever
                // the front is brighter and is then stored as 0.
                float want = std::min(1.0f, std::max(0.0f, f.channel(sc[c] / 255.0f, dc[c] / 255.0f, a, second[c])));
                EXPECT_NEAR(gc[c], std::lround(want * 255), 1) << "channel " << c;
            }
        }
    }
    scene.front.blend.logicOp = LogicOps[7].operation;  // a recipe's factors under a logic op are no recipe
    EXPECT_EQ(currentRecipe(scene.front), -1);
    // Row 0 means no logic op. With it back, the unlinked alpha alone must be what keeps the last
    // recipe from being recognised.
    scene.front.blend.logicOp = LogicOps[0].operation;
    scene.front.blend.alphaLinked = 0;  // alpha its own way: no recipe is that
    scene.front.blend.alphaSource = GL_ZERO;
    EXPECT_EQ(currentRecipe(scene.front), -1);
}

// Two live paths: the default state, and the same blending said with the
// separate calls. They must give the same frame, and only the second may make
// those calls.
TEST_F(BlendState, TheDefaultStateMakesPlainGlBlendFuncFramesAndCallsOnly) {
    furtherBlendCalls = 0;
    // The reference frame for the whole test: the separate calls, and later the restored state,
    // must reproduce it byte for byte.
    Frame plain = drawFrame();
    std::string defaultCopy;
    PixelStages stages = inspect();
    defaultCopy = copiedText(describePixel(stages));
    EXPECT_EQ(furtherBlendCalls, 0) << "a default frame called the separate blend functions";
    EXPECT_EQ(defaultCopy.find("glBlendEquationSeparate"), std::string::npos) << defaultCopy;
    EXPECT_EQ(defaultCopy.find("glBlendColor"), std::string::npos) << defaultCopy;

    // Alpha factors other than the colour's that come to the same for alpha:
    // 1 − the constant alpha, which is 0, for GL_ONE; 1 − the source colour's
    // alpha for 1 − the source alpha.
    scene.back.blend.alphaLinked = scene.front.blend.alphaLinked = false;
    scene.back.blend.alphaSource = GL_ONE_MINUS_CONSTANT_ALPHA;
    scene.back.blend.alphaDestination = GL_ONE;
    scene.front.blend.alphaSource = GL_SRC_ALPHA;
    scene.front.blend.alphaDestination = GL_ONE_MINUS_SRC_COLOR;
    Frame separate = drawFrame();
    // This gives the zero above its worth: a count of 0 would also come from wrappers the
    // program's calls never reach.
    EXPECT_GT(furtherBlendCalls, 0) << "the counting does not see the program's calls";
    EXPECT_EQ(separate.rgba, plain.rgba) << "the same blending said separately gives another frame";

    // Back to the default: the equations are plain again for what draws next.
    for (TextureLayer* layer : {&scene.back, &scene.front}) layer->blend.alphaLinked = 1;
    scene.front.blend.colourEquation = BlendEquations[4].equation;  // GL_MAX for one frame
    drawFrame();
    GLint equation = 0;
    // The blend equation is context state that outlives the frame, so it has to be put back after
    // the layer is drawn.
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
    EXPECT_EQ(equation, GL_FUNC_ADD) << "the overlays would blend by GL_MAX";
    scene.front.blend.colourEquation = BlendEquations[0].equation;
    // The alpha factors set above are still in the layer, but with alpha linked they must make no
    // difference, and the frame is the first one again.
    EXPECT_EQ(drawFrame().rgba, plain.rgba);
}

// The grid varies only the front layer's colour factors, columns for the source and rows for the
// destination. Each cell's middle pixel is compared with the normal view drawn with that pair, so
// equations, alpha factors and constant must carry over into the cells.
TEST_F(BlendState, AGridCellKeepsTheLayersEquationsAlphaAndConstant) {
    TextureLayer& front = scene.front;
    front.blend.colourEquation = BlendEquations[4].equation;  // GL_MAX
    front.blend.alphaEquation = BlendEquations[2].equation;   // GL_FUNC_REVERSE_SUBTRACT
    front.blend.alphaLinked = 0;
    front.blend.alphaSource = GL_CONSTANT_ALPHA;
    front.blend.alphaDestination = GL_ONE;
    front.blend.constant[3] = 0.3f;
    showPairGrid(scene, 1);
    Frame grid = drawFrame();
    // The grid is turned off once its frame is kept, because the expected pixels below come from
    // the normal view.
    showPairGrid(scene, noGrid);
    int cx, cy;
    pairCentre(700, 600, &cx, &cy);
    SceneRect area = sceneRect(700, 600);
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            CellRect cell = gridCell(column, row, area);
            const unsigned char* shown = grid.at(cell.x + cell.width / 2, cell.y + cell.height / 2);
            Bytes normal = normalViewAt(front, column, row, cx, cy);
            SCOPED_TRACE(std::string(SourceBlendFactors[column].label) + ", " + DestinationBlendFactors[row].label);
            EXPECT_NEAR(shown[0], normal.r, 2);
            EXPECT_NEAR(shown[1], normal.g, 2);
            EXPECT_NEAR(shown[2], normal.b, 2);
            EXPECT_NEAR(shown[3], normal.a, 2);
        }
    }
}

// A logic op replaces blending: the front layer's stored bytes against the
// back layer's, bit by bit, whatever the factors; the fixture's red bits meet
// in all four ways (220 = 11011100 over 60 = 00111100), so the sixteen
// operations give sixteen reds.
TEST_F(BlendState, EveryLogicOpGivesItsBitwiseResultOverAnyFactors) {
    struct Operation {
        GLenum operation;
        // Works on whole unsigned values, so an inversion also sets bits above the low eight. The
        // comparison masks with 0xFF: ~220 becomes 35.
        unsigned (*bits)(unsigned s, unsigned d);
    };
    // For the fixture's reds, 220 over 60, GL_AND gives 28, GL_XOR 224, GL_AND_INVERTED 32 and
    // GL_NOR 3.
    const Operation operations[] = {
        {GL_CLEAR, [](unsigned, unsigned) { return 0u; }},
        {GL_AND, [](unsigned s, unsigned d) { return s & d; }},
        {GL_AND_REVERSE, [](unsigned s, unsigned d) { return s & ~d; }},
        {GL_COPY, [](unsigned s, unsigned) { return s; }},
        {GL_AND_INVERTED, [](unsigned s, unsigned d) { return ~s & d; }},
        {GL_NOOP, [](unsigned, unsigned d) { return d; }},
        {GL_XOR, [](unsigned s, unsigned d) { return s ^ d; }},
        {GL_OR, [](unsigned s, unsigned d) { return s | d; }},
        {GL_NOR, [](unsigned s, unsigned d) { return ~(s | d); }},
        {GL_EQUIV, [](unsigned s, unsigned d) { return ~(s ^ d); }},
        {GL_INVERT, [](unsigned, unsigned d) { return ~d; }},
        {GL_OR_REVERSE, [](unsigned s, unsigned d) { return s | ~d; }},
        {GL_COPY_INVERTED, [](unsigned s, unsigned) { return ~s; }},
        {GL_OR_INVERTED, [](unsigned s, unsigned d) { return ~s | d; }},
        {GL_NAND, [](unsigned s, unsigned d) { return ~(s & d); }},
        {GL_SET, [](unsigned, unsigned) { return ~0u; }},
    };
    // One less than the rows of LogicOps, since its row 0 is the choice of no logic op; for the
    // same reason the search below starts at 1.
    ASSERT_EQ(sizeof operations / sizeof operations[0], std::size_t(logicOpRowCount - 1));
    // The back layer's texel stored as it is; the front over it with factors
    // that would blend, and the constant in use.
    scene.back.sourceFactor = sourceFactorRow(GL_ONE);
    // GL_ONE and GL_ZERO store the back texel unchanged, so backColour itself can stand as the
    // destination in the bitwise results.
    scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
    // If the factors still counted, the constant 0.5 would halve the front's red from 220 to 110
    // and the bits would no longer match.
    scene.front.sourceFactor = sourceFactorRow(GL_CONSTANT_COLOR);
    scene.front.blend.constant[0] = 0.5f;
    GLint alphaBits = 0;
    // A frame without alpha bits cannot hand back the alpha that was drawn, so the fourth channel
    // is compared only where it is stored.
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    const Bytes s = frontColour, d = backColour;
    const unsigned sc[4] = {unsigned(s.r), unsigned(s.g), unsigned(s.b), unsigned(s.a)};
    const unsigned dc[4] = {unsigned(d.r), unsigned(d.g), unsigned(d.b), unsigned(d.a)};
    std::vector<int> reds;
    for (const Operation& op : operations) {
        int row = 1;
        while (LogicOps[row].operation != op.operation) ++row;
        SCOPED_TRACE(LogicOps[row].label);
        scene.front.blend.logicOp = LogicOps[row].operation;
        drawScene(scene);
        Bytes got = framePixel(inLayersX, inLayersY);
        const int gc[4] = {got.r, got.g, got.b, got.a};
        for (int c = 0; c < (alphaBits > 0 ? 4 : 3); ++c)
            EXPECT_EQ(gc[c], int(op.bits(sc[c], dc[c]) & 0xFFu)) << "channel " << c;
        EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP)) << "the overlays would be drawn through the logic op";
        // The inspector's arithmetic is the GPU's, to the bit, and names the operation.
        PixelStages stages = inspect();
        // layerResult is used here rather than blendResult because it has to cover the logic op.
        // No tolerance is given: bitwise results have no rounding.
        Rgba cpu = layerResult(stages.layers[1].blend, stages.layers[1].source, stages.layers[1].destination);
        EXPECT_EQ(toByte(cpu.r), gc[0]);
        EXPECT_EQ(toByte(cpu.g), gc[1]);
        EXPECT_EQ(toByte(cpu.b), gc[2]);
        std::string copied = copiedText(describePixel(stages));
        EXPECT_NE(copied.find(std::string("glLogicOp(") + LogicOps[row].label + ");"), std::string::npos) << copied;
        reds.push_back(got.r);
    }
    std::sort(reds.begin(), reds.end());
    EXPECT_EQ(std::unique(reds.begin(), reds.end()), reds.end()) << "two operations give the same red";
}

// A channel the layer does not write keeps what the frame held there, to the
// byte; the others are blended as ever; and the overlays write every channel.
TEST_F(BlendState, AMaskedChannelKeepsTheDestinationExactly) {
    // Masks are in the order red, green, blue, alpha. Each channel is written alone once, then
    // none, then all but alpha.
    const struct {
        const char* name;
        int mask[4];
    } masks[] = {{"R", {1, 0, 0, 0}}, {"G", {0, 1, 0, 0}}, {"B", {0, 0, 1, 0}},
                 {"A", {0, 0, 0, 1}}, {"none", {0, 0, 0, 0}}, {"RGB", {1, 1, 1, 0}}};
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    scene.front.visible = 0;
    drawScene(scene);
    // The frame without the front layer gives the bytes an unwritten channel must keep, and the
    // full blend below gives those a written channel must take.
    Bytes d = framePixel(inLayersX, inLayersY);
    scene.front.visible = 1;
    drawScene(scene);
    Bytes blended = framePixel(inLayersX, inLayersY);
    // If both frames had the same red, a kept red and a written one could not be told apart.
    ASSERT_NE(blended.r, d.r) << "the fixture's front layer changes nothing";
    const int dc[4] = {d.r, d.g, d.b, d.a}, bc[4] = {blended.r, blended.g, blended.b, blended.a};
    for (const auto& m : masks) {
        SCOPED_TRACE(m.name);
        std::copy(m.mask, m.mask + 4, scene.front.blend.writeMask);
        drawScene(scene);
        Bytes got = framePixel(inLayersX, inLayersY);
        const int gc[4] = {got.r, got.g, got.b, got.a};
        for (int c = 0; c < (alphaBits > 0 ? 4 : 3); ++c)
            EXPECT_EQ(gc[c], m.mask[c] ? bc[c] : dc[c]) << "channel " << c;
        GLboolean mask[4];
        // The colour mask stays set until changed and applies to glClear as well, so one left
        // behind would spoil the next frame as well as the overlays.
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]) << "the overlays would be masked too";
        PixelStages stages = inspect();
        // layerResult has to apply the write mask too, giving the destination's value for a
        // channel that is not written. Alpha is left out of this comparison.
        Rgba cpu = layerResult(stages.layers[1].blend, stages.layers[1].source, stages.layers[1].destination);
        const int cpuBytes[4] = {toByte(cpu.r), toByte(cpu.g), toByte(cpu.b), toByte(cpu.a)};
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(cpuBytes[c], gc[c], 1) << "channel " << c;
        std::string copied = copiedText(describePixel(stages));
        EXPECT_NE(copied.find("glColorMask("), std::string::npos) << copied;
    }
}

// Reads level 0 of a texture that must be 2 x 2, since the buffer is sized for that. Anything but
// 4 bytes per pixel is read as RGB. The texture stays bound and the pack alignment stays 1
// afterwards.
std::vector<unsigned char> textureBytes(GLuint name, int bytesPerPixel) {
    std::vector<unsigned char> bytes(2 * 2 * std::size_t(bytesPerPixel));
    glBindTexture(GL_TEXTURE_2D, name);
    // At three bytes per pixel a row takes 6 bytes. The default alignment of 4 would start the
    // second row at byte 8 and write up to byte 14 of a 12-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, bytesPerPixel == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

// The blend state is one value: each of its fields changed alone changes the
// render key, and the pictures kept under that key (the grid's cells, the
// inspector's readout) are made again, not shown as they were.
TEST_F(BlendState, EachFieldOfTheBlendStateChangedAloneIsSeenByTheKeyTheGridAndTheReadout) {
    struct FieldCase {
        const char* field;
        // Changes one field to a value other than the one in start; a change to the same value
        // would leave the key equal and fail the case.
        void (*change)(TextureLayer&);
    };
    const FieldCase cases[] = {
        {"colour source", [](TextureLayer& l) { l.sourceFactor = sourceFactorRow(GL_ONE); }},
        {"colour destination", [](TextureLayer& l) { l.destinationFactor = destinationFactorRow(GL_ONE); }},
        {"alpha source", [](TextureLayer& l) { l.blend.alphaSource = GL_ZERO; }},
        {"alpha destination", [](TextureLayer& l) { l.blend.alphaDestination = GL_ONE; }},
        {"colour equation", [](TextureLayer& l) { l.blend.colourEquation = BlendEquations[4].equation; }},
        {"alpha equation", [](TextureLayer& l) { l.blend.alphaEquation = BlendEquations[3].equation; }},
        {"alpha linked", [](TextureLayer& l) { l.blend.alphaLinked = 1; }},
        {"constant red", [](TextureLayer& l) { l.blend.constant[0] = 0.5f; }},
        {"constant green", [](TextureLayer& l) { l.blend.constant[1] = 0.5f; }},
        {"constant blue", [](TextureLayer& l) { l.blend.constant[2] = 0.5f; }},
        {"constant alpha", [](TextureLayer& l) { l.blend.constant[3] = 0.5f; }},
        {"logic op", [](TextureLayer& l) { l.blend.logicOp = LogicOps[7].operation; }},
        {"red written", [](TextureLayer& l) { l.blend.writeMask[0] = false; }},
        {"green written", [](TextureLayer& l) { l.blend.writeMask[1] = false; }},
        {"blue written", [](TextureLayer& l) { l.blend.writeMask[2] = false; }},
        {"alpha written", [](TextureLayer& l) { l.blend.writeMask[3] = false; }},
    };
    // The cases above name table rows by number, so these checks stop the test if the tables are
    // reordered.
    ASSERT_EQ(LogicOps[7].operation, GLenum(GL_XOR));
    ASSERT_EQ(BlendEquations[4].equation, GLenum(GL_MAX));
    ASSERT_EQ(BlendEquations[3].equation, GLenum(GL_MIN));
    // The layer as it started, but with a constant factor and alpha unlinked
    // taking the colour's pair: every field then shows.
    static TextureLayer start;
    // start is static so that base, which captures nothing, can use it, and is therefore assigned
    // here on each run.
    start = scene.front;
    start.sourceFactor = sourceFactorRow(GL_CONSTANT_COLOR);
    start.blend.alphaLinked = 0;
    // Taken after the colour source is set, so alpha gets GL_CONSTANT_COLOR too. On the alpha
    // channel that factor is the constant's alpha, which makes constant[3] count.
    start.blend.alphaSource = start.blend.colourSource;
    start.blend.alphaDestination = start.blend.colourDestination;
    auto base = [] { scene.front = start; };
    // Shows the grid for one frame only, so the readout taken after it comes from the normal view.
    auto gridFrame = [] {
        showPairGrid(scene, 1);
        Frame frame = drawFrame();
        showPairGrid(scene, noGrid);
        return frame.rgba;
    };
    auto readout = [] {
        // The pointer's y runs from the top and GL's from the bottom: 600 - 1 - 290 = 309 is the
        // row of the sampled pixel.
        pointerTo(inLayersX, 600 - 1 - inLayersY);
        drawFrame();
        // Emptied first, so that a key press that copies nothing gives an empty string and not the
        // text of the former call.
        scriptedDialogs.clipboard.clear();
        pressKey('c');
        return scriptedDialogs.clipboard;
    };
    base();
    // Size and texture generation are passed the same way for each key, so the layer's changed
    // field is what should make the keys differ.
    const RenderKey before = renderKeyOf(scene, 700, 600, textureGeneration());
    const std::vector<unsigned char> gridBefore = gridFrame();
    const std::string readoutBefore = readout();
    ASSERT_FALSE(readoutBefore.empty()) << "c copied no readout";
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        base();
        c.change(scene.front);
        EXPECT_NE(renderKeyOf(scene, 700, 600, textureGeneration()), before);
        EXPECT_NE(gridFrame(), gridBefore) << "the grid showed its kept cells";
        EXPECT_NE(readout(), readoutBefore) << "the readout was the kept one";
        // The kept pictures must be those of the base state before the next change. A picture
        // wrongly reused then equals gridBefore or readoutBefore and is caught; one left from this
        // case would differ from them and hide the mistake.
        base();
        gridFrame();  // kept again under the base key
        readout();
    }
}

// One texture name takes three loads: a file with alpha premultiplied, the same file straight, and
// a file without alpha. A reload through the panel then has to keep the layer's choice.
TEST_F(BlendState, APremultipliedUploadIsTheFilesColourTimesAlphaRounded) {
    // BGRA in the file, four texels: alpha 0, 1, 128, 255 and colours that round.
    const std::vector<unsigned char> bgra = {10, 20, 30, 0, 255, 128, 3, 1, 201, 77, 130, 128, 9, 8, 7, 255};
    TgaFields f;
    f.depth = 32;
    std::string path = folder.write("alpha.tga", tgaFile(f, bgra));
    GLuint name = 0;
    glGenTextures(1, &name);
    std::string reason;
    ASSERT_EQ(loadTgaTexture(path.c_str(), name, &reason, true), Loaded);
    std::vector<unsigned char> got = textureBytes(name, 4);
    for (int t = 0; t < 4; ++t) {
        const unsigned char* file = &bgra[4 * t];
        unsigned char alpha = file[3];
        // The file stores blue first and the texture is read back red first. Rounding shows in the
        // second texel: green 128 at alpha 1 is 0.502 and becomes 1, where cutting off would give
        // 0.
        const unsigned char rgb[3] = {file[2], file[1], file[0]};
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(got[4 * t + c], std::lround(rgb[c] * alpha / 255.0)) << "texel " << t << " channel " << c;
        EXPECT_EQ(got[4 * t + 3], alpha);
    }
    ASSERT_EQ(loadTgaTexture(path.c_str(), name, &reason, false), Loaded);
    got = textureBytes(name, 4);
    // Red is at offset 2 in the file's texel and at 0 in the one read back.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(got[4 * t], bgra[4 * t + 2]) << "unticked: the file's own bytes";

    // Premultiplying is asked for here too, but three bytes per texel hold no alpha to multiply
    // by, so the colours must arrive as they are.
    f.depth = 24;
    const std::vector<unsigned char> bgr = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    std::string opaque = folder.write("opaque.tga", tgaFile(f, bgr));
    ASSERT_EQ(loadTgaTexture(opaque.c_str(), name, &reason, true), Loaded);
    got = textureBytes(name, 3);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(got[3 * t], bgr[3 * t + 2]) << "a file without alpha is unchanged";
    glDeleteTextures(1, &name);

    // A reload keeps the choice: the layer's texture read again, premultiplied.
    scriptedDialogs = ScriptedDialogs();
    // The reload takes its files from the scene's paths, so both layers are given files that
    // exist; a layer that failed to load could raise a box and spoil the check below.
    std::strcpy(scene.textureFolder, folder.path().c_str());
    std::strcpy(scene.front.texturePath, path.c_str());
    std::strcpy(scene.back.texturePath, opaque.c_str());
    scene.front.blend.premultipliedSource = true;
    onPanelControl(ReloadButton);
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
    got = textureBytes(scene.front.textureName, 4);
    // The third texel's red: 130 x 128 / 255 is 65.25, so 65 is expected, while a straight upload
    // would leave 130.
    EXPECT_EQ(got[4 * 2], std::lround(130 * 128 / 255.0)) << "the reload forgot the premultiplied upload";
}

}  // namespace
