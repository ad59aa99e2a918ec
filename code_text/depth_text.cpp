// A layer's depth state, where it is not the default (tested, written): each
// target's way of turning depth writes or the depth test off for the layer.
#include "snippet_writing.h"

// Appends to the text the blend writer has already begun. Vulkan, Direct3D, Metal and WebGPU
// describe depth as one block, so both settings are written there even when only one differs from
// the default; OpenGL, WebGL, ShaderLab and three.js get a line only for what is off.
void writeDepth(Snippet& s, CodeTarget target, bool depthWrite, bool depthTest) {
    if (depthWrite && depthTest) return;
    // Returns a std::string rather than a pointer, so that its result can be joined with + to the
    // literals around it.
    auto onOff = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
    switch (target) {
    case CodeTarget::OpenGL:
    case CodeTarget::WebGL: {
        bool web = target == CodeTarget::WebGL;
        // Gathers the calls that undo the ones above, since GL state outlasts the draw. The early
        // return means at least one setting is off here, so this is not empty when the closing
        // comment is written. With only the write off it holds glDepthMask(GL_TRUE); alone.
        std::string after;
        if (!depthWrite) {
            s.line(web ? "gl.depthMask(false);" : "glDepthMask(GL_FALSE);");
            after += web ? "gl.depthMask(true);" : "glDepthMask(GL_TRUE);";
        }
        // In GL a disabled depth test also stops depth writes, whatever the depth mask says.
        if (!depthTest) {
            s.line(web ? "gl.disable(gl.DEPTH_TEST);" : "glDisable(GL_DEPTH_TEST);");
            after += std::string(after.empty() ? "" : " ") + (web ? "gl.enable(gl.DEPTH_TEST);" : "glEnable(GL_DEPTH_TEST);");
        }
        s.line("// After the layer is drawn: " + after);
        break;
    }
    case CodeTarget::Vulkan:
        s.line("VkPipelineDepthStencilStateCreateInfo " + s.name("DepthStencilState") + " = {");
        s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO,");
        s.line("    .pNext = NULL,");
        s.line("    .flags = 0,");
        s.line("    .depthTestEnable = " + onOff(depthTest, "VK_TRUE", "VK_FALSE") + ",");
        s.line("    .depthWriteEnable = " + onOff(depthWrite, "VK_TRUE", "VK_FALSE") + ",");
        // Less is GL's own default comparison, and the other targets that name one use the same.
        // It is ignored while the test is off.
        s.line("    .depthCompareOp = VK_COMPARE_OP_LESS,");
        s.line("    .depthBoundsTestEnable = VK_FALSE,");
        s.line("    .stencilTestEnable = VK_FALSE,");
        // With the stencil test off these faces have no effect; they are spelled out so that the
        // structure is complete. The same holds for the depth bounds below.
        s.line("    .front = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0},");
        s.line("    .back = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0},");
        s.line("    .minDepthBounds = 0.0f,");
        s.line("    .maxDepthBounds = 1.0f,");
        s.line("};");
        break;
    case CodeTarget::Direct3D11: {
        std::string desc = s.name("DepthDesc"), state = s.name("DepthState");
        // The empty braces zero the description, which leaves the stencil test off. Zero names no
        // comparison in Direct3D, so DepthFunc is set even when the test is off.
        s.line("D3D11_DEPTH_STENCIL_DESC " + desc + " = {};");
        s.line(desc + ".DepthEnable = " + onOff(depthTest, "TRUE", "FALSE") + ";");
        s.line(desc + ".DepthWriteMask = " +
               onOff(depthWrite, "D3D11_DEPTH_WRITE_MASK_ALL", "D3D11_DEPTH_WRITE_MASK_ZERO") + ";");
        s.line(desc + ".DepthFunc = D3D11_COMPARISON_LESS;");
        s.line("ID3D11DepthStencilState* " + state + " = nullptr;");
        s.line("device->CreateDepthStencilState(&" + desc + ", &" + state + ");");
        // The 0 is the stencil reference, which does not matter with the stencil test off.
        s.line("context->OMSetDepthStencilState(" + state + ", 0);");
        break;
    }
    case CodeTarget::Direct3D12: {
        std::string desc = s.name("DepthDesc");
        // A reference into the pipeline description: the lines change it in place, so they belong
        // before the pipeline is created, and no separate state object is needed.
        s.line("D3D12_DEPTH_STENCIL_DESC& " + desc + " = " + s.name("PipelineDesc") + ".DepthStencilState;");
        s.line(desc + ".DepthEnable = " + onOff(depthTest, "TRUE", "FALSE") + ";");
        s.line(desc + ".DepthWriteMask = " +
               onOff(depthWrite, "D3D12_DEPTH_WRITE_MASK_ALL", "D3D12_DEPTH_WRITE_MASK_ZERO") + ";");
        s.line(desc + ".DepthFunc = D3D12_COMPARISON_FUNC_LESS;");
        break;
    }
    case CodeTarget::Metal: {
        std::string descriptor = s.name("DepthDescriptor");
        s.line("// device: the MTLDevice");
        s.line("MTLDepthStencilDescriptor *" + descriptor + " = [MTLDepthStencilDescriptor new];");
        // Metal's descriptor has no switch for the test. Comparing with Always lets every fragment
        // pass, which amounts to the same, and the depth write stays a separate setting.
        s.line(descriptor + ".depthCompareFunction = " +
               onOff(depthTest, "MTLCompareFunctionLess", "MTLCompareFunctionAlways") + ";");
        s.line(descriptor + ".depthWriteEnabled = " + onOff(depthWrite, "YES", "NO") + ";");
        s.line("[encoder setDepthStencilState:[device newDepthStencilStateWithDescriptor:" + descriptor + "]];");
        break;
    }
    case CodeTarget::WebGPU:
        s.line("// The pipeline's depthStencil:");
        s.line("/** @type {GPUDepthStencilState} */");
        // WebGPU has no switch for the test either, so "always" stands for off. The format has to
        // match the depth attachment of the pass the pipeline is used in.
        s.line("const " + s.name("DepthStencil") + " = { format: \"depth24plus\", depthWriteEnabled: " +
               onOff(depthWrite, "true", "false") + ", depthCompare: " + onOff(depthTest, "\"less\"", "\"always\"") +
               " };");
        break;
    case CodeTarget::ShaderLab:
        // Two independent commands: with both settings off, both lines appear, and the one left at
        // its default is not mentioned.
        if (!depthWrite) s.line("ZWrite Off");
        if (!depthTest) s.line("ZTest Always");
        break;
    case CodeTarget::ThreeJs:
        if (!depthWrite) s.line(s.name("Material") + ".depthWrite = false;");
        if (!depthTest) s.line(s.name("Material") + ".depthTest = false;");
        break;
    case CodeTarget::Canvas:
        s.line("// A canvas has no depth buffer: the layers composite in the order they are drawn.");
        break;
    }
}
