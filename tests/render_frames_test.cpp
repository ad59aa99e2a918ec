// Frames rendered in the real 700 × 600 render window and read back from its back
// buffer, against colours worked out from the blend equation. The layers cover
// window pixels 222..478 across and 262..518 up; the red sphere sits inside the
// layers around (350, 416), the green one reaches out of them around (530, 460).
#include "program_composition.h"
#include "blend_model.h"
#include "gl_window.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "sphere_mesh.h"
#include "startup.h"
#include "temp_folder.h"
#include "tga_bytes.h"
#include "tga_texture.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Window pixels counted from the bottom left, the way glReadPixels takes them, so no row is
// flipped on the way to a read.
struct Point {
    int x, y;
};
// 28 pixels in from the layers' left and bottom edges (250 - 222, 290 - 262), so the layers are
// read here with no sphere behind them.
const Point inLayersOnly = {250, 290};
const Point inLayersOverRedSphere = {350, 416};
const Point inGreenSphereOnly = {530, 460};

// Row by row as the lists offer them; equal rows are not equal factors.
const GLenum sourceRows[9] = {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                              GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                              GL_SRC_ALPHA_SATURATE};
// The scene stores row numbers, not GL constants, and the same number can mean different factors
// in the two lists: row 2 is GL_DST_COLOR as a source but GL_SRC_COLOR as a destination, while row
// 6 is GL_DST_ALPHA in both.
const GLenum destinationRows[8] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};

Rgba fromBytes(int r, int g, int b, int a) { return {r / 255.0, g / 255.0, b / 255.0, a / 255.0}; }

class RenderFrames : public ::testing::Test {
protected:
    // The scene is copied before the window opens, so the copy holds the starting values. The GL
    // state and the explicit reshape need the window's context and come after it; the reshape
    // fixes the 700 × 600 size that the pixel places above depend on.
    static void SetUpTestSuite() {
        defaults = new SceneState(scene);
        holdGlDriver();
        openRenderWindow();
        ownRenderWindow(programContext(), nullptr, 0, nullptr);
        setFixedGlState();
        glutMainLoopEvent();
        onReshape(700, 600);
    }

    // Each test starts from the default scene. The copy predates the window, so the window's id is
    // carried over the assignment; without that the scene would lose it. Both textures are made
    // anew.
    void SetUp() override {
        int window = scene.renderWindow;
        scene = *defaults;
        scene.renderWindow = window;
        scene.back.textureName = solidTexture(backColour, 24);
        scene.front.textureName = solidTexture(frontColour, 32);
    }

    // Deletes whatever names the scene holds at the end. A test that puts in another texture
    // therefore has to delete the old one first, or its name is lost.
    void TearDown() override {
        glDeleteTextures(1, &scene.back.textureName);
        glDeleteTextures(1, &scene.front.textureName);
    }

    // A 2 × 2 texture of one colour; a 24-bit one has alpha 1.
    GLuint solidTexture(const Rgba& c, int depth) {
        // All four texels are equal, so the sampled colour is the same wherever in the layer a
        // pixel falls and however the texture is filtered.
        TgaFields fields;
        fields.depth = std::uint8_t(depth);
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 4; ++i) {
            // TGA stores a pixel as blue, green, red and then, at 32 bits, alpha.
            pixels.insert(pixels.end(), {byteOf(c.b), byteOf(c.g), byteOf(c.r)});
            if (depth == 32) pixels.push_back(byteOf(c.a));
        }
        return textureFrom(fields, pixels);
    }

    // Goes through a real file and the program's own loader. The file name is reused, so each call
    // overwrites the last image. The check is an EXPECT because gtest's ASSERT cannot be used in a
    // function that returns a value.
    GLuint textureFrom(const TgaFields& fields, const std::vector<unsigned char>& pixels) {
        GLuint name = 0;
        glGenTextures(1, &name);
        std::string path = folder.write("t.tga", tgaFile(fields, pixels));
        EXPECT_EQ(loadTgaTexture(path.c_str(), name), Loaded);
        return name;
    }

    // Rounds instead of truncating: 102 / 255 * 255 may land just under 102, and a plain cast
    // would then give 101. Expects v within 0..1.
    static unsigned char byteOf(double v) { return static_cast<unsigned char>(std::lround(v * 255)); }

    // Reads without drawing, so several points can be taken from the one frame that renderAndRead
    // drew last.
    static Rgba pixelAt(Point p) {
        unsigned char bytes[4];
        glReadBuffer(GL_BACK);
        glReadPixels(p.x, p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
        return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    static Rgba renderAndRead(Point p) {
        drawScene(scene);
        return pixelAt(p);
    }

    // Every row pair of the two lists on `layer`, whose texture is `source`, drawn
    // over a frame that holds `destination` where the layers are.
    static void expectEveryFactorPair(TextureLayer& layer, const Rgba& source, const Rgba& destination) {
        // 9 × 8 = 72 frames, each drawn afresh so that no result becomes the next pair's
        // destination. The layer is left on the last pair, rows 8 and 7.
        for (int s = 0; s < 9; ++s) {
            for (int d = 0; d < 8; ++d) {
                layer.sourceFactor = s;
                layer.destinationFactor = d;
                // The model gets the GL constant while the scene gets the row number, so a program
                // list in another order shows up as a wrong colour.
                Rgba expected = blendOver(sourceRows[s], destinationRows[d], source, destination);
                Rgba actual = renderAndRead(inLayersOnly);
                EXPECT_TRUE(nearlyEqual(actual, expected))
                    << "rows " << s << ", " << d << ": " << actual << " expected " << expected;
            }
        }
    }

    static SceneState* defaults;
    TempFolder folder;
    const Rgba backColour = fromBytes(51, 102, 153, 255);
    const Rgba frontColour = fromBytes(255, 128, 0, 64);
    // What the default background leaves under the layers where there is no sphere.
    const Rgba black = {0, 0, 0, 1};
};

SceneState* RenderFrames::defaults = nullptr;

TEST_F(RenderFrames, TheWindowHasDestinationAlpha) {
    // With no alpha bits GL reads destination alpha as 1, and the factor tests below could not
    // tell GL_DST_ALPHA from GL_ONE.
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    EXPECT_GE(alphaBits, 8);
}

TEST_F(RenderFrames, ReshapeToNoHeightKeepsAFiniteProjection) {
    for (int width : {700, 0}) {  // 0 × 0 would make the aspect ratio 0 / 0
        onReshape(width, 0);
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        for (GLfloat element : projection) EXPECT_TRUE(std::isfinite(element)) << width << " x 0";
    }
    // The tests share one window, so its size has to be put back. With the default colours red is
    // then about 0.25 + 0.2 * 0.75 = 0.40, well over the 0.1 asked for.
    onReshape(700, 600);
    drawScene(scene);
    EXPECT_GT(pixelAt(inLayersOnly).r, 0.1) << "the scene is back after the window regains its height";
}

TEST_F(RenderFrames, DefaultFrameBlendsBackAdditivelyAndFrontByItsAlpha) {
    // By numbers: the back layer leaves (0.2, 0.4, 0.6), and the front at alpha 64 / 255 brings
    // that to about (0.40, 0.43, 0.45).
    Rgba afterBack = blendOver(GL_ONE, GL_ONE, backColour, black);
    Rgba expected = blendOver(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, frontColour, afterBack);
    Rgba actual = renderAndRead(inLayersOnly);
    EXPECT_TRUE(nearlyEqual(actual, expected)) << actual << " expected " << expected;

    // Over a sphere the layers blend with the lit sphere that the frame holds.
    scene.back.visible = scene.front.visible = 0;
    // The lit colour is not worked out but read with both layers hidden, then used as the
    // destination for the model.
    Rgba sphere = renderAndRead(inLayersOverRedSphere);
    EXPECT_GT(sphere.r, 0.3) << "no red sphere behind the layers";
    Rgba green = pixelAt(inGreenSphereOnly);
    EXPECT_GT(green.g, 0.3) << "no green sphere";
    scene.back.visible = scene.front.visible = 1;
    expected = blendOver(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, frontColour,
                         blendOver(GL_ONE, GL_ONE, backColour, sphere));
    actual = renderAndRead(inLayersOverRedSphere);
    EXPECT_TRUE(nearlyEqual(actual, expected)) << actual << " expected " << expected;
    EXPECT_TRUE(nearlyEqual(pixelAt(inGreenSphereOnly), green)) << "the layers reach over the green sphere";
}

TEST_F(RenderFrames, BackLayerBlendsWithEveryFactorPairOverTheBackground) {
    scene.renderBackground = 0;
    scene.front.visible = 0;
    // 0.2, 0.6 and 0.8 are exactly 51, 153 and 204 of 255, so an 8-bit frame holds the destination
    // without rounding. Its alpha is 1, which makes GL_DST_ALPHA equal to GL_ONE here; the next
    // test uses another alpha.
    scene.backgroundColor[0] = 0.2f;
    scene.backgroundColor[1] = 0.6f;
    scene.backgroundColor[2] = 0.8f;
    glDeleteTextures(1, &scene.back.textureName);
    const Rgba back = fromBytes(200, 100, 30, 153);
    scene.back.textureName = solidTexture(back, 32);
    const Rgba background = {0.2, 0.6, 0.8, 1.0};
    expectEveryFactorPair(scene.back, back, background);
}

// The back layer (GL_ONE, GL_ZERO) leaves its own alpha of 0.25 in the frame, so
// the destination-alpha factors of the front layer have something to act on.
TEST_F(RenderFrames, FrontLayerBlendsWithEveryFactorPairOverTheBackLayer) {
    scene.renderBackground = 0;
    scene.back.sourceFactor = 1;
    scene.back.destinationFactor = 0;
    glDeleteTextures(1, &scene.back.textureName);
    glDeleteTextures(1, &scene.front.textureName);
    const Rgba back = fromBytes(40, 160, 220, 64);
    const Rgba front = fromBytes(230, 90, 120, 179);
    scene.back.textureName = solidTexture(back, 32);
    scene.front.textureName = solidTexture(front, 32);
    expectEveryFactorPair(scene.front, front, back);
    // The loop ended on rows 8 and 7, so both factors are set again. Red should be 0.90 * 0.25 =
    // 0.23 by destination alpha and 0.90 by GL_ONE, a gap of about 0.68.
    scene.front.destinationFactor = 0;
    scene.front.sourceFactor = 6;  // GL_DST_ALPHA
    Rgba byDestinationAlpha = renderAndRead(inLayersOnly);
    scene.front.sourceFactor = 1;  // GL_ONE
    Rgba byOne = renderAndRead(inLayersOnly);
    EXPECT_GT(byOne.r - byDestinationAlpha.r, 0.5) << "GL_DST_ALPHA acts as GL_ONE";
}

TEST_F(RenderFrames, WithoutBackgroundNoSphereIsDrawnAndTheStateStays) {
    scene.back.visible = scene.front.visible = 0;
    scene.backgroundColor[2] = 1.0f;
    const Rgba blue = {0, 0, 1, 1};
    for (int renderBackground : {1, 0}) {
        SCOPED_TRACE("renderBackground " + std::to_string(renderBackground));
        scene.renderBackground = renderBackground;
        Rgba sphere = renderAndRead(inLayersOverRedSphere);
        // Works both ways: with the background on, the pixel must not be the clear colour, and
        // with it off it must be.
        EXPECT_EQ(nearlyEqual(sphere, blue), renderBackground == 0) << sphere;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

TEST_F(RenderFrames, HiddenLayersLeaveTheOtherBlendedWithTheFrame) {
    scene.renderBackground = 0;
    scene.back.visible = 0;
    Rgba expected = blendOver(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, frontColour, black);
    Rgba actual = renderAndRead(inLayersOnly);
    EXPECT_TRUE(nearlyEqual(actual, expected)) << actual << " expected " << expected;
    scene.front.visible = 0;
    actual = renderAndRead(inLayersOnly);
    EXPECT_TRUE(nearlyEqual(actual, black)) << actual;
}

TEST_F(RenderFrames, FirstStoredRowLiesAlongTheLayersBottomEdge) {
    scene.renderBackground = 0;
    scene.front.visible = 0;
    // GL_ZERO as destination makes the layer replace the frame, so the texel colours are read back
    // unmixed.
    scene.back.destinationFactor = 0;
    glDeleteTextures(1, &scene.back.textureName);
    TgaFields fields;  // 2 × 2, 24 bits, bottom-left origin
    // Blue, green, red order: the first two pixels are red, the next two blue.
    scene.back.textureName = textureFrom(fields, {0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0});
    // The layers are 256 pixels high from 262 up, so 326 and 454 lie at a quarter and three
    // quarters: the centres of the two texel rows, where even linear filtering mixes in nothing of
    // the other row.
    Rgba quarterUp = renderAndRead({250, 326});
    Rgba threeQuartersUp = pixelAt({250, 454});
    EXPECT_TRUE(nearlyEqual(quarterUp, {1, 0, 0, 1})) << quarterUp;
    EXPECT_TRUE(nearlyEqual(threeQuartersUp, {0, 0, 1, 1})) << threeQuartersUp;
}

TEST_F(RenderFrames, TurnedToShowItsBackThePairHidesTheFrontLayer) {
    scene.renderBackground = 0;
    scene.back.destinationFactor = 0;
    // Both layers now replace what is under them, so the pixel holds one layer's colour alone and
    // tells which is in front.
    scene.front.sourceFactor = 1;
    scene.front.destinationFactor = 0;
    const Rgba opaqueBack = {backColour.r, backColour.g, backColour.b, 1};
    Rgba facing = renderAndRead(inLayersOnly);
    EXPECT_TRUE(nearlyEqual(facing, frontColour)) << facing;
    // Negates x and z. Being diagonal, it reads the same by rows or by columns. The layers are
    // centred on x = 350, so the point stays inside them after the turn.
    const float halfTurnAboutY[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    std::copy(halfTurnAboutY, halfTurnAboutY + 16, scene.rotation);
    Rgba turned = renderAndRead(inLayersOnly);
    EXPECT_TRUE(nearlyEqual(turned, opaqueBack)) << turned;
}

TEST_F(RenderFrames, TranslationMovesTheLayersButNotTheSpheres) {
    scene.front.visible = 0;
    scene.back.destinationFactor = 0;
    Rgba green = renderAndRead(inGreenSphereOnly);
    scene.translation[0] = -30.0f;  // the layers move wholly to the left
    Rgba sphereAgain = renderAndRead(inGreenSphereOnly);
    Rgba vacated = pixelAt(inLayersOnly);
    EXPECT_TRUE(nearlyEqual(sphereAgain, green));
    EXPECT_TRUE(nearlyEqual(vacated, black)) << vacated;
    // x = 80, left of the 222 where the layers began, so the colour can only come from the moved
    // layer.
    Rgba moved = pixelAt({inLayersOnly.x - 170, inLayersOnly.y});
    EXPECT_TRUE(nearlyEqual(moved, {backColour.r, backColour.g, backColour.b, 1})) << moved;
}

}  // namespace

// The spheres come from the renderer's own mesh: at the scene's two sizes and
// at a few others, lit as the scene lights them, every pixel equals
// freeglut's glutSolidSphere of the same slices and stacks.
TEST_F(RenderFrames, TheSpheresAreFreeglutsToTheBit) {
    struct Sphere {
        float radius;
        int slices, stacks;
    };
    // Beyond the scene's sizes: odd slice counts, and 2 stacks, which leave a single ring of
    // vertices between the poles.
    const Sphere spheres[] = {{10, 20, 20}, {20, 20, 20}, {15, 7, 3}, {18, 33, 2}};
    // Clear, transform, light and colour are the same for both calls, so a difference can come
    // only from the mesh. The matrix calls expect the modelview matrix to be current.
    auto frame = [](const Sphere& s, bool reference) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, 7.0f, -60.0f);
        glRotatef(25.0f, 1.0f, 0.3f, 0.0f);
        glEnable(GL_LIGHTING);
        glColor3f(0.9f, 0.1f, 0.2f);
        if (reference)
            glutSolidSphere(s.radius, s.slices, s.stacks);
        else
            drawSolidSphere(s.radius, s.slices, s.stacks);
        glDisable(GL_LIGHTING);
        // A row is 2800 bytes, a multiple of 4, so GL's default pack alignment adds no padding.
        std::vector<unsigned char> pixels(700 * 600 * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 700, 600, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    for (const Sphere& s : spheres) {
        SCOPED_TRACE(testing::Message() << s.radius << " " << s.slices << " x " << s.stacks);
        std::vector<unsigned char> reference = frame(s, true), own = frame(s, false);
        std::size_t lit = 0, differing = 0;
        // Steps by whole pixels. A pixel counts as lit by its red byte, which the clear leaves at
        // 0; the comparison takes all four bytes.
        for (std::size_t i = 0; i < own.size(); i += 4) {
            lit += reference[i] != 0;
            differing += std::memcmp(&reference[i], &own[i], 4) != 0;
        }
        // Two empty frames would also be equal, so the reference must first show a sphere.
        EXPECT_GT(lit, 1000u) << "the sphere is not in the frame";
        EXPECT_EQ(differing, 0u);
    }
}
