// Two scene records compared field by field, as values: the bytes between
// fields (padding) say nothing, and a text is what lies before its NUL.
#pragma once

#include "layer_blend.h"

#include "scene_state.h"

#include <gtest/gtest.h>

#include <string>

// EXPECT rather than ASSERT, so one run reports each field that differs, with the trace naming the
// layer. Numbers must match exactly, with no tolerance. Texture names are compared as well, so the
// same picture loaded under two GL names counts as a difference.
inline void expectSameLayer(const TextureLayer& a, const TextureLayer& b, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_EQ(std::string(a.texturePath), std::string(b.texturePath));
    EXPECT_EQ(a.textureName, b.textureName);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.spinning, b.spinning);
    EXPECT_EQ(a.spinAngle, b.spinAngle);
    EXPECT_EQ(a.sourceFactor, b.sourceFactor);
    EXPECT_EQ(a.destinationFactor, b.destinationFactor);
    // Compared through its own ==, so a failure names the stage but not which part of it differs.
    EXPECT_TRUE(a.blend == b.blend) << "the blend stage";
    EXPECT_EQ(a.srgbTexture, b.srgbTexture);
}

// Fields are listed by hand: one added to SceneState or TextureLayer goes unchecked until it gets
// a line here. The window and panel values are compared too, so records from different windows do
// not match.
inline void expectSameScene(const SceneState& a, const SceneState& b) {
    expectSameLayer(a.back, b.back, "back");
    expectSameLayer(a.front, b.front, "front");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(a.backgroundColor[c], b.backgroundColor[c]) << "background " << c;
    EXPECT_EQ(a.renderBackground, b.renderBackground);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.rotation[i], b.rotation[i]) << "rotation " << i;
    EXPECT_EQ(a.translation[0], b.translation[0]);
    EXPECT_EQ(a.translation[1], b.translation[1]);
    EXPECT_EQ(std::string(a.textureFolder), std::string(b.textureFolder));
    EXPECT_EQ(a.renderWindow, b.renderWindow);
    EXPECT_EQ(a.panel, b.panel);
    EXPECT_EQ(a.renderTarget, b.renderTarget);
    EXPECT_EQ(a.targetSamples, b.targetSamples);
    EXPECT_EQ(a.markOverOne, b.markOverOne);
    EXPECT_EQ(a.compare, b.compare);
    EXPECT_EQ(a.compareTarget, b.compareTarget);
    EXPECT_EQ(a.compareSplit, b.compareSplit);
}
