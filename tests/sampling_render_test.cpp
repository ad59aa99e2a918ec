// What reaches the blend, on a real GL context: the front layer alone over
// black, its texture a small fixture, drawn through the program's frame with
// each sampling setting, and the pixels read back. Nearest magnification
// shows texels whole; a repeating wrap pulls the opposite edge in; mipmaps
// average a minified checker; mipmaps of straight alpha mix a transparent
// texel's loud colour into the edge, which premultiplication and edge bleed
// keep out; levels built before a reload are never sampled after it; the
// scale sizes the layer about its centre.
#include "layer_textures.h"
#include "render_harness.h"
#include "scene_window.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"
#include "texture_loading.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

class SamplingRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }

    void SetUp() override {
        resetScene(folder, {0, 0, 0, 255}, {255, 255, 255, 255});
        pointerOut();
        scene.back.visible = 0;
        scene.renderBackground = 0;
    }
    void TearDown() override { freeSceneTextures(); }

    // The front layer's texture, read as its settings say.
    void frontTexture(const std::vector<unsigned char>& tga) {
        std::string path = folder.write("front.tga", tga);
        std::snprintf(scene.front.texturePath, pathBufferSize, "%s", path.c_str());
        loadTextureOrWarn(path.c_str(), scene.front.textureName, textureTreatmentOf(scene.front));
    }

    // A row of the frame through the layer's centre, from a quarter of its
    // side left of it to a quarter right, as RGB.
    std::vector<TgaTexel> centreRow(int halfWidth) {
        int cx = 0, cy = 0;
        pairCentre(700, 600, &cx, &cy);
        Frame frame = drawFrame();
        std::vector<TgaTexel> row;
        for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
            const unsigned char* p = frame.at(x, cy);
            row.push_back({p[0], p[1], p[2], p[3]});
        }
        return row;
    }

    TempFolder folder;
};

// The layer's side in pixels along the row through its centre.
int layerWidth(const Frame& frame, int cy) {
    int lit = 0;
    for (int x = 0; x < frame.width; ++x) lit += frame.at(x, cy)[0] > 0;
    return lit;
}

TEST_F(SamplingRender, NearestMagnificationShowsWholeTexelsAndLinearBlendsThem) {
    // Four texels across: red and blue in turn.
    auto stripes = [](int x, int) { return x % 2 == 0 ? TgaTexel{255, 0, 0, 255} : TgaTexel{0, 0, 255, 255}; };
    frontTexture(tgaOfTexels(4, 4, stripes));
    scene.front.blend.colourSource = scene.front.blend.alphaSource = GL_ONE;
    scene.front.blend.colourDestination = scene.front.blend.alphaDestination = GL_ZERO;
    for (GLenum filter : {GL_NEAREST, GL_LINEAR}) {
        SCOPED_TRACE(filter == GL_NEAREST ? "GL_NEAREST" : "GL_LINEAR");
        scene.front.magFilter = filter;
        std::set<int> reds;
        for (const TgaTexel& t : centreRow(100)) {
            reds.insert(t.r);
            if (filter == GL_NEAREST) {
                EXPECT_TRUE((t.r == 255 && t.b == 0) || (t.r == 0 && t.b == 255)) << t.r << " " << t.b;
            }
        }
        if (filter == GL_LINEAR) {
            EXPECT_GT(reds.size(), 40u) << "no colours between the texels'";
        }
    }
}

TEST_F(SamplingRender, ARepeatingWrapPullsTheOppositeEdgeIn) {
    // Left half red, right half blue, magnified with GL_LINEAR: at the
    // layer's left edge a repeating texture reaches the blue of its right edge.
    frontTexture(tgaOfTexels(2, 2, [](int x, int) { return x == 0 ? TgaTexel{255, 0, 0, 255} : TgaTexel{0, 0, 255, 255}; }));
    scene.front.blend.colourSource = scene.front.blend.alphaSource = GL_ONE;
    scene.front.blend.colourDestination = scene.front.blend.alphaDestination = GL_ZERO;
    const struct {
        GLenum wrap;
        const char* name;
        bool blueAtTheLeftEdge;
    } cases[] = {{GL_REPEAT, "GL_REPEAT", true}, {GL_CLAMP_TO_EDGE, "GL_CLAMP_TO_EDGE", false},
                 {GL_MIRRORED_REPEAT, "GL_MIRRORED_REPEAT", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene.front.wrap = c.wrap;
        std::vector<TgaTexel> row = centreRow(200);
        auto edge = std::find_if(row.begin(), row.end(), [](const TgaTexel& t) { return t.r > 0 || t.b > 0; });
        ASSERT_NE(edge, row.end());
        const TgaTexel& t = *(edge + 1);  // wholly inside the layer
        if (c.blueAtTheLeftEdge)
            EXPECT_GT(t.b, 80) << "the right edge's blue did not reach the left";
        else
            EXPECT_LT(t.b, 8) << "blue at the left edge: " << t.r << " " << t.g << " " << t.b;
    }
}

TEST_F(SamplingRender, MipmapsAverageAMinifiedCheckerThatLinearAliases) {
    frontTexture(tgaOfTexels(64, 64, [](int x, int y) {
        int v = (x + y) % 2 == 0 ? 255 : 0;
        return TgaTexel{v, v, v, 255};
    }));
    scene.front.blend.colourSource = scene.front.blend.alphaSource = GL_ONE;
    scene.front.blend.colourDestination = scene.front.blend.alphaDestination = GL_ZERO;
    scene.front.scale = 0.1f;  // some 26 pixels for 64 texels
    for (GLenum filter : {GLenum(GL_LINEAR), GLenum(GL_LINEAR_MIPMAP_LINEAR)}) {
        scene.front.minFilter = filter;
        SCOPED_TRACE(filter == GL_LINEAR ? "GL_LINEAR" : "GL_LINEAR_MIPMAP_LINEAR");
        int furthest = 0;
        for (const TgaTexel& t : centreRow(8)) furthest = std::max(furthest, std::abs(t.r - 128));
        if (filter == GL_LINEAR)
            EXPECT_GT(furthest, 60) << "a minified checker without mipmaps is no even grey";
        else
            EXPECT_LT(furthest, 24) << "the mipmaps do not average the checker";
    }
}

// Opaque red on the left, transparent texels of a loud green on the right,
// minified through mipmaps: built from straight texels the green reaches the
// edge; premultiplied, or bled first, it does not.
TEST_F(SamplingRender, MipmapsOfStraightAlphaMixTheTransparentColourIn) {
    auto sprite = [](int x, int) { return x < 32 ? TgaTexel{255, 0, 0, 255} : TgaTexel{0, 255, 0, 0}; };
    const struct {
        const char* what;
        bool premultiplied, bleed;
        bool greenAtTheEdge;
    } cases[] = {{"straight", false, false, true}, {"premultiplied on load", true, false, false},
                 {"straight with edge bleed", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene.front.blend.premultipliedSource = c.premultiplied;
        scene.front.edgeBleed = c.bleed ? 1 : 0;
        GLenum source = c.premultiplied ? GL_ONE : GL_SRC_ALPHA;
        scene.front.blend.colourSource = scene.front.blend.alphaSource = source;
        scene.front.blend.colourDestination = scene.front.blend.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
        scene.front.minFilter = GL_LINEAR_MIPMAP_LINEAR;
        scene.front.scale = 0.1f;
        frontTexture(tgaOfTexels(64, 64, sprite));
        int green = 0;
        for (const TgaTexel& t : centreRow(12)) green = std::max(green, t.g);
        if (c.greenAtTheEdge)
            EXPECT_GT(green, 10) << "no fringe of the transparent texels' green";
        else
            EXPECT_LT(green, 3) << "the transparent texels' green reached the edge";
    }
}

// Levels built from one upload are not sampled after another into the same
// texture name: the second's are built from its own texels.
TEST_F(SamplingRender, ALoadAfterMipmapsWereBuiltGetsLevelsOfItsOwn) {
    scene.front.blend.colourSource = scene.front.blend.alphaSource = GL_ONE;
    scene.front.blend.colourDestination = scene.front.blend.alphaDestination = GL_ZERO;
    scene.front.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    scene.front.scale = 0.1f;
    frontTexture(tgaOfTexels(64, 64, [](int, int) { return TgaTexel{255, 0, 0, 255}; }));
    centreRow(4);  // the levels built, red
    frontTexture(tgaOfTexels(64, 64, [](int, int) { return TgaTexel{0, 0, 255, 255}; }));
    for (const TgaTexel& t : centreRow(4)) {
        EXPECT_EQ(t.r, 0);
        EXPECT_EQ(t.b, 255);
    }
}

TEST_F(SamplingRender, TheScaleSizesTheLayerAboutItsCentre) {
    frontTexture(tgaOfTexels(2, 2, [](int, int) { return TgaTexel{255, 255, 255, 255}; }));
    int cx = 0, cy = 0;
    pairCentre(700, 600, &cx, &cy);
    int whole = layerWidth(drawFrame(), cy);
    scene.front.scale = 0.5f;
    Frame half = drawFrame();
    EXPECT_NEAR(layerWidth(half, cy), whole / 2, 2);
    EXPECT_GT(half.at(cx, cy)[0], 0) << "not about its centre";
    scene.front.scale = 1.0f;
}

}  // namespace
