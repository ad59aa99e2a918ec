// Unity ShaderLab: the Blend and BlendOp commands of the layer's Pass.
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
    if (b.colourEquation == b.alphaEquation)
        s.line(std::string("BlendOp ") + b.colourEquation);
    else
        s.line(std::string("BlendOp ") + b.colourEquation + ", " + b.alphaEquation);
}
