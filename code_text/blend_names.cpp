#define GL_GLEXT_PROTOTYPES
#include "blend_names.h"

#include <GL/glext.h>

// Columns: OpenGL, WebGL, Vulkan, Direct3D 11, Direct3D 12, Metal, WebGPU, ShaderLab, three.js.
const BlendNameRow BlendFactorNames[blendFactorNameCount] = {
    {GL_ZERO, {"GL_ZERO", "gl.ZERO", "VK_BLEND_FACTOR_ZERO", "D3D11_BLEND_ZERO", "D3D12_BLEND_ZERO",
               "MTLBlendFactorZero", "\"zero\"", "Zero", "THREE.ZeroFactor"}},
    {GL_ONE, {"GL_ONE", "gl.ONE", "VK_BLEND_FACTOR_ONE", "D3D11_BLEND_ONE", "D3D12_BLEND_ONE", "MTLBlendFactorOne",
              "\"one\"", "One", "THREE.OneFactor"}},
    {GL_SRC_COLOR, {"GL_SRC_COLOR", "gl.SRC_COLOR", "VK_BLEND_FACTOR_SRC_COLOR", "D3D11_BLEND_SRC_COLOR",
                    "D3D12_BLEND_SRC_COLOR", "MTLBlendFactorSourceColor", "\"src\"", "SrcColor",
                    "THREE.SrcColorFactor"}},
    {GL_ONE_MINUS_SRC_COLOR,
     {"GL_ONE_MINUS_SRC_COLOR", "gl.ONE_MINUS_SRC_COLOR", "VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR",
      "D3D11_BLEND_INV_SRC_COLOR", "D3D12_BLEND_INV_SRC_COLOR", "MTLBlendFactorOneMinusSourceColor",
      "\"one-minus-src\"", "OneMinusSrcColor", "THREE.OneMinusSrcColorFactor"}},
    {GL_DST_COLOR, {"GL_DST_COLOR", "gl.DST_COLOR", "VK_BLEND_FACTOR_DST_COLOR", "D3D11_BLEND_DEST_COLOR",
                    "D3D12_BLEND_DEST_COLOR", "MTLBlendFactorDestinationColor", "\"dst\"", "DstColor",
                    "THREE.DstColorFactor"}},
    {GL_ONE_MINUS_DST_COLOR,
     {"GL_ONE_MINUS_DST_COLOR", "gl.ONE_MINUS_DST_COLOR", "VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR",
      "D3D11_BLEND_INV_DEST_COLOR", "D3D12_BLEND_INV_DEST_COLOR", "MTLBlendFactorOneMinusDestinationColor",
      "\"one-minus-dst\"", "OneMinusDstColor", "THREE.OneMinusDstColorFactor"}},
    {GL_SRC_ALPHA, {"GL_SRC_ALPHA", "gl.SRC_ALPHA", "VK_BLEND_FACTOR_SRC_ALPHA", "D3D11_BLEND_SRC_ALPHA",
                    "D3D12_BLEND_SRC_ALPHA", "MTLBlendFactorSourceAlpha", "\"src-alpha\"", "SrcAlpha",
                    "THREE.SrcAlphaFactor"}},
    {GL_ONE_MINUS_SRC_ALPHA,
     {"GL_ONE_MINUS_SRC_ALPHA", "gl.ONE_MINUS_SRC_ALPHA", "VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA",
      "D3D11_BLEND_INV_SRC_ALPHA", "D3D12_BLEND_INV_SRC_ALPHA", "MTLBlendFactorOneMinusSourceAlpha",
      "\"one-minus-src-alpha\"", "OneMinusSrcAlpha", "THREE.OneMinusSrcAlphaFactor"}},
    {GL_DST_ALPHA, {"GL_DST_ALPHA", "gl.DST_ALPHA", "VK_BLEND_FACTOR_DST_ALPHA", "D3D11_BLEND_DEST_ALPHA",
                    "D3D12_BLEND_DEST_ALPHA", "MTLBlendFactorDestinationAlpha", "\"dst-alpha\"", "DstAlpha",
                    "THREE.DstAlphaFactor"}},
    {GL_ONE_MINUS_DST_ALPHA,
     {"GL_ONE_MINUS_DST_ALPHA", "gl.ONE_MINUS_DST_ALPHA", "VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA",
      "D3D11_BLEND_INV_DEST_ALPHA", "D3D12_BLEND_INV_DEST_ALPHA", "MTLBlendFactorOneMinusDestinationAlpha",
      "\"one-minus-dst-alpha\"", "OneMinusDstAlpha", "THREE.OneMinusDstAlphaFactor"}},
    {GL_SRC_ALPHA_SATURATE,
     {"GL_SRC_ALPHA_SATURATE", "gl.SRC_ALPHA_SATURATE", "VK_BLEND_FACTOR_SRC_ALPHA_SATURATE",
      "D3D11_BLEND_SRC_ALPHA_SAT", "D3D12_BLEND_SRC_ALPHA_SAT", "MTLBlendFactorSourceAlphaSaturated",
      "\"src-alpha-saturated\"", "SrcAlphaSaturate", "THREE.SrcAlphaSaturateFactor"}},
    // Direct3D and WebGPU have one constant factor for all four channels.
    {GL_CONSTANT_COLOR,
     {"GL_CONSTANT_COLOR", "gl.CONSTANT_COLOR", "VK_BLEND_FACTOR_CONSTANT_COLOR", "D3D11_BLEND_BLEND_FACTOR",
      "D3D12_BLEND_BLEND_FACTOR", "MTLBlendFactorBlendColor", "\"constant\"", nullptr, "THREE.ConstantColorFactor"}},
    {GL_ONE_MINUS_CONSTANT_COLOR,
     {"GL_ONE_MINUS_CONSTANT_COLOR", "gl.ONE_MINUS_CONSTANT_COLOR", "VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_COLOR",
      "D3D11_BLEND_INV_BLEND_FACTOR", "D3D12_BLEND_INV_BLEND_FACTOR", "MTLBlendFactorOneMinusBlendColor",
      "\"one-minus-constant\"", nullptr, "THREE.OneMinusConstantColorFactor"}},
    {GL_CONSTANT_ALPHA,
     {"GL_CONSTANT_ALPHA", "gl.CONSTANT_ALPHA", "VK_BLEND_FACTOR_CONSTANT_ALPHA", nullptr, nullptr,
      "MTLBlendFactorBlendAlpha", nullptr, nullptr, "THREE.ConstantAlphaFactor"}},
    {GL_ONE_MINUS_CONSTANT_ALPHA,
     {"GL_ONE_MINUS_CONSTANT_ALPHA", "gl.ONE_MINUS_CONSTANT_ALPHA", "VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_ALPHA",
      nullptr, nullptr, "MTLBlendFactorOneMinusBlendAlpha", nullptr, nullptr, "THREE.OneMinusConstantAlphaFactor"}},
};

const BlendNameRow BlendEquationNames[blendEquationNameCount] = {
    {GL_FUNC_ADD, {"GL_FUNC_ADD", "gl.FUNC_ADD", "VK_BLEND_OP_ADD", "D3D11_BLEND_OP_ADD", "D3D12_BLEND_OP_ADD",
                   "MTLBlendOperationAdd", "\"add\"", "Add", "THREE.AddEquation"}},
    {GL_FUNC_SUBTRACT,
     {"GL_FUNC_SUBTRACT", "gl.FUNC_SUBTRACT", "VK_BLEND_OP_SUBTRACT", "D3D11_BLEND_OP_SUBTRACT",
      "D3D12_BLEND_OP_SUBTRACT", "MTLBlendOperationSubtract", "\"subtract\"", "Sub", "THREE.SubtractEquation"}},
    {GL_FUNC_REVERSE_SUBTRACT,
     {"GL_FUNC_REVERSE_SUBTRACT", "gl.FUNC_REVERSE_SUBTRACT", "VK_BLEND_OP_REVERSE_SUBTRACT",
      "D3D11_BLEND_OP_REV_SUBTRACT", "D3D12_BLEND_OP_REV_SUBTRACT", "MTLBlendOperationReverseSubtract",
      "\"reverse-subtract\"", "RevSub", "THREE.ReverseSubtractEquation"}},
    {GL_MIN, {"GL_MIN", "gl.MIN", "VK_BLEND_OP_MIN", "D3D11_BLEND_OP_MIN", "D3D12_BLEND_OP_MIN",
              "MTLBlendOperationMin", "\"min\"", "Min", "THREE.MinEquation"}},
    {GL_MAX, {"GL_MAX", "gl.MAX", "VK_BLEND_OP_MAX", "D3D11_BLEND_OP_MAX", "D3D12_BLEND_OP_MAX",
              "MTLBlendOperationMax", "\"max\"", "Max", "THREE.MaxEquation"}},
};

namespace {

const char* nameIn(const BlendNameRow* rows, int count, CodeTarget target, GLenum value) {
    for (int r = 0; r < count; ++r)
        if (rows[r].gl == value) return rows[r].in[int(target)];
    return nullptr;
}

}  // namespace

const char* factorName(CodeTarget target, GLenum factor) {
    return nameIn(BlendFactorNames, blendFactorNameCount, target, factor);
}

const char* equationName(CodeTarget target, GLenum equation) {
    return nameIn(BlendEquationNames, blendEquationNameCount, target, equation);
}
