#include "carry_notes.h"

namespace {

struct CarryNoteText {
    CarryNote id;
    bool carriesOver;
    const char* words;
};

const CarryNoteText noteTexts[] = {
    // Dual-source blending: the factors read a second output of the fragment's.
    {CarryNote::SecondOutput, true, "{names} read the fragment's second colour: in {api}, {how}."},
    {CarryNote::NoSecondOutput, false,
     "{api} has no factor that reads a second fragment output: {cleared} cannot be written, so this state does not "
     "carry over."},
    // WebGPU: GPUBlendComponent validation, "min" and "max" need both factors "one".
    {CarryNote::MinMaxFactorsMustBeOne, true,
     "{api} requires both factors of a min or max to be one: the {component} factors are written so. GL ignores "
     "them there, so the result is the same."},
    {CarryNote::MinMaxFactorsIgnored, true,
     "GL ignores the factors of a min or max; {api}'s documentation does not say that it does, so the {component} "
     "factors are written as one, which gives GL's result either way."},
    {CarryNote::NoColourFactorForAlpha, true,
     "{api} takes no _COLOR factor for alpha: {renamed}, which give alpha the same value."},
    {CarryNote::NoConstantColour, false,
     "{api} has no constant colour: {cleared} cannot be written, so this state does not carry over."},
    {CarryNote::OneConstantForAllChannels, false,
     "{api} has one constant factor for all four channels. GL_CONSTANT_ALPHA needs it with the alpha copied into "
     "every channel, so GL_CONSTANT_COLOR then gets the alpha in red, green and blue too: this state does not carry "
     "over."},
    {CarryNote::NoConstantAlpha, true,
     "{api} has no constant-alpha factor: GL_CONSTANT_ALPHA is written as {factor} with the constant's alpha copied "
     "into all four channels."},
    // WebGL 1.0, "Blending With Constant Color" (kept by WebGL 2).
    {CarryNote::MixedConstantPairSame, true,
     "{through} refuses a constant-colour and a constant-alpha factor as the two colour factors "
     "(INVALID_OPERATION). With red, green and blue equal to alpha they are the same, so GL_CONSTANT_COLOR is "
     "written for both."},
    {CarryNote::MixedConstantPairFails, false,
     "{through} refuses a constant-colour and a constant-alpha factor as the two colour factors "
     "(INVALID_OPERATION): this blend function fails, and the state does not carry over."},
    // OpenGL ES 3.0, under which WebGL 2 runs, lists it for the source alone.
    {CarryNote::SaturateDestinationFails, false,
     "GL_SRC_ALPHA_SATURATE as the {slot}: WebGL takes it as a source factor only (INVALID_ENUM), so this call "
     "fails, and the state does not carry over."},
    {CarryNote::SaturateDestinationLeftOut, false,
     "GL_SRC_ALPHA_SATURATE as the {slot}: {api} takes it as a source factor only (WebGL refuses it there), so that "
     "line is left out, and the state does not carry over."},
    {CarryNote::SaturateDestinationUntried, true,
     "GL_SRC_ALPHA_SATURATE as the {slot}: {api}'s documentation neither lists it for the destination alone nor "
     "refuses it there; try it on the device."},
    {CarryNote::SeparateAlphaOperation, true,
     "{api} documents an alpha operation of its own (two operations after BlendOp) on its older pages only: check "
     "that your version takes it."},
    {CarryNote::NoLogicOp, false,
     "{api} has no logic op: {name} cannot be written, so the layer blends there instead, and this state does not "
     "carry over."},
    // Vulkan, "Logical Operations": not applied to floating-point or sRGB attachments.
    {CarryNote::VulkanLogicOp, true,
     "Vulkan's logic op belongs to the pipeline's colour blend state, so it holds for every colour attachment; it "
     "needs the logicOp feature of VkPhysicalDeviceFeatures, and it is not applied to a floating-point or sRGB "
     "attachment, which blends instead."},
    {CarryNote::Direct3D11LogicOp, true,
     "The logic op needs Direct3D 11.1: D3D11_BLEND_DESC1 made by ID3D11Device1::CreateBlendState1, on a device "
     "whose D3D11_FEATURE_DATA_D3D11_OPTIONS.OutputMergerLogicOp is TRUE. BlendEnable and LogicOpEnable may not "
     "both be TRUE: blending is off, as the logic op replaces it in GL."},
    {CarryNote::Direct3D12LogicOp, true,
     "The logic op needs a device whose D3D12_FEATURE_DATA_D3D12_OPTIONS.OutputMergerLogicOp is TRUE. BlendEnable "
     "and LogicOpEnable may not both be TRUE: blending is off, as the logic op replaces it in GL."},
    {CarryNote::ShaderLabLogicOp, true,
     "ShaderLab documents its logical BlendOp operations for Direct3D 11.1 only, in gamma colour space: elsewhere "
     "{name} may not be applied."},
    // VK_EXT_blend_operation_advanced: colorBlendOp and alphaBlendOp the same advanced operation.
    {CarryNote::VulkanAdvancedEquation, true,
     "Needs the device extension VK_EXT_blend_operation_advanced (advancedBlendMaxColorAttachments at least 1). The "
     "factors are ignored; colours are taken as premultiplied, as with "
     "VkPipelineColorBlendAdvancedStateCreateInfoEXT's defaults. Without advancedBlendCoherentOperations, put a "
     "barrier with VK_ACCESS_COLOR_ATTACHMENT_READ_NONCOHERENT_BIT_EXT between draws that overlap."},
    {CarryNote::NoAdvancedEquation, false,
     "{api} has no advanced blend equations: {name} cannot be written. The usual replacement is programmable "
     "blending: a fragment shader that reads the destination (framebuffer fetch where the device has it, else the "
     "target copied to a texture and sampled) and works the equation out itself. Written here as source-over on "
     "premultiplied colour in its place, so this state does not carry over."},
    {CarryNote::WholeWriteMask, false,
     "{api} writes every channel or none (Material.colorWrite): a mask of {mask} alone cannot be written, so every "
     "channel is written, and this state does not carry over."},
};

const CarryNoteText& textOf(CarryNote id) {
    for (const CarryNoteText& t : noteTexts)
        if (t.id == id) return t;
    return noteTexts[0];
}

}  // namespace

TargetNote carryNote(CarryNote id, std::initializer_list<TextField> fields) {
    return {id, filledText(textOf(id).words, fields)};
}

bool carriesOver(CarryNote id) { return textOf(id).carriesOver; }
