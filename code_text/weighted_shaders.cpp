// The shaders of weighted blended OIT in each shading language: the layers'
// fragment, which writes premultiplied colour times the weight into the
// accumulation and alpha into the revealage, and the composite's, which
// divides the sums and hands the revealage on as its alpha.
#include "weighted_text.h"

#include "scene_state.h"

#include <algorithm>

namespace {

// The paper's weights in a syntax all four languages share: z the eye
// distance, d the window depth, a the alpha. The suffix makes a literal a
// float where the language would take it as a double (Metal).
std::string weightExpression(int function, const std::string& f) {
    // Adds the suffix to one literal: n("10.0") gives 10.0, or 10.0f for Metal. The letters z, d
    // and a in the strings are the parameter names of oitWeight in the generated shaders, so
    // renaming them there means renaming them here.
    auto n = [&](const char* literal) { return std::string(literal) + f; };
    switch (function) {
    // At z = 5 the first power is 1 and the second next to nothing, so the fraction is about 10
    // and an alpha of 0.5 gives a weight of 5. At z = 0 only 1e-5 is left below the line: 10 /
    // 1e-5 = 1e6, cut to 3e3. At z = 200 the powers add up to 1601 and 0.006 is raised to 1e-2.
    case 1:
        return "a * clamp(" + n("10.0") + " / (" + n("1e-5") + " + pow(z / " + n("5.0") + ", " + n("2.0") +
               ") + pow(z / " + n("200.0") + ", " + n("6.0") + ")), " + n("1e-2") + ", " + n("3e3") + ")";
    // The same shape with a gentler start: the weight is about 10 * a at z = 10 instead of 5, then
    // falls with the cube. At z = 200 the sum is 8001, so the lower limit holds again.
    case 2:
        return "a * clamp(" + n("10.0") + " / (" + n("1e-5") + " + pow(z / " + n("10.0") + ", " + n("3.0") +
               ") + pow(z / " + n("200.0") + ", " + n("6.0") + ")), " + n("1e-2") + ", " + n("3e3") + ")";
    // Spreads the range over greater distances: z = 20 gives 0.03 / 1.1e-4, about 273, and z = 200
    // about 0.03. At z = 0 the fraction is 3000, just the upper limit.
    case 3:
        return "a * clamp(" + n("0.03") + " / (" + n("1e-5") + " + pow(z / " + n("200.0") + ", " + n("4.0") + ")), " +
               n("1e-2") + ", " + n("3e3") + ")";
    // The one weight that reads the window depth and not z. With depth running from 0 (near) to 1
    // (far), d = 0 gives 3000, d = 0.9 gives 3000 * 0.001 = 3, and d = 1 gives 0, which max raises
    // to 1e-2 so that a far layer still counts.
    case 4: return "a * max(" + n("1e-2") + ", " + n("3e3") + " * pow(" + n("1.0") + " - d, " + n("3.0") + "))";
    // Function 0 and any number without a case: a constant 1, not even multiplied by alpha. The
    // layers' colours are then averaged by their alpha alone, whatever their depth.
    default: return n("1.0");
    }
}

// The version line and what must follow it. GLSL ES has no default precision for float in a
// fragment shader, so without the precision line its float declarations would not compile.
std::string glslHead(ShadingLanguage language) {
    return language == ShadingLanguage::Glsl     ? "#version 330 core\n"
           : language == ShadingLanguage::GlslEs ? "#version 300 es\nprecision highp float;\n"
                                                 : "#version 450\n";
}

std::string weightComment(int function) {
    // Clamped so that a number outside the table cannot read past its ends: -1 takes the first
    // entry.
    const OitWeightEntry& weight = OitWeights[std::clamp(function, 0, oitWeightCount - 1)];
    return std::string("The weight, ") + weight.label + ": " + weight.formula +
           " (z the eye distance, d the window depth, a the alpha).";
}

}  // namespace

// Each language gets the same three steps: premultiply the texel unless the texture already is,
// write colour times weight to target 0, and write alpha to target 1. Since the colour's own alpha
// is multiplied by the weight too, the sum's alpha holds the divisor that weightedCompositeShader
// needs. The target numbers must match the order of the blend states in the text around the
// shader.
std::string weightedLayerShader(ShadingLanguage language, const WeightedCode& weighted) {
    const std::string weight = weightExpression(weighted.weightFunction, language == ShadingLanguage::Msl ? "f" : "");
    // Ends in a newline because it is a line comment: without it the oitWeight function after it
    // would be commented out.
    const std::string note = "// " + weightComment(weighted.weightFunction) + "\n";
    // Tacked on behind the statement that sets colour, ahead of its newline. Premultiplying such a
    // texture a second time would darken its half-transparent texels: 0.5 would become 0.25.
    const char* premultiplied = weighted.texturePremultiplied ? "  // the texture is premultiplied already" : "";
    switch (language) {
    case ShadingLanguage::Glsl:
    case ShadingLanguage::GlslEs:
    case ShadingLanguage::GlslVulkan: {
        // GLSL for Vulkan must give every input a location and every texture a set and binding;
        // the other two match inputs by name with the vertex shader. From the output declarations
        // down all three share one text.
        bool vulkan = language == ShadingLanguage::GlslVulkan;
        std::string head = glslHead(language);
        return head + (vulkan ? "layout(location = 0) in vec2 uv;\nlayout(location = 1) in float eyeDistance;\n"
                                "layout(set = 0, binding = 0) uniform sampler2D layerTexture;\n"
                              : "in vec2 uv;\nin float eyeDistance;  // -z of the fragment in view space\n"
                                "uniform sampler2D layerTexture;\n") +
               "layout(location = 0) out vec4 accumulation;\n"
               "layout(location = 1) out vec4 revealage;\n" +
               note + "float oitWeight(float z, float d, float a) {\n    return " + weight +
               ";\n}\n"
               "void main() {\n"
               "    vec4 texel = texture(layerTexture, uv);\n" +
               (weighted.texturePremultiplied ? "    vec4 colour = texel;" : "    vec4 colour = vec4(texel.rgb * texel.a, texel.a);") +
               premultiplied +
               "\n"
               "    accumulation = colour * oitWeight(eyeDistance, gl_FragCoord.z, colour.a);\n"
               "    revealage = vec4(colour.a);  // GL_ONE_MINUS_SRC_COLOR reads its red\n"
               "}\n";
    }
    case ShadingLanguage::Hlsl:
        // position.z of SV_Position is the window depth in a pixel shader, so it stands in for
        // gl_FragCoord.z. The vertex shader must hand over the TEXCOORD0 and TEXCOORD1 semantics.
        return "Texture2D layerTexture : register(t0);\n"
               "SamplerState layerSampler : register(s0);\n" +
               note + "float oitWeight(float z, float d, float a) {\n    return " + weight +
               ";\n}\n"
               "struct OitLayerIn {\n"
               "    float4 position : SV_Position;\n"
               "    float2 uv : TEXCOORD0;\n"
               "    float eyeDistance : TEXCOORD1;  // -z of the fragment in view space\n"
               "};\n"
               "struct OitLayerOut {\n"
               "    float4 accumulation : SV_Target0;\n"
               "    float4 revealage : SV_Target1;\n"
               "};\n"
               "OitLayerOut oitLayerMain(OitLayerIn input) {\n"
               "    float4 texel = layerTexture.Sample(layerSampler, input.uv);\n" +
               (weighted.texturePremultiplied ? "    float4 colour = texel;" : "    float4 colour = float4(texel.rgb * texel.a, texel.a);") +
               premultiplied +
               "\n"
               "    OitLayerOut output;\n"
               "    output.accumulation = colour * oitWeight(input.eyeDistance, input.position.z, colour.a);\n"
               "    output.revealage = colour.aaaa;\n"
               "    return output;\n"
               "}\n";
    case ShadingLanguage::Msl:
        // The helper is static so that its name stays local to the source it is pasted into. The
        // vertex function's output must have members that match OitLayerIn.
        return "#include <metal_stdlib>\nusing namespace metal;\n" + note +
               "static float oitWeight(float z, float d, float a) {\n    return " + weight +
               ";\n}\n"
               "struct OitLayerIn {\n"
               "    float4 position [[position]];\n"
               "    float2 uv;\n"
               "    float eyeDistance;  // -z of the fragment in view space\n"
               "};\n"
               "struct OitLayerOut {\n"
               "    float4 accumulation [[color(0)]];\n"
               "    float4 revealage [[color(1)]];\n"
               "};\n"
               "fragment OitLayerOut oitLayer(OitLayerIn fragmentIn [[stage_in]], texture2d<float> layerTexture "
               "[[texture(0)]], sampler layerSampler [[sampler(0)]]) {\n"
               "    float4 texel = layerTexture.sample(layerSampler, fragmentIn.uv);\n" +
               (weighted.texturePremultiplied ? "    float4 colour = texel;" : "    float4 colour = float4(texel.rgb * texel.a, texel.a);") +
               premultiplied +
               "\n"
               "    OitLayerOut result;\n"
               "    result.accumulation = colour * oitWeight(fragmentIn.eyeDistance, fragmentIn.position.z, colour.a);\n"
               "    result.revealage = float4(colour.a);\n"
               "    return result;\n"
               "}\n";
    case ShadingLanguage::Wgsl:
        // The result is a var since its members are set one by one, which WGSL forbids on a let.
        // Locations 0 and 1 appear twice without a clash: inputs and outputs are numbered
        // separately.
        return "@group(0) @binding(0) var layerTexture: texture_2d<f32>;\n"
               "@group(0) @binding(1) var layerSampler: sampler;\n" +
               note + "fn oitWeight(z: f32, d: f32, a: f32) -> f32 {\n    return " + weight +
               ";\n}\n"
               "struct OitLayerOut {\n"
               "    @location(0) accumulation: vec4f,\n"
               "    @location(1) revealage: vec4f,\n"
               "}\n"
               "@fragment\n"
               "fn oitLayer(@builtin(position) position: vec4f, @location(0) uv: vec2f, @location(1) eyeDistance: f32) "
               "-> OitLayerOut {\n"
               "    let texel = textureSample(layerTexture, layerSampler, uv);\n" +
               (weighted.texturePremultiplied ? "    let colour = texel;" : "    let colour = vec4f(texel.rgb * texel.a, texel.a);") +
               premultiplied +
               "\n"
               "    var result: OitLayerOut;\n"
               "    result.accumulation = colour * oitWeight(eyeDistance, position.z, colour.a);\n"
               "    result.revealage = vec4f(colour.a);\n"
               "    return result;\n"
               "}\n";
    }
    // Reached only by a value outside the cases above; with no default, a compiler can warn about
    // a language added without a shader.
    return "";
}

std::string weightedCompositeShader(ShadingLanguage language) {
    const char* note = "// The weighted average of the layers' colours, and how much of the background shows.\n";
    switch (language) {
    case ShadingLanguage::Glsl:
    case ShadingLanguage::GlslEs:
    case ShadingLanguage::GlslVulkan: {
        bool vulkan = language == ShadingLanguage::GlslVulkan;
        std::string head = glslHead(language);
        // texelFetch reads the texel under this very pixel, with no filtering and no texture
        // coordinates, so both targets must be the size of the one being drawn.
        return head +
               (vulkan ? "layout(set = 0, binding = 0) uniform sampler2D accumulationTexture;\n"
                         "layout(set = 0, binding = 1) uniform sampler2D revealageTexture;\n"
                       : "uniform sampler2D accumulationTexture;\nuniform sampler2D revealageTexture;\n") +
               "layout(location = 0) out vec4 colour;\n" + note +
               "void main() {\n"
               "    ivec2 at = ivec2(gl_FragCoord.xy);\n"
               "    vec4 sum = texelFetch(accumulationTexture, at, 0);\n"
               "    float revealage = texelFetch(revealageTexture, at, 0).r;\n"
               "    colour = vec4(sum.rgb / clamp(sum.a, 1e-4, 5e4), revealage);\n"
               "}\n";
    }
    case ShadingLanguage::Hlsl:
        // note is a plain pointer here, not a std::string as in weightedLayerShader, so the first
        // literal is wrapped: two pointers cannot be added. The zero in at.z is the mip level Load
        // expects.
        return std::string("Texture2D accumulationTexture : register(t0);\n"
                           "Texture2D revealageTexture : register(t1);\n") +
               note +
               "float4 oitCompositeMain(float4 position : SV_Position) : SV_Target {\n"
               "    int3 at = int3(position.xy, 0);\n"
               "    float4 sum = accumulationTexture.Load(at);\n"
               "    float revealage = revealageTexture.Load(at).r;\n"
               "    return float4(sum.rgb / clamp(sum.a, 1e-4, 5e4), revealage);\n"
               "}\n";
    case ShadingLanguage::Msl:
        // read takes unsigned coordinates and defaults to mip level 0. The limits carry the f
        // suffix by hand, since they do not pass through weightExpression.
        return std::string("#include <metal_stdlib>\nusing namespace metal;\n") + note +
               "fragment float4 oitComposite(float4 position [[position]], texture2d<float> accumulationTexture "
               "[[texture(0)]], texture2d<float> revealageTexture [[texture(1)]]) {\n"
               "    uint2 at = uint2(position.xy);\n"
               "    float4 sum = accumulationTexture.read(at);\n"
               "    float revealage = revealageTexture.read(at).r;\n"
               "    return float4(sum.rgb / clamp(sum.a, 1e-4f, 5e4f), revealage);\n"
               "}\n";
    case ShadingLanguage::Wgsl:
        // Only textures are bound, no sampler: textureLoad goes by integer coordinates and the
        // level given last.
        return std::string("@group(0) @binding(0) var accumulationTexture: texture_2d<f32>;\n"
                           "@group(0) @binding(1) var revealageTexture: texture_2d<f32>;\n") +
               note +
               "@fragment\n"
               "fn oitComposite(@builtin(position) position: vec4f) -> @location(0) vec4f {\n"
               "    let at = vec2i(position.xy);\n"
               "    let sum = textureLoad(accumulationTexture, at, 0);\n"
               "    let revealage = textureLoad(revealageTexture, at, 0).r;\n"
               "    return vec4f(sum.rgb / clamp(sum.a, 1e-4, 5e4), revealage);\n"
               "}\n";
    }
    return "";
}
