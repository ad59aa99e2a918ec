// A straight state the canvas draws by one of its operators (as the canvas
// premultiplies an image itself, GL_SRC_ALPHA on straight colour is GL_ONE
// on premultiplied colour): on the real context (Mesa) the layer's own state
// and the operator's recipe on the premultiplied texture give the same colour,
// and the same alpha where the mapping says it is exact.
#include "compositing_operators.h"
#include "operators_on_context.h"
#include "render_window.h"
#include "scene_window.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const int inLayersX = 250, inLayersY = 290;  // GL window pixels, away from the spheres

class CompositingStraight : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }
    void TearDown() override { freeSceneTextures(); }
    TempFolder folder;
};

LayerBlend straightState(GLenum cs, GLenum cd, GLenum as, GLenum ad) {
    LayerBlend b;
    b.colourSource = cs, b.colourDestination = cd, b.alphaSource = as, b.alphaDestination = ad;
    b.alphaLinked = cs == as && cd == ad;
    return b;
}

TEST_F(CompositingStraight, TheOperatorGivesTheStraightStatesColour) {
    const struct {
        const char* what;
        LayerBlend blend;
        const char* op;
        bool alphaExact;
    } cases[] = {
        {"over by alpha", straightState(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
         "source-over", false},
        {"over by alpha, alpha by one", straightState(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA),
         "source-over", true},
        {"additive", straightState(GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE), "lighter", false},
        {"the source alone", straightState(GL_SRC_ALPHA, GL_ZERO, GL_ONE, GL_ZERO), "copy", true},
        {"the destination cut out", straightState(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA),
         "destination-out", true},
    };
    const Bytes destinations[] = {{40, 200, 90, 255}, {40, 200, 90, 128}};
    for (const auto& c : cases) {
        bool alphaExact = false;
        int found = canvasOperatorOf(c.blend, &alphaExact);
        ASSERT_GE(found, 0) << c.what;
        EXPECT_EQ(std::string(CompositingOperators[found].name), c.op) << c.what;
        EXPECT_EQ(alphaExact, c.alphaExact) << c.what;
        for (const Bytes& destination : destinations) {
            SCOPED_TRACE(std::string(c.what) + ", destination alpha " + std::to_string(destination.a));
            const Bytes front = {220, 60, 30, 100};
            resetScene(folder, destination, front);
            scene.renderBackground = 0;
            scene.back.sourceFactor = sourceFactorRow(GL_ONE);  // the back's texel as it is
            scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
            scene.front.blend = c.blend;
            rowsFollowStage(scene.front);
            renderFrame(0.0);
            Bytes own = framePixel(inLayersX, inLayersY);
            ASSERT_TRUE(applyOperator(scene.front, CompositingOperators[found]));
            // The texture as the operator's premultiplied one is uploaded.
            auto times = [&](int v) { return int(v * front.a / 255.0 + 0.5); };
            scene.front.textureName = solidTexture(folder, {times(front.r), times(front.g), times(front.b), front.a});
            renderFrame(0.0);
            Bytes byOperator = framePixel(inLayersX, inLayersY);
            EXPECT_NEAR(own.r, byOperator.r, 1);
            EXPECT_NEAR(own.g, byOperator.g, 1);
            EXPECT_NEAR(own.b, byOperator.b, 1);
            if (c.alphaExact) {
                EXPECT_NEAR(own.a, byOperator.a, 1);
            }
        }
    }
}

}  // namespace
