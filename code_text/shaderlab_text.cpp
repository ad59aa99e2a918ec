// Unity ShaderLab: the Blend, BlendOp and ColorMask commands of the layer's Pass.
#include "snippet_writing.h"

void writeShaderLab(Snippet& s) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    s.line("// In the layer's Pass");
    s.notes();
    if (!b.writable()) {
        s.line("// No Blend command gives this state.");
    } else if (b.alphaFactorsAsColour()) {
        s.line(std::string("Blend ") + f[ColourSource] + " " + f[ColourDestination]);
    } else {
        s.line(std::string("Blend ") + f[ColourSource] + " " + f[ColourDestination] + ", " + f[AlphaSource] + " " +
               f[AlphaDestination]);
    }
    // A logical operation takes BlendOp's place: colour and alpha alike.
    if (b.logicOpName != nullptr)
        s.line(std::string("BlendOp ") + b.logicOpName);
    else if (b.colourEquation == b.alphaEquation)
        s.line(std::string("BlendOp ") + b.colourEquation);
    else
        s.line(std::string("BlendOp ") + b.colourEquation + ", " + b.alphaEquation);
    if (b.writesAll) return;
    std::string channels;
    for (int c = 0; c < 4; ++c)
        if (b.writeMask[c]) channels += "RGBA"[c];
    s.line("ColorMask " + (channels.empty() ? std::string("0") : channels));
}
