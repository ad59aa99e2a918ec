// Direct3D 11 and 12: the render target's blend description, and the one
// blend factor when a factor takes it.
#include "snippet_writing.h"

namespace {

std::string factorArray(const Snippet& s) {
    return "const FLOAT " + s.name("BlendFactor") + "[4] = {" + constantList(s.blend, true) + "};";
}

void writeFields(Snippet& s, const std::string& target) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    s.line(target + ".BlendEnable = TRUE;");
    s.line(target + ".SrcBlend = " + f[ColourSource] + ";");
    s.line(target + ".DestBlend = " + f[ColourDestination] + ";");
    s.line(target + ".BlendOp = " + b.colourEquation + ";");
    s.line(target + ".SrcBlendAlpha = " + f[AlphaSource] + ";");
    s.line(target + ".DestBlendAlpha = " + f[AlphaDestination] + ";");
    s.line(target + ".BlendOpAlpha = " + b.alphaEquation + ";");
}

}  // namespace

void writeDirect3D11(Snippet& s) {
    s.line("// device: the ID3D11Device, context: its ID3D11DeviceContext");
    s.notes();
    std::string desc = s.name("BlendDesc"), target = s.name("BlendTarget"), state = s.name("BlendState");
    s.line("D3D11_BLEND_DESC " + desc + " = {};");
    s.line("D3D11_RENDER_TARGET_BLEND_DESC& " + target + " = " + desc + ".RenderTarget[0];");
    writeFields(s, target);
    s.line(target + ".RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;");
    s.line("ID3D11BlendState* " + state + " = nullptr;");
    s.line("device->CreateBlendState(&" + desc + ", &" + state + ");");
    if (s.blend.usesConstant) {
        s.line(factorArray(s));
        s.line("context->OMSetBlendState(" + state + ", " + s.name("BlendFactor") + ", 0xffffffff);");
    } else {
        s.line("context->OMSetBlendState(" + state + ", nullptr, 0xffffffff);");
    }
}

void writeDirect3D12(Snippet& s) {
    s.line("// " + s.name("PipelineDesc") +
           ": the layer's D3D12_GRAPHICS_PIPELINE_STATE_DESC, commandList: the "
           "ID3D12GraphicsCommandList that draws it");
    s.notes();
    std::string target = s.name("BlendTarget");
    s.line("D3D12_RENDER_TARGET_BLEND_DESC& " + target + " = " + s.name("PipelineDesc") +
           ".BlendState.RenderTarget[0];");
    writeFields(s, target);
    s.line(target + ".LogicOpEnable = FALSE;");
    s.line(target + ".LogicOp = D3D12_LOGIC_OP_NOOP;");
    s.line(target + ".RenderTargetWriteMask = D3D12_COLOR_WRITE_ENABLE_ALL;");
    if (!s.blend.usesConstant) return;
    s.line(factorArray(s));
    s.line("commandList->OMSetBlendFactor(" + s.name("BlendFactor") + ");");
}
