#include "code_targets.h"

// Each rule is cited where the text it produces says it. Columns: label, name,
// constant alpha, min and max factors, saturate as a destination, alpha takes
// _COLOR factors, refuses a mixed constant pair, documents a separate alpha
// operation, masks each channel on its own, the second output of dual-source
// blending.
const CodeTargetEntry CodeTargets[codeTargetCount] = {
    {"OpenGL (C)", "OpenGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true,
     true,
     // ARB_blend_func_extended, core in OpenGL 3.3.
     "the fragment shader's output at layout(location = 0, index = 1) (or bound by glBindFragDataLocationIndexed(program, "
     "0, 1, name)), with one draw buffer (GL_MAX_DUAL_SOURCE_DRAW_BUFFERS)"},
    {"WebGL 2 (JavaScript)", "WebGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Refused, true,
     true, true, true,
     "the WEBGL_blend_func_extended extension (const blendFuncExtended = gl.getExtension(\"WEBGL_blend_func_extended\")) "
     "and the shader's output at layout(location = 0, index = 1) under #extension GL_EXT_blend_func_extended : require"},
    {"Vulkan (C)", "Vulkan", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true,
     true, "the device's dualSrcBlend feature and the fragment shader's output at layout(location = 0, index = 1)"},
    {"Direct3D 11 (C++)", "Direct3D 11", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true, true,
     "the pixel shader's SV_Target1 output beside SV_Target0, with one render target bound"},
    {"Direct3D 12 (C++)", "Direct3D 12", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true, true,
     "the pixel shader's SV_Target1 output beside SV_Target0, with one render target in the pipeline"},
    {"Metal (Objective-C)", "Metal", ConstantAlpha::Own, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, true, true, "the fragment function's output at [[color(0), index(1)]]"},
    {"WebGPU (JavaScript)", "WebGPU", ConstantAlpha::OneFactor, MinMaxFactors::MustBeOne, SaturateDestination::Unknown,
     true, false, true, true,
     "the device's \"dual-source-blending\" feature and, under WGSL's enable dual_source_blending;, outputs at "
     "@location(0) @blend_src(0) and @location(0) @blend_src(1)"},
    {"Unity ShaderLab", "ShaderLab", ConstantAlpha::None, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, false, true, nullptr},
    {"three.js (JavaScript)", "three.js", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     true, true, false, nullptr},
    // The canvas has no factors at all: only its operators, which its text names.
    {"Canvas 2D / CSS", "the canvas", ConstantAlpha::None, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     false, true, false, nullptr},
};
