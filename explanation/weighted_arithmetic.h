// Weighted blended order-independent transparency worked out on the CPU, as
// the scene drawing does it on the GPU: each fragment's weight, the two sums
// after each layer (the accumulation's RGBA, the revealage), each stored in
// its target's format, and the composite over the background. Needs no GL
// context.
#pragma once

#include "blend_arithmetic.h"

// The weight of a fragment of alpha a at that eye distance and window depth,
// by the row of OitWeights.
float weightedWeight(int function, float alpha, float eyeDistance, float windowDepth);

// The fragment's colour as the layer writes it: premultiplied by its alpha,
// or taken as premultiplied already.
Rgba weightedPremultiplied(const Rgba& fragment, bool texturePremultiplied);

struct WeightedTotals {
    Rgba accumulation;    // the sum of premultiplied colour × weight, and of alpha × weight
    float revealage = 1;  // the product of 1 − alpha
};

// The totals after one more layer, each rounded as its target stores it: the
// accumulation in half or single floats (by its GL internal format), the
// revealage in GL_R16F.
WeightedTotals addWeighted(const WeightedTotals& before, const Rgba& premultiplied, float weight,
                           GLenum accumulationFormat);

// The composite pass's fragment: the weighted average of the colours, and
// the revealage as its alpha; blended over the background with
// GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA.
Rgba weightedAverage(const WeightedTotals& totals);

float roundedToHalf(float value);  // as GL_R16F / GL_RGBA16F stores a blended value here
