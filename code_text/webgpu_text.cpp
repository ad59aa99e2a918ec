// WebGPU: a GPUBlendState for the layer's colour target, and the pass's blend
// constant when a factor takes it.
#include "snippet_writing.h"

void writeWebGpu(Snippet& s) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    s.line("// The blend of the pipeline's colour target ({ format, blend: " + s.name("Blend") +
           " }); pass: the GPURenderPassEncoder that draws it");
    s.notes();
    s.line("/** @type {GPUBlendState} */");
    s.line("const " + s.name("Blend") + " = {");
    s.line(std::string("  color: { operation: ") + b.colourEquation + ", srcFactor: " + f[ColourSource] +
           ", dstFactor: " + f[ColourDestination] + " },");
    s.line(std::string("  alpha: { operation: ") + b.alphaEquation + ", srcFactor: " + f[AlphaSource] +
           ", dstFactor: " + f[AlphaDestination] + " },");
    s.line("};");
    if (!b.usesConstant) return;
    const float* c = b.constant;
    s.line("pass.setBlendConstant({ r: " + numberText(c[0]) + ", g: " + numberText(c[1]) + ", b: " +
           numberText(c[2]) + ", a: " + numberText(c[3]) + " });");
}
