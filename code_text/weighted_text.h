// Weighted blended OIT's shaders in each shading language, for the targets'
// text (code_text/weighted_text.cpp) to embed.
#pragma once

#include "code_text.h"

#include <string>

enum class ShadingLanguage { Glsl, GlslEs, GlslVulkan, Hlsl, Msl, Wgsl };

// The layers' fragment shader: premultiplied colour times the weight into
// target 0, alpha into target 1.
std::string weightedLayerShader(ShadingLanguage language, const WeightedCode& weighted);
// The composite's fragment shader: the sums divided, the revealage as alpha.
std::string weightedCompositeShader(ShadingLanguage language);
