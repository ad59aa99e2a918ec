// Metal, in Objective-C: the colour attachment of the layer's pipeline
// descriptor, and the encoder's blend colour when a factor takes it.
#include "snippet_writing.h"

// The blend state goes into the pipeline descriptor, while the constant belongs to the encoder;
// the opening comment of the snippet names both, and the notes follow it.
void writeMetal(Snippet& s) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    std::string attachment = s.name("Attachment");
    s.line("// " + s.name("PipelineDescriptor") + ": the layer's MTLRenderPipelineDescriptor, encoder: the "
           "id<MTLRenderCommandEncoder> that draws it");
    s.notes();
    // A pointer to the descriptor's own attachment, so the lines below change the descriptor in
    // place and must come before the pipeline state is made from it.
    s.line("MTLRenderPipelineColorAttachmentDescriptor *" + attachment + " = " + s.name("PipelineDescriptor") +
           ".colorAttachments[0];");
    // Metal leaves blending off by default and would then ignore the factors and operations below.
    s.line(attachment + ".blendingEnabled = YES;");
    s.line(attachment + ".sourceRGBBlendFactor = " + f[ColourSource] + ";");
    s.line(attachment + ".destinationRGBBlendFactor = " + f[ColourDestination] + ";");
    s.line(attachment + ".rgbBlendOperation = " + b.colourEquation + ";");
    s.line(attachment + ".sourceAlphaBlendFactor = " + f[AlphaSource] + ";");
    s.line(attachment + ".destinationAlphaBlendFactor = " + f[AlphaDestination] + ";");
    s.line(attachment + ".alphaBlendOperation = " + b.alphaEquation + ";");
    // In the order of writeMask, red to alpha, because maskFlags pairs the two by index.
    static const char* const channels[4] = {"MTLColorWriteMaskRed", "MTLColorWriteMaskGreen", "MTLColorWriteMaskBlue",
                                            "MTLColorWriteMaskAlpha"};
    s.line(attachment + ".writeMask = " + maskFlags(b, channels, "MTLColorWriteMaskAll", "MTLColorWriteMaskNone") + ";");
    if (!b.usesConstant) return;
    const float* c = b.constant;
    s.line("[encoder setBlendColorRed:" + numberText(c[0]) + " green:" + numberText(c[1]) + " blue:" +
           numberText(c[2]) + " alpha:" + numberText(c[3]) + "];");
}
