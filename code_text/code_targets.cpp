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
     "0, 1, name)), with one draw buffer (GL_MAX_DUAL_SOURCE_DRAW_BUFFERS)",
     "glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);  // in a multisampled framebuffer; after the layer: "
     "glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);", "GL_SAMPLE_ALPHA_TO_COVERAGE"},
    {"WebGL 2 (JavaScript)", "WebGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Refused, true,
     true, true, true,
     "the WEBGL_blend_func_extended extension (const blendFuncExtended = gl.getExtension(\"WEBGL_blend_func_extended\")) "
     "and the shader's output at layout(location = 0, index = 1) under #extension GL_EXT_blend_func_extended : require",
     "gl.enable(gl.SAMPLE_ALPHA_TO_COVERAGE);  // in a multisampled framebuffer; after the layer: "
     "gl.disable(gl.SAMPLE_ALPHA_TO_COVERAGE);", "SAMPLE_ALPHA_TO_COVERAGE"},
    {"Vulkan (C)", "Vulkan", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true,
     true, "the device's dualSrcBlend feature and the fragment shader's output at layout(location = 0, index = 1)",
     "// the layer's pipeline's pMultisampleState, in a 4-sample render pass:\n"
     "VkPipelineMultisampleStateCreateInfo {layer}MultisampleState = {\n"
     "    .sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO,\n"
     "    .pNext = NULL,\n"
     "    .flags = 0,\n"
     "    .rasterizationSamples = VK_SAMPLE_COUNT_4_BIT,\n"
     "    .sampleShadingEnable = VK_FALSE,\n"
     "    .minSampleShading = 0.0f,\n"
     "    .pSampleMask = NULL,\n"
     "    .alphaToCoverageEnable = VK_TRUE,\n"
     "    .alphaToOneEnable = VK_FALSE,\n"
     "};", "alphaToCoverageEnable"},
    {"Direct3D 11 (C++)", "Direct3D 11", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true, true,
     "the pixel shader's SV_Target1 output beside SV_Target0, with one render target bound", nullptr, "AlphaToCoverageEnable"},
    {"Direct3D 12 (C++)", "Direct3D 12", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true, true,
     "the pixel shader's SV_Target1 output beside SV_Target0, with one render target in the pipeline", nullptr, "AlphaToCoverageEnable"},
    {"Metal (Objective-C)", "Metal", ConstantAlpha::Own, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, true, true, "the fragment function's output at [[color(0), index(1)]]",
     "{layer}PipelineDescriptor.alphaToCoverageEnabled = YES;  // with a rasterSampleCount of 4", "alphaToCoverageEnabled"},
    {"WebGPU (JavaScript)", "WebGPU", ConstantAlpha::OneFactor, MinMaxFactors::MustBeOne, SaturateDestination::Unknown,
     true, false, true, true,
     "the device's \"dual-source-blending\" feature and, under WGSL's enable dual_source_blending;, outputs at "
     "@location(0) @blend_src(0) and @location(0) @blend_src(1)",
     "// the layer's pipeline's multisample, into a texture of sampleCount 4:\n"
     "/** @type {GPUMultisampleState} */\n"
     "const {layer}Multisample = { count: 4, alphaToCoverageEnabled: true };", "alphaToCoverageEnabled"},
    {"Unity ShaderLab", "ShaderLab", ConstantAlpha::None, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, false, true, nullptr, "AlphaToMask On  // with MSAA on the camera's target", "AlphaToMask"},
    {"three.js (JavaScript)", "three.js", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     true, true, false, nullptr,
     "{layer}Material.alphaToCoverage = true;  // with a multisampled WebGLRenderTarget (samples: 4)",
     "alphaToCoverage"},
    // The canvas has no factors at all: only its operators, which its text names.
    {"Canvas 2D / CSS", "the canvas", ConstantAlpha::None, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     false, true, false, nullptr,
     "// the canvas has no alpha to coverage: its bitmap holds one sample a pixel, so this layer blends as it is", nullptr},
};
