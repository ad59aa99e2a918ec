// Vulkan: the colour attachment's blend state, and the constants of the
// pipeline's colour blend state when a factor takes them.
#include "snippet_writing.h"

// Turns the blend already translated into Vulkan's names (s.blend) into a C initializer for one
// colour attachment, and adds the pipeline-wide colour blend state only when a blend constant or a
// logic operation needs it. The attachment comes first because the second struct takes its
// address.
void writeVulkan(Snippet& s) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    std::string attachment = s.name("BlendAttachment");
    s.notes();
    // VUID-VkPipelineColorBlendAttachmentState-constantAlphaColorBlendFactors-04454
    for (int slot : {ColourSource, ColourDestination})
        if (b.factors[slot] == GL_CONSTANT_ALPHA || b.factors[slot] == GL_ONE_MINUS_CONSTANT_ALPHA) {
            // Concerns the two colour factors only, and is written once even when both take the
            // constant's alpha: the break ends the loop at the first hit.
            s.line("// A portability-subset device (VK_KHR_portability_subset) whose constantAlphaColorBlendFactors "
                   "is VK_FALSE takes no constant-alpha colour factor.");
            break;
        }
    // The fields follow the order of the struct's declaration, which C++20 requires of designated
    // initializers and C does not mind.
    s.line("VkPipelineColorBlendAttachmentState " + attachment + " = {");
    s.line("    .blendEnable = VK_TRUE,");
    s.line(std::string("    .srcColorBlendFactor = ") + f[ColourSource] + ",");
    s.line(std::string("    .dstColorBlendFactor = ") + f[ColourDestination] + ",");
    s.line(std::string("    .colorBlendOp = ") + b.colourEquation + ",");
    s.line(std::string("    .srcAlphaBlendFactor = ") + f[AlphaSource] + ",");
    s.line(std::string("    .dstAlphaBlendFactor = ") + f[AlphaDestination] + ",");
    s.line(std::string("    .alphaBlendOp = ") + b.alphaEquation + ",");
    // In the order red, green, blue, alpha, one name per channel for maskFlags to pick from.
    static const char* const bits[4] = {"VK_COLOR_COMPONENT_R_BIT", "VK_COLOR_COMPONENT_G_BIT",
                                        "VK_COLOR_COMPONENT_B_BIT", "VK_COLOR_COMPONENT_A_BIT"};
    // The full mask is spelled out over two lines to keep the generated text narrow; a partial one
    // is put together from the channels that are on.
    if (b.writesAll) {
        s.line("    .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
        s.line("                      VK_COLOR_COMPONENT_A_BIT,");
    } else {
        s.line("    .colorWriteMask = " + maskFlags(b, bits, "", "0") + ",");
    }
    s.line("};");
    bool logicOp = b.logicOpName != nullptr;
    // A plain blend ends here: the attachment state says everything about it, and the reader's own
    // pipeline state can point at it.
    if (!b.usesConstant && !logicOp) return;
    if (b.usesConstant)
        s.line("// Or leave blendConstants to vkCmdSetBlendConstants, with VK_DYNAMIC_STATE_BLEND_CONSTANTS.");
    s.line("VkPipelineColorBlendStateCreateInfo " + s.name("ColorBlendState") + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line(std::string("    .logicOpEnable = ") + (logicOp ? "VK_TRUE" : "VK_FALSE") + ",");
    // With logicOpEnable false Vulkan ignores this field, but it still needs a valid enumerator.
    s.line(std::string("    .logicOp = ") + (logicOp ? b.logicOpName : "VK_LOGIC_OP_COPY") + ",");
    s.line("    .attachmentCount = 1,");
    s.line("    .pAttachments = &" + attachment + ",");
    // Written for a logic operation without a constant too, since the struct has the field either
    // way.
    s.line("    .blendConstants = {" + constantList(b, true) + "},");
    s.line("};");
}
