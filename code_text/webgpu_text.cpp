// WebGPU: a GPUBlendState for the layer's colour target, its write mask when a
// channel is off, and the pass's blend constant when a factor takes it.
#include "snippet_writing.h"

void writeWebGpu(Snippet& s) {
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
