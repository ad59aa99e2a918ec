// OpenGL and WebGL: the same calls, as C functions or as methods of the context.
#include "blend_names.h"
#include "code_text.h"
#include "snippet_writing.h"

#include <cctype>
#include <cstdio>

namespace {

// Appends the calls in the order blend switch, equation and factors, constant, logic op, mask,
// then a comment with the calls that undo the last two. The web flag picks the spelling of the
// calls, while the names in s.blend are pasted as they stand, so they must already be in the same
// target's spelling.
void writeCalls(Snippet& s, bool web) {
    // The function name is taken by value because its first letter may be lowered: "BlendFunc"
    // becomes gl.blendFunc for WebGL and glBlendFunc for C.
    auto call = [&](std::string function, const std::string& arguments) {
        if (web) function[0] = char(std::tolower(function[0]));
        s.line((web ? "gl." : "gl") + function + "(" + arguments + ");");
    };
    const TargetBlend& b = s.blend;
    // The branch with factors joins these names without a null test, so it needs all four to be
    // there, as b.writable() tells.
    const char* const* f = b.factorNames;
    call("Enable", web ? "gl.BLEND" : "GL_BLEND");
    // WebGL has no advanced equations: its text writes source-over instead.
    if (b.advancedName != nullptr) {
        // GL_KHR_blend_equation_advanced: one equation for colour and alpha, no factors.
        std::string name = b.advancedName;  // GL_COLORDODGE_KHR: blend_support_colordodge
        // Drops the 3 characters of "GL_" and the 4 of "_KHR": GL_COLORDODGE_KHR has 17, so 10 are
        // kept from index 3, COLORDODGE. A name shorter than 7 would make the unsigned count wrap.
        std::string qualifier = name.substr(3, name.size() - 7);
        for (char& c : qualifier) c = char(std::tolower(c));
        s.line("// The layer's fragment shader declares the equation and outputs premultiplied colour:");
        s.line("//     #extension GL_KHR_blend_equation_advanced : require");
        s.line("//     layout(blend_support_" + qualifier + ") out;");
        s.line("// Without GL_KHR_blend_equation_advanced_coherent, call glBlendBarrierKHR() between draws that overlap.");
        call("BlendEquation", b.advancedName);
    } else {
        if (b.alphaFactorsAsColour())
            call("BlendFunc", std::string(f[ColourSource]) + ", " + f[ColourDestination]);
        else
            call("BlendFuncSeparate", std::string(f[ColourSource]) + ", " + f[ColourDestination] + ", " +
                                          f[AlphaSource] + ", " + f[AlphaDestination]);
        // This compares pointers, not text. Equal names held at two addresses would only give the
        // longer call, which sets the same state.
        if (b.colourEquation == b.alphaEquation)
            call("BlendEquation", b.colourEquation);
        else
            call("BlendEquationSeparate", std::string(b.colourEquation) + ", " + b.alphaEquation);
        if (b.usesConstant) call("BlendColor", constantList(b, !web));
    }
    // WebGL has no logic op: its note says so.
    if (b.logicOpName != nullptr && !web) {
        call("Enable", "GL_COLOR_LOGIC_OP");
        call("LogicOp", b.logicOpName);
    }
    if (!b.writesAll) s.line(colorMaskCall(b.writeMask, web));
    // Both hold until changed: the layers drawn after this one want them back.
    std::string after;
    // A layer's text writes the logic op and the mask only when it needs them, so a following
    // layer's text would not reset them.
    if (b.logicOpName != nullptr && !web) after += "glDisable(GL_COLOR_LOGIC_OP);";
    if (!b.writesAll) {
        const bool every[4] = {true, true, true, true};
        after += (after.empty() ? "" : " ") + colorMaskCall(every, web);
    }
    if (!after.empty()) s.line("// After the layer is drawn: " + after);
}

}  // namespace

std::string colorMaskCall(const bool mask[4], bool web) {
    std::string arguments;
    for (int c = 0; c < 4; ++c)
        arguments += std::string(c > 0 ? ", " : "") + (web ? (mask[c] ? "true" : "false") : (mask[c] ? "GL_TRUE" : "GL_FALSE"));
    return (web ? "gl.colorMask(" : "glColorMask(") + arguments + ");";
}

void writeOpenGl(Snippet& s) {
    s.notes();
    writeCalls(s, false);
}

// OpenGL's name for a value, from its column of the name table; "" for none.
template <typename Lookup>
std::string glName(Lookup lookup, GLenum value) {
    // A lookup may give null, from which a std::string must not be built.
    const char* name = lookup(CodeTarget::OpenGL, value);
    return name != nullptr ? name : "";
}

void writeWebGl(Snippet& s) {
    s.line("// gl: the WebGL2RenderingContext, before the layer is drawn");
    s.notes();
    writeCalls(s, true);
}

// Reads the layer itself rather than a TargetBlend, so the values are named unreplaced.
std::vector<std::string> glCallsAsRead(const LayerBlend& b) {
    std::string source = glName(factorName, b.colourSource);
    std::string destination = glName(factorName, b.colourDestination);
    // An advanced equation is the one call: the factors play no part.
    bool advanced = isAdvancedEquation(b.colourEquation);
    std::vector<std::string> calls = {advanced ? std::string("glBlendEquation(") + glName(equationName, b.colourEquation) + ");"
                                               : "glBlendFunc(" + source + ", " + destination + ");"};
    if (b.logicOp != 0) {
        calls.push_back("glEnable(GL_COLOR_LOGIC_OP);");
        calls.push_back(std::string("glLogicOp(") + glName(logicOpNameIn, b.logicOp) + ");");
    }
    if (!writesEveryChannel(b)) calls.push_back(colorMaskCall(b.writeMask, false));
    // Otherwise the separate calls follow, and as they set the same GL state they override the
    // glBlendFunc at the head of the list.
    if (advanced || isPlainBlend(b)) return calls;
    calls.push_back(std::string("glBlendEquationSeparate(") + glName(equationName, b.colourEquation) + ", " +
                    glName(equationName, b.alphaEquation) + ");");
    calls.push_back("glBlendFuncSeparate(" + source + ", " + destination + ", " +
                    glName(factorName, b.alphaSource) + ", " + glName(factorName, b.alphaDestination) + ");");
    if (usesConstantColour(b)) {
        // Three decimals are for reading, not for exact values: a third shows as 0.333. A text too
        // long for the buffer is cut, not overrun.
        char text[96];
        std::snprintf(text, sizeof text, "glBlendColor(%.3f, %.3f, %.3f, %.3f);", b.constant[0], b.constant[1],
                      b.constant[2], b.constant[3]);
        calls.push_back(text);
    }
    return calls;
}
