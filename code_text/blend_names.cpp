#define GL_GLEXT_PROTOTYPES
#include "blend_names.h"

#include "layer_blend.h"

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
    // The fragment's second output (dual-source blending): WebGL's through
    // WEBGL_blend_func_extended; ShaderLab and three.js have none.
    {GL_SRC1_COLOR,
     {"GL_SRC1_COLOR", "blendFuncExtended.SRC1_COLOR_WEBGL", "VK_BLEND_FACTOR_SRC1_COLOR", "D3D11_BLEND_SRC1_COLOR",
      "D3D12_BLEND_SRC1_COLOR", "MTLBlendFactorSource1Color", "\"src1\"", nullptr, nullptr}},
    {GL_ONE_MINUS_SRC1_COLOR,
     {"GL_ONE_MINUS_SRC1_COLOR", "blendFuncExtended.ONE_MINUS_SRC1_COLOR_WEBGL",
      "VK_BLEND_FACTOR_ONE_MINUS_SRC1_COLOR", "D3D11_BLEND_INV_SRC1_COLOR", "D3D12_BLEND_INV_SRC1_COLOR",
      "MTLBlendFactorOneMinusSource1Color", "\"one-minus-src1\"", nullptr, nullptr}},
    {GL_SRC1_ALPHA,
     {"GL_SRC1_ALPHA", "blendFuncExtended.SRC1_ALPHA_WEBGL", "VK_BLEND_FACTOR_SRC1_ALPHA", "D3D11_BLEND_SRC1_ALPHA",
      "D3D12_BLEND_SRC1_ALPHA", "MTLBlendFactorSource1Alpha", "\"src1-alpha\"", nullptr, nullptr}},
    {GL_ONE_MINUS_SRC1_ALPHA,
     {"GL_ONE_MINUS_SRC1_ALPHA", "blendFuncExtended.ONE_MINUS_SRC1_ALPHA_WEBGL",
      "VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA", "D3D11_BLEND_INV_SRC1_ALPHA", "D3D12_BLEND_INV_SRC1_ALPHA",
      "MTLBlendFactorOneMinusSource1Alpha", "\"one-minus-src1-alpha\"", nullptr, nullptr}},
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
    // The advanced equations: OpenGL's (GL_KHR_blend_equation_advanced) and
    // Vulkan's (VK_EXT_blend_operation_advanced) alone.
    {GL_MULTIPLY_KHR, {"GL_MULTIPLY_KHR", nullptr, "VK_BLEND_OP_MULTIPLY_EXT"}},
    {GL_SCREEN_KHR, {"GL_SCREEN_KHR", nullptr, "VK_BLEND_OP_SCREEN_EXT"}},
    {GL_OVERLAY_KHR, {"GL_OVERLAY_KHR", nullptr, "VK_BLEND_OP_OVERLAY_EXT"}},
    {GL_DARKEN_KHR, {"GL_DARKEN_KHR", nullptr, "VK_BLEND_OP_DARKEN_EXT"}},
    {GL_LIGHTEN_KHR, {"GL_LIGHTEN_KHR", nullptr, "VK_BLEND_OP_LIGHTEN_EXT"}},
    {GL_COLORDODGE_KHR, {"GL_COLORDODGE_KHR", nullptr, "VK_BLEND_OP_COLORDODGE_EXT"}},
    {GL_COLORBURN_KHR, {"GL_COLORBURN_KHR", nullptr, "VK_BLEND_OP_COLORBURN_EXT"}},
    {GL_HARDLIGHT_KHR, {"GL_HARDLIGHT_KHR", nullptr, "VK_BLEND_OP_HARDLIGHT_EXT"}},
    {GL_SOFTLIGHT_KHR, {"GL_SOFTLIGHT_KHR", nullptr, "VK_BLEND_OP_SOFTLIGHT_EXT"}},
    {GL_DIFFERENCE_KHR, {"GL_DIFFERENCE_KHR", nullptr, "VK_BLEND_OP_DIFFERENCE_EXT"}},
    {GL_EXCLUSION_KHR, {"GL_EXCLUSION_KHR", nullptr, "VK_BLEND_OP_EXCLUSION_EXT"}},
    {GL_HSL_HUE_KHR, {"GL_HSL_HUE_KHR", nullptr, "VK_BLEND_OP_HSL_HUE_EXT"}},
    {GL_HSL_SATURATION_KHR, {"GL_HSL_SATURATION_KHR", nullptr, "VK_BLEND_OP_HSL_SATURATION_EXT"}},
    {GL_HSL_COLOR_KHR, {"GL_HSL_COLOR_KHR", nullptr, "VK_BLEND_OP_HSL_COLOR_EXT"}},
    {GL_HSL_LUMINOSITY_KHR, {"GL_HSL_LUMINOSITY_KHR", nullptr, "VK_BLEND_OP_HSL_LUMINOSITY_EXT"}},
};

// Only Vulkan, Direct3D 11.1 and 12 and ShaderLab (on Direct3D 11.1) have logic
// ops; ShaderLab names them as BlendOp operations.
const BlendNameRow LogicOpNames[logicOpNameCount] = {
    {GL_CLEAR, {"GL_CLEAR", nullptr, "VK_LOGIC_OP_CLEAR", "D3D11_LOGIC_OP_CLEAR", "D3D12_LOGIC_OP_CLEAR", nullptr, nullptr,
      "LogicalClear", nullptr}},
    {GL_AND, {"GL_AND", nullptr, "VK_LOGIC_OP_AND", "D3D11_LOGIC_OP_AND", "D3D12_LOGIC_OP_AND", nullptr, nullptr,
      "LogicalAnd", nullptr}},
    {GL_AND_REVERSE, {"GL_AND_REVERSE", nullptr, "VK_LOGIC_OP_AND_REVERSE", "D3D11_LOGIC_OP_AND_REVERSE", "D3D12_LOGIC_OP_AND_REVERSE", nullptr, nullptr,
      "LogicalAndReverse", nullptr}},
    {GL_COPY, {"GL_COPY", nullptr, "VK_LOGIC_OP_COPY", "D3D11_LOGIC_OP_COPY", "D3D12_LOGIC_OP_COPY", nullptr, nullptr,
      "LogicalCopy", nullptr}},
    {GL_AND_INVERTED, {"GL_AND_INVERTED", nullptr, "VK_LOGIC_OP_AND_INVERTED", "D3D11_LOGIC_OP_AND_INVERTED", "D3D12_LOGIC_OP_AND_INVERTED", nullptr, nullptr,
      "LogicalAndInverted", nullptr}},
    {GL_NOOP, {"GL_NOOP", nullptr, "VK_LOGIC_OP_NO_OP", "D3D11_LOGIC_OP_NOOP", "D3D12_LOGIC_OP_NOOP", nullptr, nullptr,
      "LogicalNoop", nullptr}},
    {GL_XOR, {"GL_XOR", nullptr, "VK_LOGIC_OP_XOR", "D3D11_LOGIC_OP_XOR", "D3D12_LOGIC_OP_XOR", nullptr, nullptr,
      "LogicalXor", nullptr}},
    {GL_OR, {"GL_OR", nullptr, "VK_LOGIC_OP_OR", "D3D11_LOGIC_OP_OR", "D3D12_LOGIC_OP_OR", nullptr, nullptr,
      "LogicalOr", nullptr}},
    {GL_NOR, {"GL_NOR", nullptr, "VK_LOGIC_OP_NOR", "D3D11_LOGIC_OP_NOR", "D3D12_LOGIC_OP_NOR", nullptr, nullptr,
      "LogicalNor", nullptr}},
    {GL_EQUIV, {"GL_EQUIV", nullptr, "VK_LOGIC_OP_EQUIVALENT", "D3D11_LOGIC_OP_EQUIV", "D3D12_LOGIC_OP_EQUIV", nullptr, nullptr,
      "LogicalEquivalence", nullptr}},
    {GL_INVERT, {"GL_INVERT", nullptr, "VK_LOGIC_OP_INVERT", "D3D11_LOGIC_OP_INVERT", "D3D12_LOGIC_OP_INVERT", nullptr, nullptr,
      "LogicalInvert", nullptr}},
    {GL_OR_REVERSE, {"GL_OR_REVERSE", nullptr, "VK_LOGIC_OP_OR_REVERSE", "D3D11_LOGIC_OP_OR_REVERSE", "D3D12_LOGIC_OP_OR_REVERSE", nullptr, nullptr,
      "LogicalOrReverse", nullptr}},
    {GL_COPY_INVERTED, {"GL_COPY_INVERTED", nullptr, "VK_LOGIC_OP_COPY_INVERTED", "D3D11_LOGIC_OP_COPY_INVERTED", "D3D12_LOGIC_OP_COPY_INVERTED", nullptr, nullptr,
      "LogicalCopyInverted", nullptr}},
    {GL_OR_INVERTED, {"GL_OR_INVERTED", nullptr, "VK_LOGIC_OP_OR_INVERTED", "D3D11_LOGIC_OP_OR_INVERTED", "D3D12_LOGIC_OP_OR_INVERTED", nullptr, nullptr,
      "LogicalOrInverted", nullptr}},
    {GL_NAND, {"GL_NAND", nullptr, "VK_LOGIC_OP_NAND", "D3D11_LOGIC_OP_NAND", "D3D12_LOGIC_OP_NAND", nullptr, nullptr,
      "LogicalNand", nullptr}},
    {GL_SET, {"GL_SET", nullptr, "VK_LOGIC_OP_SET", "D3D11_LOGIC_OP_SET", "D3D12_LOGIC_OP_SET", nullptr, nullptr,
      "LogicalSet", nullptr}},
};

namespace {

// Finds the row by its GL value, then reads the target's cell. A null result has two causes the
// caller cannot tell apart: no row holds the value, or the row exists and its cell is null.
// GL_CONSTANT_ALPHA for Direct3D 11 is of the second kind, as its row is found and the fourth cell
// is null. The target must be below codeTargetCount, since it indexes the array unchecked.
const char* nameIn(const BlendNameRow* rows, int count, CodeTarget target, GLenum value) {
    // The first match ends the search, so a GL value given two rows would only ever show the names
    // of the upper one.
    for (int r = 0; r < count; ++r)
        if (rows[r].gl == value) return rows[r].in[int(target)];
    // Reached when the value is in no row, for instance a logic op passed with the factor table.
    return nullptr;
}

}  // namespace

const char* factorName(CodeTarget target, GLenum factor) {
    return nameIn(BlendFactorNames, blendFactorNameCount, target, factor);
}

const char* equationName(CodeTarget target, GLenum equation) {
    return nameIn(BlendEquationNames, blendEquationNameCount, target, equation);
}

const char* logicOpNameIn(CodeTarget target, GLenum operation) {
    return nameIn(LogicOpNames, logicOpNameCount, target, operation);
}

// The match is exact, case and punctuation included: for WebGPU the text "src" with its quotes
// finds GL_SRC_COLOR, while the bare letters src find nothing. The caller picks the table, and
// count must be that table's own length. For OpenGL the result is false whatever the name, as each
// cell of that column is null.
bool valueNamed(const BlendNameRow* rows, int count, CodeTarget target, const std::string& name, GLenum* value) {
    for (int r = 0; r < count; ++r) {
        // Several targets may have no name in this row, so the cell must be tested before the
        // comparison: comparing a std::string with a null pointer is undefined.
        const char* n = rows[r].in[int(target)];
        // The comma makes one statement of storing the row's GL value and returning true.
        if (n != nullptr && name == n) return *value = rows[r].gl, true;
    }
    // On failure *value has not been touched, so a caller's earlier value survives and must not be
    // taken for a result.
    return false;
}
