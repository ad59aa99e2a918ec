// Blend states for the code-text tests: every factor on each of the four
// sides, every equation on each side (an advanced one on both), the canvas's
// operators, separate alpha, each constant factor, every logic op, a table of
// write masks, and the states that meet a target's limits.
#pragma once

#include "code_text.h"
#include "layer_blend.h"

#include <string>
#include <vector>

struct BlendCase {
    std::string name;  // for messages: "colour source GL_DST_ALPHA"
    LayerBlend blend;
};

const std::vector<BlendCase>& blendCases();

// A scene of three layers in the order drawn, with depth writes off on the
// second and the third, and the depth test off on the third: the depth text
// of every target, and names beyond "back" and "front".
std::vector<LayerCode> layeredCase();
