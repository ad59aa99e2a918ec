// Edge bleed on small fixtures: each transparent texel takes the mean colour
// of its neighbours one ring nearer to the texels with alpha, its alpha
// staying 0; what has no alpha, or no texel with alpha, is left as it was.
#include "edge_bleed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Texels = std::vector<unsigned char>;

// RGBA texels, a row after another.
Texels texels(std::initializer_list<std::initializer_list<int>> rows) {
    Texels t;
    for (const auto& texel : rows)
        for (int c : texel) t.push_back((unsigned char)c);
    return t;
}

TEST(SamplingEdgeBleed, TransparentTexelsTakeTheirNearestOpaqueColours) {
    const int o = 255;  // opaque
    struct Case {
        const char* what;
        int width, height;
        Texels before, after;
    } cases[] = {
        {"one opaque texel in the middle, a loud colour round it", 3, 3,
         texels({{0, o, 0, 0}, {0, o, 0, 0}, {0, o, 0, 0}, {0, o, 0, 0}, {o, 0, 0, o}, {0, o, 0, 0}, {0, o, 0, 0},
                 {0, o, 0, 0}, {0, o, 0, 0}}),
         texels({{o, 0, 0, 0}, {o, 0, 0, 0}, {o, 0, 0, 0}, {o, 0, 0, 0}, {o, 0, 0, o}, {o, 0, 0, 0}, {o, 0, 0, 0},
                 {o, 0, 0, 0}, {o, 0, 0, 0}})},
        {"two colours: each texel the nearest's, the middle both", 5, 1,
         texels({{o, 0, 0, o}, {9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {0, 0, o, 7}}),
         texels({{o, 0, 0, o}, {o, 0, 0, 0}, {128, 0, 128, 0}, {0, 0, o, 0}, {0, 0, o, 7}})},
        {"rings outwards: the far texel from the near one, not from the start", 4, 1,
         texels({{200, 100, 50, 30}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}),
         texels({{200, 100, 50, 30}, {200, 100, 50, 0}, {200, 100, 50, 0}, {200, 100, 50, 0}})},
        {"no texel with alpha: nothing to take", 2, 1, texels({{1, 2, 3, 0}, {4, 5, 6, 0}}),
         texels({{1, 2, 3, 0}, {4, 5, 6, 0}})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        bleedEdges(c.before.data(), c.width, c.height, GL_RGBA);
        EXPECT_EQ(c.before, c.after);
    }
}

TEST(SamplingEdgeBleed, WithoutAnAlphaChannelNothingChanges) {
    Texels rgb = {0, 0, 0, 10, 20, 30, 40, 50, 60};
    Texels kept = rgb;
    bleedEdges(rgb.data(), 3, 1, GL_RGB);
    EXPECT_EQ(rgb, kept);
    Texels alpha = {0, 0, 255};
    bleedEdges(alpha.data(), 3, 1, GL_ALPHA);
    EXPECT_EQ(alpha, (Texels{0, 0, 255}));
}

}  // namespace
