// Vulkan: the colour attachment's blend state, and the constants of the
// pipeline's colour blend state when a factor takes them; the depth-stencil
// state; the colour attachment's format; weighted blended OIT's passes; its
// records' fields as the struct reader reads them.
#include "api_backend.h"

namespace {

void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    std::string attachment = s.name("BlendAttachment");
    s.notes();
    // VUID-VkPipelineColorBlendAttachmentState-constantAlphaColorBlendFactors-04454
    for (int slot : {ColourSource, ColourDestination})
        if (b.factors[slot] == GL_CONSTANT_ALPHA || b.factors[slot] == GL_ONE_MINUS_CONSTANT_ALPHA) {
            s.line("// A portability-subset device (VK_KHR_portability_subset) whose constantAlphaColorBlendFactors "
                   "is VK_FALSE takes no constant-alpha colour factor.");
            break;
        }
    s.line("VkPipelineColorBlendAttachmentState " + attachment + " = {");
    s.line("    .blendEnable = VK_TRUE,");
    s.line(std::string("    .srcColorBlendFactor = ") + f[ColourSource] + ",");
    s.line(std::string("    .dstColorBlendFactor = ") + f[ColourDestination] + ",");
    s.line(std::string("    .colorBlendOp = ") + b.colourEquation + ",");
    s.line(std::string("    .srcAlphaBlendFactor = ") + f[AlphaSource] + ",");
    s.line(std::string("    .dstAlphaBlendFactor = ") + f[AlphaDestination] + ",");
    s.line(std::string("    .alphaBlendOp = ") + b.alphaEquation + ",");
    static const char* const bits[4] = {"VK_COLOR_COMPONENT_R_BIT", "VK_COLOR_COMPONENT_G_BIT",
                                        "VK_COLOR_COMPONENT_B_BIT", "VK_COLOR_COMPONENT_A_BIT"};
    if (b.writesAll) {
        s.line("    .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
        s.line("                      VK_COLOR_COMPONENT_A_BIT,");
    } else {
        s.line("    .colorWriteMask = " + maskFlags(b, bits, "", "0") + ",");
    }
    s.line("};");
    bool logicOp = b.logicOpName != nullptr;
    if (!b.usesConstant && !logicOp) return;
    if (b.usesConstant)
        s.line("// Or leave blendConstants to vkCmdSetBlendConstants, with VK_DYNAMIC_STATE_BLEND_CONSTANTS.");
    s.line("VkPipelineColorBlendStateCreateInfo " + s.name("ColorBlendState") + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line(std::string("    .logicOpEnable = ") + (logicOp ? "VK_TRUE" : "VK_FALSE") + ",");
    s.line(std::string("    .logicOp = ") + (logicOp ? b.logicOpName : "VK_LOGIC_OP_COPY") + ",");
    s.line("    .attachmentCount = 1,");
    s.line("    .pAttachments = &" + attachment + ",");
    s.line("    .blendConstants = {" + constantList(b, true) + "},");
    s.line("};");
}

void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    auto onOff = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
    s.line("VkPipelineDepthStencilStateCreateInfo " + s.name("DepthStencilState") + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line("    .depthTestEnable = " + onOff(depthTest, "VK_TRUE", "VK_FALSE") + ",");
    s.line("    .depthWriteEnable = " + onOff(depthWrite, "VK_TRUE", "VK_FALSE") + ",");
    s.line("    .depthCompareOp = VK_COMPARE_OP_LESS,");
    s.line("    .depthBoundsTestEnable = VK_FALSE,");
    s.line("    .stencilTestEnable = VK_FALSE,");
    s.line("    .front = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0},");
    s.line("    .back = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0},");
    s.line("    .minDepthBounds = 0.0f,");
    s.line("    .maxDepthBounds = 1.0f,");
    s.line("};");
}

void writeRenderTarget(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    text += "// the format of the render pass's colour attachment and of its image\n";
    text += std::string("const VkFormat colorAttachmentFormat = ") + name + ";\n";
}

OitFormats oitFormats(bool single) {
    return {single ? "VK_FORMAT_R32G32B32A32_SFLOAT" : "VK_FORMAT_R16G16B16A16_SFLOAT", "VK_FORMAT_R16_SFLOAT"};
}

void vulkanAttachment(Snippet& s, const char* name, const char* source, const char* destination) {
    s.line(std::string("    {   // ") + name);
    s.line("        .blendEnable = VK_TRUE,");
    s.line(std::string("        .srcColorBlendFactor = ") + source + ",");
    s.line(std::string("        .dstColorBlendFactor = ") + destination + ",");
    s.line("        .colorBlendOp = VK_BLEND_OP_ADD,");
    s.line(std::string("        .srcAlphaBlendFactor = ") + source + ",");
    s.line(std::string("        .dstAlphaBlendFactor = ") + destination + ",");
    s.line("        .alphaBlendOp = VK_BLEND_OP_ADD,");
    s.line("        .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
    s.line("                          VK_COLOR_COMPONENT_A_BIT,");
    s.line("    },");
}

void vulkanBlendState(Snippet& s, const char* name, const char* attachments, int count) {
    s.line(std::string("VkPipelineColorBlendStateCreateInfo ") + name + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line("    .logicOpEnable = VK_FALSE,");
    s.line("    .logicOp = VK_LOGIC_OP_COPY,");
    s.line("    .attachmentCount = " + std::to_string(count) + ",");
    s.line(std::string("    .pAttachments = ") + attachments + ",");
    s.line("    .blendConstants = {0.0f, 0.0f, 0.0f, 0.0f},");
    s.line("};");
}

void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line("// The layers' render pass: two colour attachments (the accumulation cleared to 0, the revealage to 1)");
    s.line("// and the opaque pass's depth attachment, loaded; the pipeline's independent blend state for each.");
    s.line(std::string("const VkFormat oitFormats[2] = {") + f.accumulation + ", " + f.revealage + "};");
    s.line("const VkClearColorValue oitClears[2] = {{.float32 = {0.0f, 0.0f, 0.0f, 0.0f}}, {.float32 = {1.0f, 1.0f, 1.0f, 1.0f}}};");
    s.line("const VkPipelineColorBlendAttachmentState oitAttachments[2] = {");
    vulkanAttachment(s, "accumulation", "VK_BLEND_FACTOR_ONE", "VK_BLEND_FACTOR_ONE");
    vulkanAttachment(s, "revealage", "VK_BLEND_FACTOR_ZERO", "VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR");
    s.line("};");
    s.line("// Without the independentBlend feature every attachment must take the same state.");
    vulkanBlendState(s, "oitColorBlendState", "oitAttachments", 2);
    writeDepth(s, false, true);  // tested against the opaque depth, not written
    s.line("// The composite's pipeline, into the opaque scene's colour attachment, no depth test:");
    s.line("const VkPipelineColorBlendAttachmentState oitCompositeAttachment = {");
    s.line("    .blendEnable = VK_TRUE,");
    s.line("    .srcColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,");
    s.line("    .dstColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA,");
    s.line("    .colorBlendOp = VK_BLEND_OP_ADD,");
    s.line("    .srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,");
    s.line("    .dstAlphaBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA,");
    s.line("    .alphaBlendOp = VK_BLEND_OP_ADD,");
    s.line("    .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
    s.line("                      VK_COLOR_COMPONENT_A_BIT,");
    s.line("};");
    vulkanBlendState(s, "oitCompositeBlendState", "&oitCompositeAttachment", 1);
    s.text += commentBlock("The layers' fragment shader", "GLSL for glslangValidator -V",
                      weightedLayerShader(ShadingLanguage::GlslVulkan, w));
    s.text += commentBlock("The composite's fragment shader", "GLSL for glslangValidator -V",
                      weightedCompositeShader(ShadingLanguage::GlslVulkan));
}

}  // namespace

// What the struct reader needs of its descriptors.
const StructApi vulkanStruct = {CodeTarget::Vulkan,
     {"VK_BLEND_", "VkPipelineColorBlend", "VK_LOGIC_OP_"},
     {{"blendEnable", Slot::Enable},
      {"srcColorBlendFactor", Slot::ColourSource},
      {"dstColorBlendFactor", Slot::ColourDestination},
      {"colorBlendOp", Slot::ColourOp},
      {"srcAlphaBlendFactor", Slot::AlphaSource},
      {"dstAlphaBlendFactor", Slot::AlphaDestination},
      {"alphaBlendOp", Slot::AlphaOp},
      {"colorWriteMask", Slot::WriteMask},
      {"logicOpEnable", Slot::LogicOpEnable},
      {"logicOp", Slot::LogicOp},
      {"blendConstants", Slot::Constants}},
     {"VK_COLOR_COMPONENT_R_BIT", "VK_COLOR_COMPONENT_G_BIT", "VK_COLOR_COMPONENT_B_BIT", "VK_COLOR_COMPONENT_A_BIT"},
     {{"VkPipelineColorBlendAttachmentState", blendFieldOrder()},
      {"VkPipelineColorBlendStateCreateInfo",
       {notRead, notRead, notRead, structSlot(Slot::LogicOpEnable), structSlot(Slot::LogicOp), notRead, notRead,
        structSlot(Slot::Constants)}}},
     "VK_BLEND_FACTOR_ZERO",
     "VK_BLEND_OP_ADD",
     "VK_LOGIC_OP_CLEAR"};

const ApiBackend vulkanApi = {CodeTarget::Vulkan, writeBlend,    writeDepth, writeRenderTarget,
                              oitFormats,         writeWeighted, "",         nullptr,          &vulkanStruct};
