// Weighted blended OIT's shaders in each shading language, and what each
// target's text of it shares (apis/), to embed them.
#pragma once

#include "code_text.h"

#include <string>

enum class ShadingLanguage { Glsl, GlslEs, GlslVulkan, Hlsl, Msl, Wgsl };

// The layers' fragment shader: premultiplied colour times the weight into
// target 0, alpha into target 1.
std::string weightedLayerShader(ShadingLanguage language, const WeightedCode& weighted);
// The composite's fragment shader: the sums divided, the revealage as alpha.
std::string weightedCompositeShader(ShadingLanguage language);

// The accumulation's format and the revealage's (always 16-bit float), as a
// target names them.
struct OitFormats {
    const char* accumulation;
    const char* revealage;
};

// "back, front, layer 3".
std::string layerNameList(const std::vector<LayerCode>& layers);
// A shader's source in a comment block ("/* what (language):\n...*/"), or as a
// template string of a script.
std::string commentBlock(const char* what, const char* language, const std::string& source);
std::string templateString(const std::string& name, const std::string& source);
