/*
 * Works out one pixel's weighted blended transparency on the CPU. Each layer's colour is
 * premultiplied, weighed from its alpha and depth, then folded into running totals, and the
 * average finally divides weighted colour by weighted alpha. Rounding happens after each layer, as
 * a blending target rounds at each blend.
 */
#include "weighted_arithmetic.h"

#include "scene_state.h"

#include <algorithm>
#include <cmath>

float weightedWeight(int function, float alpha, float z, float d) {
    auto clamped = [](float w) { return std::max(1e-2f, std::min(3e3f, w)); };
    // At alpha 0.5 and z 5, function 1 gives about 0.5 × 10 / 1 = 5.
    switch (function) {
    case 1: return alpha * clamped(10.0f / (1e-5f + std::pow(z / 5.0f, 2.0f) + std::pow(z / 200.0f, 6.0f)));
    case 2: return alpha * clamped(10.0f / (1e-5f + std::pow(z / 10.0f, 3.0f) + std::pow(z / 200.0f, 6.0f)));
    case 3: return alpha * clamped(0.03f / (1e-5f + std::pow(z / 200.0f, 4.0f)));
    case 4: return alpha * std::max(1e-2f, 3e3f * std::pow(1.0f - d, 3.0f));
    default: return 1.0f;
    }
}

Rgba weightedPremultiplied(const Rgba& f, bool texturePremultiplied) {
    if (texturePremultiplied) return f;
    return {f.r * f.a, f.g * f.a, f.b * f.a, f.a};
}

float roundedToHalf(float value) { return roundedToSmallFloat(value, 16); }

WeightedTotals addWeighted(const WeightedTotals& before, const Rgba& c, float weight, GLenum accumulationFormat) {
    auto stored = [&](float v) { return accumulationFormat == OitAccumulations[0].internalFormat ? roundedToHalf(v) : v; };
    WeightedTotals after;
    after.accumulation = {stored(before.accumulation.r + c.r * weight), stored(before.accumulation.g + c.g * weight),
                          stored(before.accumulation.b + c.b * weight), stored(before.accumulation.a + c.a * weight)};
    after.revealage = roundedToHalf(before.revealage * (1.0f - c.a));
    return after;
}

Rgba weightedAverage(const WeightedTotals& t) {
    // An accumulated alpha of 0 is divided by as 1e-4, so the average never divides by zero.
    float divisor = std::min(5e4f, std::max(1e-4f, t.accumulation.a));
    return {t.accumulation.r / divisor, t.accumulation.g / divisor, t.accumulation.b / divisor, t.revealage};
}
