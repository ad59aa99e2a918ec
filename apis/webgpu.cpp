// WebGPU: a GPUBlendState for the layer's colour target, its write mask when
// a channel is off, and the pass's blend constant when a factor takes it; the
// depth-stencil state; the colour target's format; weighted blended OIT's
// passes.
#include "api_backend.h"

namespace {

void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    // The colour target's writeMask is GPUColorWrite.ALL unless given.
    std::string writeMask = b.writesAll ? "" : ", writeMask: " + s.name("WriteMask");
    s.line("// The blend of the pipeline's colour target ({ format, blend: " + s.name("Blend") + writeMask +
           " }); pass: the GPURenderPassEncoder that draws it");
    s.notes();
    s.line("/** @type {GPUBlendState} */");
    s.line("const " + s.name("Blend") + " = {");
    s.line(std::string("  color: { operation: ") + b.colourEquation + ", srcFactor: " + f[ColourSource] +
           ", dstFactor: " + f[ColourDestination] + " },");
    s.line(std::string("  alpha: { operation: ") + b.alphaEquation + ", srcFactor: " + f[AlphaSource] +
           ", dstFactor: " + f[AlphaDestination] + " },");
    s.line("};");
    if (!b.writesAll) {
        static const char* const channels[4] = {"GPUColorWrite.RED", "GPUColorWrite.GREEN", "GPUColorWrite.BLUE",
                                                "GPUColorWrite.ALPHA"};
        s.line("/** @type {GPUColorWriteFlags} */");
        s.line("const " + s.name("WriteMask") + " = " + maskFlags(b, channels, "GPUColorWrite.ALL", "0") + ";");
    }
    if (!b.usesConstant) return;
    const float* c = b.constant;
    s.line("pass.setBlendConstant({ r: " + numberText(c[0]) + ", g: " + numberText(c[1]) + ", b: " +
           numberText(c[2]) + ", a: " + numberText(c[3]) + " });");
}

void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    auto onOff = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
    s.line("// The pipeline's depthStencil:");
    s.line("/** @type {GPUDepthStencilState} */");
    s.line("const " + s.name("DepthStencil") + " = { format: \"depth24plus\", depthWriteEnabled: " +
           onOff(depthWrite, "true", "false") + ", depthCompare: " + onOff(depthTest, "\"less\"", "\"always\"") +
           " };");
}

void writeRenderTarget(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    text += "// the colour target's format: { format: colorTargetFormat, blend: ... }\n";
    text += "/** @type {GPUTextureFormat} */\n";
    text += std::string("const colorTargetFormat = ") + name + ";\n";
}

OitFormats oitFormats(bool single) { return {single ? "\"rgba32float\"" : "\"rgba16float\"", "\"r16float\""}; }

void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.text += templateString("oitLayerCode", weightedLayerShader(ShadingLanguage::Wgsl, w));
    s.text += templateString("oitCompositeCode", weightedCompositeShader(ShadingLanguage::Wgsl));
    s.line("// The layers' pipeline: its fragment state's two targets, each blended its own way;");
    s.line("// the pass clears target 0 to 0 and target 1 to 1 and loads the opaque pass's depth.");
    s.line("/** @type {GPUFragmentState} */");
    s.line("const oitFragment = {");
    s.line("  module: device.createShaderModule({ code: oitLayerCode }),");
    s.line("  entryPoint: \"oitLayer\",");
    s.line("  targets: [");
    s.line(std::string("    { format: ") + f.accumulation +
           ", blend: { color: { operation: \"add\", srcFactor: \"one\", dstFactor: \"one\" }, "
           "alpha: { operation: \"add\", srcFactor: \"one\", dstFactor: \"one\" } } },");
    s.line(std::string("    { format: ") + f.revealage +
           ", blend: { color: { operation: \"add\", srcFactor: \"zero\", dstFactor: \"one-minus-src\" }, "
           "alpha: { operation: \"add\", srcFactor: \"zero\", dstFactor: \"one-minus-src\" } } },");
    s.line("  ],");
    s.line("};");
    writeDepth(s, false, true);
    s.line("// The composite's pipeline, into the opaque scene's colour target (its format: format):");
    s.line("/** @type {GPUFragmentState} */");
    s.line("const compositeFragment = {");
    s.line("  module: device.createShaderModule({ code: oitCompositeCode }),");
    s.line("  entryPoint: \"oitComposite\",");
    s.line("  targets: [");
    s.line("    { format, blend: { color: { operation: \"add\", srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" }, "
           "alpha: { operation: \"add\", srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" } } },");
    s.line("  ],");
    s.line("};");
}

}  // namespace

const ApiBackend webGpuApi = {CodeTarget::WebGPU, writeBlend, writeDepth, writeRenderTarget, oitFormats, writeWeighted, ""};
