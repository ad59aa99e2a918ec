// OpenGL and WebGL: the same calls, as C functions or as methods of the context.
#include "snippet_writing.h"

#include <cctype>

namespace {

void writeCalls(Snippet& s, bool web) {
    auto call = [&](std::string function, const std::string& arguments) {
        if (web) function[0] = char(std::tolower(function[0]));
        s.line((web ? "gl." : "gl") + function + "(" + arguments + ");");
    };
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    call("Enable", web ? "gl.BLEND" : "GL_BLEND");
    if (b.alphaFactorsAsColour())
        call("BlendFunc", std::string(f[ColourSource]) + ", " + f[ColourDestination]);
    else
        call("BlendFuncSeparate", std::string(f[ColourSource]) + ", " + f[ColourDestination] + ", " + f[AlphaSource] +
                                      ", " + f[AlphaDestination]);
    if (b.colourEquation == b.alphaEquation)
        call("BlendEquation", b.colourEquation);
    else
        call("BlendEquationSeparate", std::string(b.colourEquation) + ", " + b.alphaEquation);
    if (b.usesConstant) call("BlendColor", constantList(b, !web));
}

}  // namespace

void writeOpenGl(Snippet& s) {
    s.notes();
    writeCalls(s, false);
}

void writeWebGl(Snippet& s) {
    s.line("// gl: the WebGL2RenderingContext, before the layer is drawn");
    s.notes();
    writeCalls(s, true);
}
