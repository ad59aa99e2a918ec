// Direct3D 11 and 12: the render target's blend description with its logic
// op and write mask, and the one blend factor when a factor takes it; the
// depth-stencil description; the render target's format; weighted blended
// OIT's passes; their descriptions' fields as the struct reader reads them.
#include "api_backend.h"
#include "copy_as.h"
#include "pasted_assignment.h"

namespace {

// Writes the array's definition only. The caller must place it before the call that passes the
// BlendFactor name, and ask for it only when usesConstant is set.
std::string factorArray(const Snippet& s) {
    return "const FLOAT " + s.name("BlendFactor") + "[4] = {" + constantList(s.blend, true) + "};";
}

// Blending is off while a logic op is on: the two may not both be enabled.
void writeFields(Snippet& s, const std::string& target) {
    // factorNames already holds this API's spellings, indexed by the four factor roles, so the
    // same code serves both Direct3D versions.
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    // The factors and equations below are written even when this says FALSE, so with a logic op
    // the text still shows the layer's blending, though it has no effect.
    s.line(target + ".BlendEnable = " + (b.logicOpName != nullptr ? "FALSE;" : "TRUE;"));
    s.line(target + ".SrcBlend = " + f[ColourSource] + ";");
    s.line(target + ".DestBlend = " + f[ColourDestination] + ";");
    s.line(target + ".BlendOp = " + b.colourEquation + ";");
    s.line(target + ".SrcBlendAlpha = " + f[AlphaSource] + ";");
    s.line(target + ".DestBlendAlpha = " + f[AlphaDestination] + ";");
    s.line(target + ".BlendOpAlpha = " + b.alphaEquation + ";");
}

// The prefix is "D3D11" or "D3D12", without the underscore: the channel names supply it, giving
// D3D11_COLOR_WRITE_ENABLE_RED, for example.
std::string writeMask(const Snippet& s, const char* prefix) {
    std::string p = prefix;
    const char* const channels[4] = {"_COLOR_WRITE_ENABLE_RED", "_COLOR_WRITE_ENABLE_GREEN",
                                     "_COLOR_WRITE_ENABLE_BLUE", "_COLOR_WRITE_ENABLE_ALPHA"};
    // names points into these strings, so named must outlive the maskFlags call and no element may
    // change once its c_str() is taken.
    std::string named[4];
    const char* names[4];
    for (int c = 0; c < 4; ++c) {
        named[c] = p + channels[c];
        names[c] = named[c].c_str();
    }
    std::string all = p + "_COLOR_WRITE_ENABLE_ALL";
    return maskFlags(s.blend, names, all.c_str(), "0");
}

// off is the no-op name in the caller's API. Direct3D 12's description has both fields in every
// case, so its writer calls this each time; the Direct3D 11 writer calls it only with a logic op
// on, since the plain description lacks them.
void writeLogicOp(Snippet& s, const std::string& target, const char* off) {
    bool on = s.blend.logicOpName != nullptr;
    s.line(target + ".LogicOpEnable = " + (on ? "TRUE;" : "FALSE;"));
    s.line(target + ".LogicOp = " + (on ? s.blend.logicOpName : off) + ";");
}

// A logic op takes Direct3D 11.1's descriptions and device.
void writeBlend11(Snippet& s, const LayerBlend&) {
    bool logicOp = s.blend.logicOpName != nullptr;
    s.line(logicOp ? "// device1: the ID3D11Device1 (Direct3D 11.1), context: its ID3D11DeviceContext"
                   : "// device: the ID3D11Device, context: its ID3D11DeviceContext");
    s.notes();
    std::string desc = s.name("BlendDesc"), target = s.name("BlendTarget"), state = s.name("BlendState");
    // This suffix goes into every versioned type name, so a logic op turns D3D11_BLEND_DESC into
    // D3D11_BLEND_DESC1 and ID3D11BlendState into ID3D11BlendState1 together. Mixing the two
    // families would not compile for the reader.
    std::string one = logicOp ? "1" : "";
    // The empty braces leave IndependentBlendEnable FALSE, so Direct3D applies RenderTarget[0] to
    // every bound target.
    s.line("D3D11_BLEND_DESC" + one + " " + desc + " = {};");
    // A reference, not a copy: the fields set through it land in the description that the create
    // call below reads. All of them must therefore be written before that call.
    s.line("D3D11_RENDER_TARGET_BLEND_DESC" + one + "& " + target + " = " + desc + ".RenderTarget[0];");
    if (s.alphaToCoverage) s.line(desc + ".AlphaToCoverageEnable = TRUE;  // with a multisampled render target");
    writeFields(s, target);
    if (logicOp) writeLogicOp(s, target, "D3D11_LOGIC_OP_NOOP");
    s.line(target + ".RenderTargetWriteMask = " + writeMask(s, "D3D11") + ";");
    s.line("ID3D11BlendState" + one + "* " + state + " = nullptr;");
    s.line((logicOp ? "device1->CreateBlendState1(&" : "device->CreateBlendState(&") + desc + ", &" + state + ");");
    // Direct3D 11 takes the constant when the state is bound. A null factor there means 1, 1, 1,
    // 1, which is harmless when no factor reads it. The mask 0xffffffff keeps every sample.
    if (s.blend.usesConstant) {
        s.line(factorArray(s));
        s.line("context->OMSetBlendState(" + state + ", " + s.name("BlendFactor") + ", 0xffffffff);");
    } else {
        s.line("context->OMSetBlendState(" + state + ", nullptr, 0xffffffff);");
    }
}

// Direct3D 12 bakes blend state into the pipeline, so this text edits the pipeline description and
// creates no state object. Its lines must run before the pipeline is created; the constant alone
// is set while recording commands.
void writeBlend12(Snippet& s, const LayerBlend&) {
    s.line("// " + s.name("PipelineDesc") +
           ": the layer's D3D12_GRAPHICS_PIPELINE_STATE_DESC, commandList: the "
           "ID3D12GraphicsCommandList that draws it");
    s.notes();
    std::string target = s.name("BlendTarget");
    s.line("D3D12_RENDER_TARGET_BLEND_DESC& " + target + " = " + s.name("PipelineDesc") +
           ".BlendState.RenderTarget[0];");
    // The switch belongs to the whole blend description, not to one render target, so it is named
    // through PipelineDesc and not through the target reference.
    if (s.alphaToCoverage)
        s.line(s.name("PipelineDesc") + ".BlendState.AlphaToCoverageEnable = TRUE;  // with SampleDesc.Count 4");
    writeFields(s, target);
    writeLogicOp(s, target, "D3D12_LOGIC_OP_NOOP");
    s.line(target + ".RenderTargetWriteMask = " + writeMask(s, "D3D12") + ";");
    // Without a constant factor there is nothing to set on the command list, and the snippet ends
    // with the description.
    if (!s.blend.usesConstant) return;
    s.line(factorArray(s));
    s.line("commandList->OMSetBlendFactor(" + s.name("BlendFactor") + ");");
}

std::string onOff(bool on, const char* yes, const char* no) { return std::string(on ? yes : no); }

// Writes the description, creates the state and binds it, in the order Direct3D 11 needs. A layer
// tested but not written gets DepthEnable TRUE and D3D11_DEPTH_WRITE_MASK_ZERO. With DepthEnable
// FALSE Direct3D neither tests nor writes, whatever the mask says.
void writeDepth11(Snippet& s, bool depthWrite, bool depthTest) {
    std::string desc = s.name("DepthDesc"), state = s.name("DepthState");
    // Zeroing the description leaves StencilEnable FALSE, so the stencil reference 0 in the bind
    // call has no effect.
    s.line("D3D11_DEPTH_STENCIL_DESC " + desc + " = {};");
    s.line(desc + ".DepthEnable = " + onOff(depthTest, "TRUE", "FALSE") + ";");
    s.line(desc + ".DepthWriteMask = " +
           onOff(depthWrite, "D3D11_DEPTH_WRITE_MASK_ALL", "D3D11_DEPTH_WRITE_MASK_ZERO") + ";");
    s.line(desc + ".DepthFunc = D3D11_COMPARISON_LESS;");
    s.line("ID3D11DepthStencilState* " + state + " = nullptr;");
    s.line("device->CreateDepthStencilState(&" + desc + ", &" + state + ");");
    s.line("context->OMSetDepthStencilState(" + state + ", 0);");
}

// Sets the same three fields as the Direct3D 11 writer, but through a reference into the pipeline
// description, so there is no object to create or bind.
void writeDepth12(Snippet& s, bool depthWrite, bool depthTest) {
    std::string desc = s.name("DepthDesc");
    s.line("D3D12_DEPTH_STENCIL_DESC& " + desc + " = " + s.name("PipelineDesc") + ".DepthStencilState;");
    s.line(desc + ".DepthEnable = " + onOff(depthTest, "TRUE", "FALSE") + ";");
    s.line(desc + ".DepthWriteMask = " +
           onOff(depthWrite, "D3D12_DEPTH_WRITE_MASK_ALL", "D3D12_DEPTH_WRITE_MASK_ZERO") + ";");
    s.line(desc + ".DepthFunc = D3D12_COMPARISON_FUNC_LESS;");
}

// name is the DXGI format that renderTargetText looked up. The two versions differ only in the
// comment that says where the constant is used.
void writeRenderTarget(std::string& text, const char* name, bool twelve) {
    text += twelve ? "// the pipelines' RTVFormats[0], and the render target's texture\n"
                   : "// the format of the render target's texture and view\n";
    text += std::string("const DXGI_FORMAT renderTargetFormat = ") + name + ";\n";
}
// These two adapters give the shared writer the signature ApiBackend asks for. The layer names go
// unused because one constant serves all the layers.
void writeRenderTarget11(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    writeRenderTarget(text, name, false);
}
void writeRenderTarget12(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    writeRenderTarget(text, name, true);
}

// Only the accumulation format follows the choice of single or half float; revealage is one 16-bit
// float channel either way.
OitFormats oitFormats(bool single) {
    return {single ? "DXGI_FORMAT_R32G32B32A32_FLOAT" : "DXGI_FORMAT_R16G16B16A16_FLOAT", "DXGI_FORMAT_R16_FLOAT"};
}

// source and destination come without the version prefix: "BLEND_ONE" becomes D3D11_BLEND_ONE or
// D3D12_BLEND_ONE. desc is whatever expression holds RenderTarget, so the same lines serve a
// standalone description and a pipeline's BlendState.
void d3dTarget(Snippet& s, const std::string& desc, int index, const char* source, const char* destination,
               bool twelve) {
    const char* p = twelve ? "D3D12_" : "D3D11_";
    std::string target = desc + ".RenderTarget[" + std::to_string(index) + "]";
    s.line(target + ".BlendEnable = TRUE;");
    s.line(target + ".SrcBlend = " + p + source + ";");
    s.line(target + ".DestBlend = " + p + destination + ";");
    s.line(target + ".BlendOp = " + p + "BLEND_OP_ADD;");
    s.line(target + ".SrcBlendAlpha = " + p + source + ";");
    s.line(target + ".DestBlendAlpha = " + p + destination + ";");
    s.line(target + ".BlendOpAlpha = " + p + "BLEND_OP_ADD;");
    s.line(target + ".RenderTargetWriteMask = " + p + "COLOR_WRITE_ENABLE_ALL;");
}

// Writes the layers' pass first and the composite second, the order in which they must run, then
// both shaders. The names are fixed to start with oit, so the Snippet must carry that prefix for
// the depth writers' names to agree with them.
void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w, bool twelve) {
    if (!twelve) {
        s.line(std::string("// The two render targets: ") + f.accumulation + " (cleared to 0) and " + f.revealage +
               " (cleared to 1), with the opaque pass's depth-stencil view.");
        s.line("D3D11_BLEND_DESC oitBlendDesc = {};");
        // Without this Direct3D would use RenderTarget[0] for both targets, and the second one's
        // own factors would be ignored.
        s.line("oitBlendDesc.IndependentBlendEnable = TRUE;");
        // ONE and ONE add each layer to what is stored, hence the clear to 0: layers giving 0.2
        // and 0.3 leave 0.5 in either order.
        d3dTarget(s, "oitBlendDesc", 0, "BLEND_ONE", "BLEND_ONE", false);
        d3dTarget(s, "oitBlendDesc", 1, "BLEND_ZERO", "BLEND_INV_SRC_COLOR", false);
        s.line("ID3D11BlendState* oitBlendState = nullptr;");
        s.line("device->CreateBlendState(&oitBlendDesc, &oitBlendState);");
        s.line("context->OMSetBlendState(oitBlendState, nullptr, 0xFFFFFFFF);");
        // Tested but not written: opaque surfaces still hide the layers behind them, while no
        // layer can reject another, which drawing in any order depends on.
        writeDepth11(s, false, true);
        s.line("// ... draw the layers here, in any order, with oitLayerMain below ...");
        s.line("// The composite, into the opaque scene's render target, with oitCompositeMain below:");
        s.line("D3D11_BLEND_DESC compositeBlendDesc = {};");
        // The shader's alpha is the share of the background that stays. At alpha 0.25 the result
        // is 0.75 of the composite's colour plus 0.25 of the opaque scene.
        d3dTarget(s, "compositeBlendDesc", 0, "BLEND_INV_SRC_ALPHA", "BLEND_SRC_ALPHA", false);
        s.line("ID3D11BlendState* compositeBlendState = nullptr;");
        s.line("device->CreateBlendState(&compositeBlendDesc, &compositeBlendState);");
        s.line("context->OMSetBlendState(compositeBlendState, nullptr, 0xFFFFFFFF);");
    } else {
        s.line("// oitPipelineDesc, compositePipelineDesc: the layers' and the composite's D3D12_GRAPHICS_PIPELINE_STATE_DESC");
        s.line("oitPipelineDesc.BlendState.IndependentBlendEnable = TRUE;");
        d3dTarget(s, "oitPipelineDesc.BlendState", 0, "BLEND_ONE", "BLEND_ONE", true);
        d3dTarget(s, "oitPipelineDesc.BlendState", 1, "BLEND_ZERO", "BLEND_INV_SRC_COLOR", true);
        // The count must cover both formats set below, since Direct3D 12 fixes the number and
        // formats of the targets in the pipeline.
        s.line("oitPipelineDesc.NumRenderTargets = 2;");
        s.line(std::string("oitPipelineDesc.RTVFormats[0] = ") + f.accumulation + ";  // cleared to 0");
        s.line(std::string("oitPipelineDesc.RTVFormats[1] = ") + f.revealage + ";  // cleared to 1");
        writeDepth12(s, false, true);  // against the opaque pass's depth buffer
        s.line("// The composite, into the opaque scene's render target, no depth test:");
        d3dTarget(s, "compositePipelineDesc.BlendState", 0, "BLEND_INV_SRC_ALPHA", "BLEND_SRC_ALPHA", true);
        s.line("compositePipelineDesc.DepthStencilState.DepthEnable = FALSE;");
    }
    // Both versions share the same HLSL, so the shaders follow outside the branch. The entry point
    // names must stay the same as those mentioned in the Direct3D 11 text above.
    s.text += commentBlock("The layers' pixel shader", "HLSL, entry point oitLayerMain",
                      weightedLayerShader(ShadingLanguage::Hlsl, w));
    s.text += commentBlock("The composite's pixel shader", "HLSL, entry point oitCompositeMain",
                      weightedCompositeShader(ShadingLanguage::Hlsl));
}

void writeWeighted11(Snippet& s, const OitFormats& f, const WeightedCode& w) { writeWeighted(s, f, w, false); }
void writeWeighted12(Snippet& s, const OitFormats& f, const WeightedCode& w) { writeWeighted(s, f, w, true); }

}  // namespace

// What the struct reader needs of their descriptions.
const StructApi direct3D11Struct = {CodeTarget::Direct3D11,
     {"D3D11_BLEND", "D3D11_RENDER_TARGET_BLEND_DESC"},
     direct3dFields(),
     {"D3D11_COLOR_WRITE_ENABLE_RED", "D3D11_COLOR_WRITE_ENABLE_GREEN", "D3D11_COLOR_WRITE_ENABLE_BLUE",
      "D3D11_COLOR_WRITE_ENABLE_ALPHA"},
     {{"D3D11_RENDER_TARGET_BLEND_DESC", blendFieldOrder()},
      {"D3D11_BLEND_DESC", {notRead, notRead, renderTargets}}},
     nullptr,
     nullptr,
     "D3D11_LOGIC_OP_CLEAR"};

// The slots are listed in the order D3D12_RENDER_TARGET_BLEND_DESC declares its fields, because a
// braced initialiser carries values by position alone. LogicOpEnable comes second and LogicOp just
// before the write mask; moving either would assign later values to the wrong fields.
const StructApi direct3D12Struct = {CodeTarget::Direct3D12,
     {"D3D12_BLEND", "D3D12_RENDER_TARGET_BLEND_DESC"},
     direct3dFields(),
     {"D3D12_COLOR_WRITE_ENABLE_RED", "D3D12_COLOR_WRITE_ENABLE_GREEN", "D3D12_COLOR_WRITE_ENABLE_BLUE",
      "D3D12_COLOR_WRITE_ENABLE_ALPHA"},
     {{"D3D12_RENDER_TARGET_BLEND_DESC",
       {structSlot(Slot::Enable), structSlot(Slot::LogicOpEnable), structSlot(Slot::ColourSource), structSlot(Slot::ColourDestination),
        structSlot(Slot::ColourOp), structSlot(Slot::AlphaSource), structSlot(Slot::AlphaDestination), structSlot(Slot::AlphaOp),
        structSlot(Slot::LogicOp), structSlot(Slot::WriteMask)}},
      {"D3D12_BLEND_DESC", {notRead, notRead, renderTargets}}},
     nullptr,
     nullptr,
     "D3D12_LOGIC_OP_CLEAR"};

// The layer's sampler state: the filter from min, mag and mip (point or
// linear each), or anisotropic; a GL min filter without mipmaps reads level
// 0 alone (MaxLOD 0).
static void writeSamplingIn(Snippet& s, const LayerSampling& sampling, const std::string& v) {
    // v is "11" or "12": it is both spelled into the type names and compared below to choose
    // between the two APIs' calls.
    MinFilterParts min = minFilterParts(sampling.minFilter);
    bool mag = sampling.magFilter == GL_LINEAR, mip = min.linearBetween;
    // Direct3D's names join the parts that agree: MIN_MAG_MIP_LINEAR, MIN_POINT_MAG_LINEAR_MIP_POINT.
    auto p = [](bool linear) { return std::string(linear ? "LINEAR" : "POINT"); };
    std::string filter;
    // The full match must be tried first, as the next test would accept it too. Linear for all
    // three gives MIN_MAG_MIP_LINEAR; linear min and mag with point mip gives
    // MIN_MAG_LINEAR_MIP_POINT; point min with linear mag and mip gives MIN_POINT_MAG_MIP_LINEAR.
    if (min.linear == mag && mag == mip)
        filter = "MIN_MAG_MIP_" + p(mip);
    else if (min.linear == mag)
        filter = "MIN_MAG_" + p(mag) + "_MIP_" + p(mip);
    else if (mag == mip)
        filter = "MIN_" + p(min.linear) + "_MAG_MIP_" + p(mag);
    else
        filter = "MIN_" + p(min.linear) + "_MAG_" + p(mag) + "_MIP_" + p(mip);
    // Replaces the name built above, so the separate min, mag and mip choices are no longer in the
    // text; whether mipmaps are used still shows in MaxLOD.
    if (sampling.anisotropy > 1) filter = "ANISOTROPIC";
    // Any wrap other than clamp and mirrored repeat is written as WRAP.
    std::string address = sampling.wrap == GL_CLAMP_TO_EDGE      ? "CLAMP"
                          : sampling.wrap == GL_MIRRORED_REPEAT ? "MIRROR"
                                                                : "WRAP";
    // Only Direct3D 12 has MODE in its address names, so the version number alone cannot be
    // substituted here.
    std::string addressType = v == "11" ? "D3D11_TEXTURE_ADDRESS_" : "D3D12_TEXTURE_ADDRESS_MODE_";
    s.line("D3D" + v + "_SAMPLER_DESC " + s.name("SamplerDesc") + " = {};");
    s.line(s.name("SamplerDesc") + ".Filter = D3D" + v + "_FILTER_" + filter + ";");
    for (const char* axis : {"U", "V", "W"})
        s.line(s.name("SamplerDesc") + ".Address" + axis + " = " + addressType + address + ";");
    // The field is an integer, so a fraction is cut off: 2.5 is written as 2.
    s.line(s.name("SamplerDesc") + ".MaxAnisotropy = " + std::to_string(int(sampling.anisotropy)) + ";");
    // Direct3D 11's comparison values start at 1, so the zeroed description needs a valid one
    // here, even though these filters compare nothing.
    s.line(s.name("SamplerDesc") + ".ComparisonFunc = " + (v == "11" ? "D3D11_COMPARISON_NEVER" : "D3D12_COMPARISON_FUNC_NEVER") + ";");
    s.line(s.name("SamplerDesc") + ".MinLOD = 0.0f;");
    // A limit of 0 keeps sampling on the top level, as a GL filter without mipmaps does.
    // readSampling turns that 0 back into such a filter.
    s.line(s.name("SamplerDesc") + ".MaxLOD = " + (min.mipmapped ? std::string("D3D") + v + "_FLOAT32_MAX" : "0.0f") + ";");
    // Direct3D 11 creates a sampler object and binds it to pixel shader slot 0; Direct3D 12 writes
    // the description into a heap slot, so the handle must point to one first.
    if (v == "11") {
        s.line("ID3D11SamplerState* " + s.name("Sampler") + " = nullptr;");
        s.line("device->CreateSamplerState(&" + s.name("SamplerDesc") + ", &" + s.name("Sampler") + ");");
        s.line("context->PSSetSamplers(0, 1, &" + s.name("Sampler") + ");");
    } else {
        s.line("D3D12_CPU_DESCRIPTOR_HANDLE " + s.name("SamplerSlot") +
               " = {};  // a slot of a D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER heap");
        s.line("device->CreateSampler(&" + s.name("SamplerDesc") + ", " + s.name("SamplerSlot") + ");");
    }
    if (min.mipmapped)
        s.line(v == "11" ? "// mipmaps: the texture made with every level and D3D11_RESOURCE_MISC_GENERATE_MIPS, then "
                           "context->GenerateMips(view) after the upload"
                         : "// mipmaps: the texture made with every level, each filled from the one above after the "
                           "upload (Direct3D 12 has no GenerateMips)");
    // This changes the texture's texels, not the sampler, so it can only be told as a step before
    // the upload.
    if (sampling.edgeBleed)
        s.line("// before the upload: every texel of alpha 0 given the colour of its nearest texels with alpha");
}

static void writeSampling11(Snippet& s, const LayerSampling& sampling) { writeSamplingIn(s, sampling, "11"); }
static void writeSampling12(Snippet& s, const LayerSampling& sampling) { writeSamplingIn(s, sampling, "12"); }

// A sampler desc's fields, wherever the text sets them: the filter's parts
// (MIN_MAG_MIP_LINEAR, MIN_POINT_MAG_LINEAR_MIP_POINT, ANISOTROPIC), the
// address mode, the anisotropy and MaxLOD 0 for level 0 alone.
static bool readSampling(const std::string& text, PasteReading* out) {
    // AddressU speaks for all three axes, since a layer has a single wrap.
    std::string filter = assignedValue(text, "Filter"), address = assignedValue(text, "AddressU"),
                anisotropy = assignedValue(text, "MaxAnisotropy"), maxLod = assignedValue(text, "MaxLOD");
    // A text without a sampler is no error: it returns true with samplingRead untouched, and the
    // layer keeps its sampling.
    if (filter.empty() && address.empty()) return true;
    LayerSampling& t = out->sampling;
    if (!filter.empty()) {
        std::size_t at = filter.find("_FILTER_");
        // The 8 skips "_FILTER_" itself. The added underscore ends the last word too, so the loop
        // needs no special case for it. A value without "_FILTER_" gives no words and is refused
        // below.
        std::string parts = at == std::string::npos ? "" : filter.substr(at + 8) + "_";
        // Index 0 is min, 1 is mag and 2 is mip, in all three of linear, given and pending.
        bool linear[3] = {true, true, true}, given[3] = {false, false, false}, anisotropic = parts == "ANISOTROPIC_";
        std::vector<int> pending;
        // Part names wait in pending until a POINT or LINEAR settles them all.
        // MIN_POINT_MAG_LINEAR_MIP_POINT settles them one at a time; in MIN_MAG_MIP_LINEAR the
        // three wait together and the last word sets each to linear.
        for (std::size_t from = 0, to; !anisotropic && (to = parts.find('_', from)) != std::string::npos; from = to + 1) {
            std::string word = parts.substr(from, to - from);
            if (word == "MIN" || word == "MAG" || word == "MIP") {
                pending.push_back(word == "MIN" ? 0 : word == "MAG" ? 1 : 2);
            } else if (word == "POINT" || word == "LINEAR") {
                for (int p : pending) linear[p] = word == "LINEAR", given[p] = true;
                pending.clear();
            } else {
                // Clearing one entry is enough to force the refusal below, even if all three parts
                // were already given. COMPARISON_MIN_MAG_MIP_LINEAR stops here at its first word.
                given[0] = false;
                break;
            }
        }
        // The comma stores the refusal and then yields false as the return value; the refusals
        // further down work the same way.
        if (!anisotropic && !(given[0] && given[1] && given[2]))
            return out->refusal = filter + " is no filter of Direct3D Palvane samples by", false;
        bool levelZero = false;
        double lod = 1;
        // The suffix f is dropped before parsing, so 0.0f is read as 0.0 and means level 0 alone.
        if (!maxLod.empty())
            levelZero = pastedNumber(maxLod.back() == 'f' ? maxLod.substr(0, maxLod.size() - 1) : maxLod, &lod) && lod == 0;
        t.magFilter = linear[1] ? GL_LINEAR : GL_NEAREST;
        t.minFilter = glMinFilter(linear[0], !levelZero, linear[2]);
        // Reset first, so a MaxAnisotropy beside a filter that is not anisotropic has no effect on
        // the layer.
        t.anisotropy = 1;
        if (anisotropic) {
            double n = 16;  // Direct3D's largest where the desc gives none
            // Written as a negated range so that a NaN is refused as well as a number outside it.
            if (!anisotropy.empty() && (!pastedNumber(anisotropy, &n) || !(n >= 1 && n <= 16)))
                return out->refusal = anisotropy + " is no anisotropy from 1 to 16", false;
            t.anisotropy = float(n);
        }
    }
    if (!address.empty()) {
        // The last word is enough for both versions: D3D11_TEXTURE_ADDRESS_CLAMP and
        // D3D12_TEXTURE_ADDRESS_MODE_CLAMP both end in CLAMP. A border mode is refused. By then
        // the filter may already be stored in out, so its sampling counts only when true is
        // returned.
        std::size_t at = address.rfind('_');
        std::string mode = at == std::string::npos ? address : address.substr(at + 1);
        if (mode == "CLAMP") t.wrap = GL_CLAMP_TO_EDGE;
        else if (mode == "WRAP") t.wrap = GL_REPEAT;
        else if (mode == "MIRROR") t.wrap = GL_MIRRORED_REPEAT;
        else return out->refusal = address + " is no address mode of Direct3D Palvane samples by", false;
    }
    out->samplingRead = true;
    out->taken.push_back("sampling " + samplingWords(t));
    // The list also names fields no value was taken from, such as MinLOD and ComparisonFunc, which
    // belong to the same sampler description.
    markRead(&out->unread, {"SamplerDesc", "SAMPLER_DESC", ".Filter", ".Address", "MaxAnisotropy", "MaxLOD", "MinLOD",
                            "ComparisonFunc"});
    return true;
}

// A pixel shader that gives the SRC1 factors their second colour.
const char* const dualSource = R"(/* The pixel shader gives the second colour in SV_Target1, for instance (HLSL, entry main):
Texture2D glyph : register(t0);
Texture2D coverage : register(t1);
SamplerState linearSampler : register(s0);
struct Outputs {
    float4 colour : SV_Target0;
    float4 second : SV_Target1;  // what the SRC1 factors read
};
Outputs main(float4 position : SV_Position, float2 uv : TEXCOORD0) {
    Outputs o;
    o.colour = glyph.Sample(linearSampler, uv);
    o.second = coverage.Sample(linearSampler, uv);
    return o;
}
*/
)";

// Values go by position in ApiBackend's order. The last three are all plain strings, so swapping
// them would still compile. The paste reader is null because structApi takes its place, and the
// empty noWeighted is not used while a weighted writer is set.
const ApiBackend direct3D11Api = {CodeTarget::Direct3D11, writeBlend11, writeDepth11, writeRenderTarget11,
                                  oitFormats,             writeWeighted11, "",
                                  nullptr,                &direct3D11Struct,
                                  nullptr,                writeSampling11,
                                  readSampling,           dualSource,
                                  nullptr,                "AlphaToCoverageEnable"};  // in the blend desc, by its writer
// Shares readSampling with Direct3D 11, which works because that reader looks past the version
// prefix in filter and address names.
const ApiBackend direct3D12Api = {CodeTarget::Direct3D12, writeBlend12, writeDepth12, writeRenderTarget12,
                                  oitFormats,             writeWeighted12, "",
                                  nullptr,                &direct3D12Struct,
                                  nullptr,                writeSampling12,
                                  readSampling,           dualSource,
                                  nullptr,                "AlphaToCoverageEnable"};  // in the blend desc, by its writer
