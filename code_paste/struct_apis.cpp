#include "struct_apis.h"

namespace {

int slot(Slot s) { return int(s); }

// Vulkan's attachment state and Direct3D 11's render-target desc hold the
// same fields in the same order.
const std::vector<int> blendFieldOrder = {
    slot(Slot::Enable),           slot(Slot::ColourSource),     slot(Slot::ColourDestination), slot(Slot::ColourOp),
    slot(Slot::AlphaSource),      slot(Slot::AlphaDestination), slot(Slot::AlphaOp),           slot(Slot::WriteMask)};

// Direct3D 11 and 12 name their render-target blend desc's fields alike.
const std::vector<Field> direct3dFields = {
    {"BlendEnable", Slot::Enable},        {"SrcBlend", Slot::ColourSource},
    {"DestBlend", Slot::ColourDestination}, {"BlendOp", Slot::ColourOp},
    {"SrcBlendAlpha", Slot::AlphaSource},   {"DestBlendAlpha", Slot::AlphaDestination},
    {"BlendOpAlpha", Slot::AlphaOp},        {"RenderTargetWriteMask", Slot::WriteMask},
    {"LogicOpEnable", Slot::LogicOpEnable}, {"LogicOp", Slot::LogicOp},
    {"BlendFactor", Slot::Constants}};

}  // namespace

const std::vector<StructApi>& structApis() {
    static const std::vector<StructApi> apis = {
        {CodeTarget::Vulkan,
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
         {{"VkPipelineColorBlendAttachmentState", blendFieldOrder},
          {"VkPipelineColorBlendStateCreateInfo",
           {notRead, notRead, notRead, slot(Slot::LogicOpEnable), slot(Slot::LogicOp), notRead, notRead,
            slot(Slot::Constants)}}},
         "VK_BLEND_FACTOR_ZERO",
         "VK_BLEND_OP_ADD",
         "VK_LOGIC_OP_CLEAR"},
        {CodeTarget::Direct3D11,
         {"D3D11_BLEND", "D3D11_RENDER_TARGET_BLEND_DESC"},
         direct3dFields,
         {"D3D11_COLOR_WRITE_ENABLE_RED", "D3D11_COLOR_WRITE_ENABLE_GREEN", "D3D11_COLOR_WRITE_ENABLE_BLUE",
          "D3D11_COLOR_WRITE_ENABLE_ALPHA"},
         {{"D3D11_RENDER_TARGET_BLEND_DESC", blendFieldOrder},
          {"D3D11_BLEND_DESC", {notRead, notRead, renderTargets}}},
         nullptr,
         nullptr,
         "D3D11_LOGIC_OP_CLEAR"},
        {CodeTarget::Direct3D12,
         {"D3D12_BLEND", "D3D12_RENDER_TARGET_BLEND_DESC"},
         direct3dFields,
         {"D3D12_COLOR_WRITE_ENABLE_RED", "D3D12_COLOR_WRITE_ENABLE_GREEN", "D3D12_COLOR_WRITE_ENABLE_BLUE",
          "D3D12_COLOR_WRITE_ENABLE_ALPHA"},
         {{"D3D12_RENDER_TARGET_BLEND_DESC",
           {slot(Slot::Enable), slot(Slot::LogicOpEnable), slot(Slot::ColourSource), slot(Slot::ColourDestination),
            slot(Slot::ColourOp), slot(Slot::AlphaSource), slot(Slot::AlphaDestination), slot(Slot::AlphaOp),
            slot(Slot::LogicOp), slot(Slot::WriteMask)}},
          {"D3D12_BLEND_DESC", {notRead, notRead, renderTargets}}},
         nullptr,
         nullptr,
         "D3D12_LOGIC_OP_CLEAR"},
        {CodeTarget::Metal,
         {"RGBBlendFactor", "MTLRenderPipelineColorAttachmentDescriptor", "MTLBlend", "setBlendColorRed"},
         {{"blendingEnabled", Slot::Enable},
          {"isBlendingEnabled", Slot::Enable},
          {"sourceRGBBlendFactor", Slot::ColourSource},
          {"destinationRGBBlendFactor", Slot::ColourDestination},
          {"rgbBlendOperation", Slot::ColourOp},
          {"sourceAlphaBlendFactor", Slot::AlphaSource},
          {"destinationAlphaBlendFactor", Slot::AlphaDestination},
          {"alphaBlendOperation", Slot::AlphaOp},
          {"writeMask", Slot::WriteMask}},
         {"MTLColorWriteMaskRed", "MTLColorWriteMaskGreen", "MTLColorWriteMaskBlue", "MTLColorWriteMaskAlpha"},
         {},
         nullptr,
         nullptr,
         nullptr},
    };
    return apis;
}
