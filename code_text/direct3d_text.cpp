// Direct3D 11 and 12: the render target's blend description with its logic op
// and write mask, and the one blend factor when a factor takes it.
#include "snippet_writing.h"

namespace {

// Declares the array under the name that the set call after it passes on, so the two must keep the
// same suffix. The channels are C literals: 0.5 is written 0.5f.
std::string factorArray(const Snippet& s) {
    return "const FLOAT " + s.name("BlendFactor") + "[4] = {" + constantList(s.blend, true) + "};";
}

// Blending is off while a logic op is on: the two may not both be enabled.
void writeFields(Snippet& s, const std::string& target) {
    // Serves both versions, whose fields share these names; target is the name of the reference
    // the caller has just declared. The factor names are joined to strings unchecked, so none may
    // be null here.
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    s.line(target + ".BlendEnable = " + (b.logicOpName != nullptr ? "FALSE;" : "TRUE;"));
    s.line(target + ".SrcBlend = " + f[ColourSource] + ";");
    s.line(target + ".DestBlend = " + f[ColourDestination] + ";");
    s.line(target + ".BlendOp = " + b.colourEquation + ";");
    s.line(target + ".SrcBlendAlpha = " + f[AlphaSource] + ";");
    s.line(target + ".DestBlendAlpha = " + f[AlphaDestination] + ";");
    s.line(target + ".BlendOpAlpha = " + b.alphaEquation + ";");
}

// Builds the flag names from the version's prefix: with "D3D11" and only red and alpha on, the
// result is D3D11_COLOR_WRITE_ENABLE_RED | D3D11_COLOR_WRITE_ENABLE_ALPHA.
std::string writeMask(const Snippet& s, const char* prefix) {
    std::string p = prefix;
    const char* const channels[4] = {"_COLOR_WRITE_ENABLE_RED", "_COLOR_WRITE_ENABLE_GREEN",
                                     "_COLOR_WRITE_ENABLE_BLUE", "_COLOR_WRITE_ENABLE_ALPHA"};
    // Owns the characters that names points into, so it has to live until maskFlags has returned
    // its own string.
    std::string named[4];
    const char* names[4];
    for (int c = 0; c < 4; ++c) {
        named[c] = p + channels[c];
        names[c] = named[c].c_str();
    }
    std::string all = p + "_COLOR_WRITE_ENABLE_ALL";
    return maskFlags(s.blend, names, all.c_str(), "0");
}

// The operation is written even when disabled, as the caller's no-op name, so that the field never
// holds a leftover value.
void writeLogicOp(Snippet& s, const std::string& target, const char* off) {
    bool on = s.blend.logicOpName != nullptr;
    s.line(target + ".LogicOpEnable = " + (on ? "TRUE;" : "FALSE;"));
    s.line(target + ".LogicOp = " + (on ? s.blend.logicOpName : off) + ";");
}

}  // namespace

// A logic op takes Direct3D 11.1's descriptions and device.
void writeDirect3D11(Snippet& s) {
    bool logicOp = s.blend.logicOpName != nullptr;
    s.line(logicOp ? "// device1: the ID3D11Device1 (Direct3D 11.1), context: its ID3D11DeviceContext"
                   : "// device: the ID3D11Device, context: its ID3D11DeviceContext");
    s.notes();
    std::string desc = s.name("BlendDesc"), target = s.name("BlendTarget"), state = s.name("BlendState");
    // The suffix that turns the type names into their 11.1 versions, so that one set of lines
    // serves both.
    std::string one = logicOp ? "1" : "";
    s.line("D3D11_BLEND_DESC" + one + " " + desc + " = {};");
    s.line("D3D11_RENDER_TARGET_BLEND_DESC" + one + "& " + target + " = " + desc + ".RenderTarget[0];");
    writeFields(s, target);
    // Only the 11.1 description has logic op fields; the plain one would not compile with them.
    if (logicOp) writeLogicOp(s, target, "D3D11_LOGIC_OP_NOOP");
    s.line(target + ".RenderTargetWriteMask = " + writeMask(s, "D3D11") + ";");
    s.line("ID3D11BlendState" + one + "* " + state + " = nullptr;");
    s.line((logicOp ? "device1->CreateBlendState1(&" : "device->CreateBlendState(&") + desc + ", &" + state + ");");
    if (s.blend.usesConstant) {
        s.line(factorArray(s));
        // The 11.1 state derives from the plain one, so the same call binds either. The last
        // argument is the sample mask, with every sample on.
        s.line("context->OMSetBlendState(" + state + ", " + s.name("BlendFactor") + ", 0xffffffff);");
    } else {
        // No factor reads the constant here, so none is passed.
        s.line("context->OMSetBlendState(" + state + ", nullptr, 0xffffffff);");
    }
}

void writeDirect3D12(Snippet& s) {
    s.line("// " + s.name("PipelineDesc") +
           ": the layer's D3D12_GRAPHICS_PIPELINE_STATE_DESC, commandList: the "
           "ID3D12GraphicsCommandList that draws it");
    s.notes();
    std::string target = s.name("BlendTarget");
    // A reference, so the fields below land in the pipeline description itself and must be set
    // before the pipeline is created from it.
    s.line("D3D12_RENDER_TARGET_BLEND_DESC& " + target + " = " + s.name("PipelineDesc") +
           ".BlendState.RenderTarget[0];");
    writeFields(s, target);
    writeLogicOp(s, target, "D3D12_LOGIC_OP_NOOP");
    s.line(target + ".RenderTargetWriteMask = " + writeMask(s, "D3D12") + ";");
    // The blend factor belongs to the command list, not to the pipeline, so it is set apart, and
    // only if a factor reads it.
    if (!s.blend.usesConstant) return;
    s.line(factorArray(s));
    s.line("commandList->OMSetBlendFactor(" + s.name("BlendFactor") + ");");
}
