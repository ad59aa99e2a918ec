// OpenGL and WebGL 2, the same calls as C functions or as methods of the
// context: a layer's blend state and depth state, the render target's
// format, weighted blended OIT's passes, the inspector's GL calls, and the
// reader of pasted GL and WebGL calls.
#define GL_GLEXT_PROTOTYPES
#include "api_backend.h"

#include "blend_names.h"
#include "copy_as.h"
#include "example_writing.h"
#include "paste_refusals.h"
#include "web_pages.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Writes the blend state for OpenGL and WebGL from one sequence of calls, so a call added here
// reaches both unless it is guarded by web. Factor and equation names come from s.blend in the
// target's own spelling. The state to set comes first, then one comment line with what has to be
// undone after the layer.
void writeCalls(Snippet& s, bool web) {
    // Takes the function's name without its prefix: BlendFuncSeparate becomes glBlendFuncSeparate,
    // or gl.blendFuncSeparate with only its first letter lowered. The name is passed by value
    // because it is changed here.
    auto call = [&](std::string function, const std::string& arguments) {
        if (web) function[0] = char(std::tolower(function[0]));
        s.line((web ? "gl." : "gl") + function + "(" + arguments + ");");
    };
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    call("Enable", web ? "gl.BLEND" : "GL_BLEND");
    // WebGL has no advanced equations: its text writes source-over instead.
    if (b.advancedName != nullptr) {
        // GL_KHR_blend_equation_advanced: one equation for colour and alpha, no factors.
        std::string name = b.advancedName;  // GL_COLORDODGE_KHR: blend_support_colordodge
        // Cuts GL_ in front and _KHR behind, 7 characters in all. GL_COLORDODGE_KHR has 17, so the
        // 10 of COLORDODGE are kept and lowered below; GL_HSL_HUE_KHR gives hsl_hue, with its
        // inner underscore. A name not of this shape would give a wrong qualifier.
        std::string qualifier = name.substr(3, name.size() - 7);
        for (char& c : qualifier) c = char(std::tolower(c));
        s.line("// The layer's fragment shader declares the equation and outputs premultiplied colour:");
        s.line("//     #extension GL_KHR_blend_equation_advanced : require");
        s.line("//     layout(blend_support_" + qualifier + ") out;");
        s.line("// Without GL_KHR_blend_equation_advanced_coherent, call glBlendBarrierKHR() between draws that overlap.");
        call("BlendEquation", b.advancedName);
    } else {
        // glBlendFunc sets the alpha factors together with the colour's, so the short form fits
        // only where both pairs are the same.
        if (b.alphaFactorsAsColour())
            call("BlendFunc", std::string(f[ColourSource]) + ", " + f[ColourDestination]);
        else
            call("BlendFuncSeparate", std::string(f[ColourSource]) + ", " + f[ColourDestination] + ", " +
                                          f[AlphaSource] + ", " + f[AlphaDestination]);
        if (b.colourEquation == b.alphaEquation)
            call("BlendEquation", b.colourEquation);
        else
            call("BlendEquationSeparate", std::string(b.colourEquation) + ", " + b.alphaEquation);
        // The constant is state of the context that only the constant factors read, so the line is
        // left out where no factor uses it. An advanced equation has no factors, which is why this
        // stands inside the else branch.
        if (b.usesConstant) call("BlendColor", constantList(b, !web));
    }
    // WebGL has no logic op: its note says so.
    if (b.logicOpName != nullptr && !web) {
        // While the colour logic op is enabled GL does no blending, so it takes the place of the
        // factors and equations above. Left on, it would take blending from the layers drawn later
        // as well.
        call("Enable", "GL_COLOR_LOGIC_OP");
        call("LogicOp", b.logicOpName);
    }
    if (!b.writesAll) s.line(colorMaskCall(b.writeMask, web));
    // Both hold until changed: the layers drawn after this one want them back.
    std::string after;
    // Only state that another layer's text may leave unmentioned is undone. Factors and equations
    // need no undoing, since each layer's text sets them again, but a layer that writes all
    // channels has no mask line and would inherit this one's. A logic op with a partial mask gives
    // both calls on one line, with a space between them.
    if (b.logicOpName != nullptr && !web) after += "glDisable(GL_COLOR_LOGIC_OP);";
    if (!b.writesAll) {
        const bool every[4] = {true, true, true, true};
        after += (after.empty() ? "" : " ") + colorMaskCall(every, web);
    }
    if (!after.empty()) s.line("// After the layer is drawn: " + after);
}

void writeBlend(Snippet& s, const LayerBlend&) {
    s.notes();
    writeCalls(s, false);
}

void writeWebGlBlend(Snippet& s, const LayerBlend& blend) {
    s.line("// gl: the WebGL2RenderingContext, before the layer is drawn");
    s.notes();
    // var, not const: another layer's text may ask for the extension again.
    if (usesDualSource(blend)) {
        // getExtension also switches the extension on: WebGL accepts no SRC1 factor before that,
        // so these lines must precede the blend calls. It returns null where the extension is
        // missing, and the throw then stops the script before any state is set.
        s.line("var blendFuncExtended = gl.getExtension(\"WEBGL_blend_func_extended\");");
        s.line("if (!blendFuncExtended) throw new Error(\"no WEBGL_blend_func_extended: the SRC1 factors need it\");");
    }
    writeCalls(s, true);
}

// Assumes a context that tests and writes depth, and writes only what departs from that, each with
// its undo. A layer that is tested but not written gives glDepthMask(GL_FALSE) and, in the closing
// comment, glDepthMask(GL_TRUE). At least one flag should be false, as the closing line is written
// in any case and would otherwise name nothing.
void writeDepthCalls(Snippet& s, bool depthWrite, bool depthTest, bool web) {
    std::string after;
    if (!depthWrite) {
        s.line(web ? "gl.depthMask(false);" : "glDepthMask(GL_FALSE);");
        after += web ? "gl.depthMask(true);" : "glDepthMask(GL_TRUE);";
    }
    // GL writes no depth while the depth test is disabled, so this stops depth writes too, even
    // when depthWrite is true.
    if (!depthTest) {
        s.line(web ? "gl.disable(gl.DEPTH_TEST);" : "glDisable(GL_DEPTH_TEST);");
        after += std::string(after.empty() ? "" : " ") + (web ? "gl.enable(gl.DEPTH_TEST);" : "glEnable(GL_DEPTH_TEST);");
    }
    s.line("// After the layer is drawn: " + after);
}

void writeDepth(Snippet& s, bool depthWrite, bool depthTest) { writeDepthCalls(s, depthWrite, depthTest, false); }
void writeWebGlDepth(Snippet& s, bool depthWrite, bool depthTest) { writeDepthCalls(s, depthWrite, depthTest, true); }

// The layer's sampling, on its texture (the user's object, bound); mipmaps
// built from the texels as uploaded, after the upload.
void writeSamplingCalls(Snippet& s, const LayerSampling& sampling, bool web) {
    // The tables hold C names. For WebGL the three characters GL_ are exchanged for the context's
    // prefix, so GL_LINEAR becomes gl.LINEAR; each label therefore has to begin with GL_.
    auto name = [&](const SamplerEntry* rows, int count, GLenum value) {
        std::string label = samplerLabel(rows, count, value);
        return web ? "gl." + label.substr(3) : label;
    };
    const std::string p = web ? "gl.texParameteri(gl.TEXTURE_2D, gl." : "glTexParameteri(GL_TEXTURE_2D, GL_";
    s.line(web ? "// with the layer's texture bound to gl.TEXTURE_2D:" : "/* with the layer's texture bound to GL_TEXTURE_2D: */");
    s.line(p + "TEXTURE_MAG_FILTER, " + name(MagFilters, magFilterCount, sampling.magFilter) + ");");
    s.line(p + "TEXTURE_MIN_FILTER, " + name(MinFilters, minFilterCount, sampling.minFilter) + ");");
    s.line(p + "TEXTURE_WRAP_S, " + name(WrapModes, wrapModeCount, sampling.wrap) + ");");
    s.line(p + "TEXTURE_WRAP_T, " + name(WrapModes, wrapModeCount, sampling.wrap) + ");");
    // At 1, anisotropic filtering does nothing, and the lines are left out.
    if (sampling.anisotropy > 1) {
        if (web) {
            // In WebGL the constant lives on the extension's object, so the object is kept in a
            // variable. Its absence is only tested for, not thrown on: the layer still draws, with
            // plain filtering.
            s.line("const " + s.name("Anisotropic") + " = gl.getExtension(\"EXT_texture_filter_anisotropic\");");
            s.line("if (" + s.name("Anisotropic") + ") gl.texParameterf(gl.TEXTURE_2D, " + s.name("Anisotropic") +
                   ".TEXTURE_MAX_ANISOTROPY_EXT, " + numberText(sampling.anisotropy) + ");");
        } else {
            s.line("glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, " + cFloatText(sampling.anisotropy) +
                   ");  /* GL 4.6, or ARB/EXT_texture_filter_anisotropic */");
        }
    }
    // A mipmap filter on a texture that lacks its smaller levels leaves the texture incomplete,
    // and GL then samples it as black. The call is therefore written with each such filter, and it
    // has to follow the upload because it builds the levels from the texels there.
    if (isMipmapFilter(sampling.minFilter))
        s.line(web ? "gl.generateMipmap(gl.TEXTURE_2D);  // after texImage2D: from the texels as uploaded"
                   : "glGenerateMipmap(GL_TEXTURE_2D);  /* after glTexImage2D: from the texels as uploaded */");
    // No GL call does this, so it is given as an instruction only. It matters because linear
    // filtering and mipmaps mix in the colour of neighbouring texels, including the colour hidden
    // under alpha 0.
    if (sampling.edgeBleed)
        s.line(std::string(web ? "// " : "/* ") +
               "before the upload: every texel of alpha 0 given the colour of its nearest texels with alpha" +
               (web ? "" : " */"));
}

void writeSampling(Snippet& s, const LayerSampling& sampling) { writeSamplingCalls(s, sampling, false); }
void writeWebGlSampling(Snippet& s, const LayerSampling& sampling) { writeSamplingCalls(s, sampling, true); }

// The storage call is only a comment, as the framebuffer belongs to the user's program. The layer
// names are unused: in GL the format belongs to the framebuffer and not to each layer's pipeline,
// as it does in Metal.
void writeRenderTarget(std::string& text, const TargetFormat& format, const char* name, const std::vector<std::string>&) {
    text += std::string("// the framebuffer's colour attachment: glRenderbufferStorage(GL_RENDERBUFFER, ") + name +
            ", width, height)\n";
    // Desktop GL encodes into an sRGB attachment only while this switch is on. Without it,
    // blending would work on the stored values as if they were linear.
    if (format.srgb) text += "glEnable(GL_FRAMEBUFFER_SRGB);  // blends in linear light, encodes on writing\n";
}

void writeWebGlRenderTarget(std::string& text, const TargetFormat& format, const char* name,
                            const std::vector<std::string>&) {
    text += std::string("// the framebuffer's colour attachment: gl.renderbufferStorage(gl.RENDERBUFFER, ") + name +
            ", width, height)\n";
    // WebGL 2 can render to float formats only once this extension has been requested. There is no
    // line for sRGB here, since WebGL converts for an sRGB attachment without a switch.
    if (format.floating) text += "gl.getExtension(\"EXT_color_buffer_float\");\n";
    // Blending into 32-bit float targets needs an extension of its own; 16-bit float targets blend
    // without it.
    if (format.internalFormat == GL_RGBA32F) text += "gl.getExtension(\"EXT_float_blend\");\n";
}

// Accumulation, then revealage. The 32-bit choice affects the accumulation only. Both
// writeWeighted's caller and the runnable example take their formats from here, so the two texts
// can agree.
OitFormats oitFormats(bool single) { return {single ? "GL_RGBA32F" : "GL_RGBA16F", "GL_R16F"}; }
OitFormats webGlOitFormats(bool single) { return {single ? "gl.RGBA32F" : "gl.RGBA16F", "gl.R16F"}; }

// Writes the passes of a whole frame, not one layer's state: two float targets on one framebuffer,
// their clears, the layers' blending, the composite over the opaque scene, and both shaders as
// comment blocks. weightedLayers writes the same passes for the runnable example, so a change of
// blend factors or clear values belongs in both places.
void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line("GLuint oitAccumulation, oitRevealage, oitFramebuffer;  // width, height: the scene's");
    s.line("glGenTextures(1, &oitAccumulation);");
    s.line("glBindTexture(GL_TEXTURE_2D, oitAccumulation);");
    s.line(std::string("glTexImage2D(GL_TEXTURE_2D, 0, ") + f.accumulation + ", width, height, 0, GL_RGBA, GL_FLOAT, NULL);");
    s.line("glGenTextures(1, &oitRevealage);");
    s.line("glBindTexture(GL_TEXTURE_2D, oitRevealage);");
    s.line(std::string("glTexImage2D(GL_TEXTURE_2D, 0, ") + f.revealage + ", width, height, 0, GL_RED, GL_FLOAT, NULL);");
    s.line("glGenFramebuffers(1, &oitFramebuffer);");
    s.line("glBindFramebuffer(GL_FRAMEBUFFER, oitFramebuffer);");
    s.line("glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, oitAccumulation, 0);");
    s.line("glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, oitRevealage, 0);");
    s.line("// Attach the opaque pass's depth buffer too (GL_DEPTH_ATTACHMENT), so that opaque surfaces hide the layers.");
    // A new framebuffer object draws to its first colour attachment only. Without the list of two
    // buffers, the shader's second output, the revealage, would be dropped.
    s.line("const GLenum oitBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};");
    s.line("glDrawBuffers(2, oitBuffers);");
    s.line("const GLfloat oitNone[4] = {0.0f, 0.0f, 0.0f, 0.0f}, oitAll[4] = {1.0f, 1.0f, 1.0f, 1.0f};");
    // A sum starts from 0 and a product from 1, so the two targets need different clear values,
    // which a single glClear cannot give. The numbers 0 and 1 are positions in the glDrawBuffers
    // list, so that call has to come first.
    s.line("glClearBufferfv(GL_COLOR, 0, oitNone);  // no colour summed yet");
    s.line("glClearBufferfv(GL_COLOR, 1, oitAll);   // all of the background revealed");
    s.line("glEnable(GL_DEPTH_TEST);");
    // Depth is tested against the opaque scene but not written. With writes on, a near layer drawn
    // first would keep a farther one out of the sums, and the result would depend on the order of
    // drawing.
    s.line("glDepthMask(GL_FALSE);");
    s.line("glEnable(GL_BLEND);");
    s.line("glBlendEquation(GL_FUNC_ADD);");
    // glBlendFunci gives each draw buffer its own factors. Buffer 0 adds; buffer 1 multiplies what
    // it holds by one minus the source, so two layers that each write 0.5 leave 1 * 0.5 * 0.5 =
    // 0.25 of the background showing.
    s.line("glBlendFunci(0, GL_ONE, GL_ONE);");
    s.line("glBlendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);");
    s.line("// ... draw the layers here, in any order, with the layers' shader below ...");
    // glClear obeys the depth mask, so a mask left off would keep the next frame's depth clear
    // from working.
    s.line("glDepthMask(GL_TRUE);");
    s.line("// The composite, into the opaque scene's framebuffer, over a full-screen triangle, with its shader below:");
    s.line("glBindFramebuffer(GL_FRAMEBUFFER, 0);");
    s.line("glDisable(GL_DEPTH_TEST);");
    // The call without an index sets every draw buffer, so it also replaces the two indexed pairs
    // above. The composite's alpha is the revealed share: with 0.25, the result is 0.75 of the
    // layers' colour plus 0.25 of the background.
    s.line("glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);");
    s.line("// ... draw the full-screen triangle ...");
    s.line("glDisable(GL_BLEND);");
    s.line("glEnable(GL_DEPTH_TEST);");
    s.text += commentBlock("The layers' fragment shader", "GLSL", weightedLayerShader(ShadingLanguage::Glsl, w));
    s.text += commentBlock("The composite's fragment shader", "GLSL", weightedCompositeShader(ShadingLanguage::Glsl));
}

// The same passes as writeWeighted in WebGL's calls. The difference is in the shaders: they are
// written as JavaScript template strings under the names oitLayerSource and oitCompositeSource,
// which the comments between the calls refer to.
void writeWebGlWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line("// WebGL 2 has one blend state for every draw buffer; OES_draw_buffers_indexed gives each its own.");
    s.line("// Without it, weighted blended OIT cannot be drawn in one pass: each target needs a pass of its own.");
    s.line("const oitIndexed = gl.getExtension(\"OES_draw_buffers_indexed\");");
    // Both are needed before anything is created: without the first the float textures cannot be
    // rendered to, and without the second the two targets cannot have different factors in one
    // pass.
    s.line("if (!gl.getExtension(\"EXT_color_buffer_float\") || !oitIndexed) throw new Error(\"no float targets or no indexed blending\");");
    s.line("// width, height: the scene's");
    s.line("const oitAccumulation = gl.createTexture();");
    s.line("gl.bindTexture(gl.TEXTURE_2D, oitAccumulation);");
    s.line(std::string("gl.texStorage2D(gl.TEXTURE_2D, 1, ") + f.accumulation + ", width, height);");
    s.line("const oitRevealage = gl.createTexture();");
    s.line("gl.bindTexture(gl.TEXTURE_2D, oitRevealage);");
    s.line(std::string("gl.texStorage2D(gl.TEXTURE_2D, 1, ") + f.revealage + ", width, height);");
    s.line("const oitFramebuffer = gl.createFramebuffer();");
    s.line("gl.bindFramebuffer(gl.FRAMEBUFFER, oitFramebuffer);");
    s.line("gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, oitAccumulation, 0);");
    s.line("gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT1, gl.TEXTURE_2D, oitRevealage, 0);");
    s.line("// Attach the opaque pass's depth buffer too (gl.DEPTH_ATTACHMENT), so that opaque surfaces hide the layers.");
    s.line("gl.drawBuffers([gl.COLOR_ATTACHMENT0, gl.COLOR_ATTACHMENT1]);");
    s.line("gl.clearBufferfv(gl.COLOR, 0, [0, 0, 0, 0]);  // no colour summed yet");
    s.line("gl.clearBufferfv(gl.COLOR, 1, [1, 1, 1, 1]);  // all of the background revealed");
    s.line("gl.enable(gl.DEPTH_TEST);");
    s.line("gl.depthMask(false);");
    s.line("gl.enable(gl.BLEND);");
    s.line("gl.blendEquation(gl.FUNC_ADD);");
    // The indexed calls are methods of the extension's object, not of gl, and end in OES. The
    // factors are those of the desktop text: a sum in buffer 0, a product in buffer 1.
    s.line("oitIndexed.blendFunciOES(0, gl.ONE, gl.ONE);");
    s.line("oitIndexed.blendFunciOES(1, gl.ZERO, gl.ONE_MINUS_SRC_COLOR);");
    s.line("// ... draw the layers here, in any order, with oitLayerSource as their fragment shader ...");
    s.line("gl.depthMask(true);");
    s.line("// The composite, into the opaque scene's framebuffer, over a full-screen triangle:");
    s.line("gl.bindFramebuffer(gl.FRAMEBUFFER, null);");
    s.line("gl.disable(gl.DEPTH_TEST);");
    s.line("gl.blendFunc(gl.ONE_MINUS_SRC_ALPHA, gl.SRC_ALPHA);");
    s.line("// ... draw the full-screen triangle with oitCompositeSource ...");
    s.line("gl.disable(gl.BLEND);");
    s.line("gl.enable(gl.DEPTH_TEST);");
    s.text += templateString("oitLayerSource", weightedLayerShader(ShadingLanguage::GlslEs, w));
    s.text += templateString("oitCompositeSource", weightedCompositeShader(ShadingLanguage::GlslEs));
}

// OpenGL's name for a value, from its column of the name table; "" for none.
template <typename Lookup>
std::string glName(Lookup lookup, GLenum value) {
    // A std::string must not be built from a null pointer, so a value that has no OpenGL name
    // becomes an empty string here. glCallsAsRead can then join names without checks of its own.
    const char* name = lookup(CodeTarget::OpenGL, value);
    return name != nullptr ? name : "";
}

}  // namespace

// The paste reader: OpenGL and WebGL calls read back: glBlendFunc and its kin as C calls (GL_ names) or as a WebGL
// context's methods (gl.SRC_ALPHA, any context's name), with names given to variables and macros earlier in the
// text.
namespace {

// One call found in the pasted text. Its name is stored without prefix and with a capital, so
// glBlendFunc and ctx.blendFunc look the same to Reader::take. The web flag keeps the difference,
// which hasGlCalls uses to choose the API.
struct Call {
    std::string function;           // "BlendFunc", whatever its spelling
    // Each argument as text, with variables and macros not yet replaced; Reader::resolved does
    // that.
    std::vector<std::string> arguments;
    bool web = false;               // a method of a context: gl.blendFunc
};

// The dot belongs to a name here, so a walk backwards from a bracket takes this.gl.blendFunc in
// one piece. The cast matters because isalnum is undefined for negative values, which a plain char
// can hold.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

// The calls this reader takes or looks for: only their arguments are read.
bool ours(const std::string& function) {
    // The prefix test for Blend also lets through calls that Reader::take has no case for, such as
    // BlendBarrierKHR. Those do no harm: take reports them as not read, and their statement ends
    // up among the unread ones.
    return function.rfind("Blend", 0) == 0 || function.rfind("Draw", 0) == 0 ||  // a draw ends a state
           function == "ColorMask" || function == "LogicOp" || function == "Enable" || function == "Disable" ||
           function == "TexParameteri" || function == "TexParameterf" || function == "GenerateMipmap";
}

// Every whole call in a statement: a name before a bracket, its arguments
// split at the commas of its own bracket; other calls are passed over.
std::vector<Call> callsIn(const Statement& statement) {
    const std::string& s = statement.text();
    std::vector<Call> calls;
    // Each opening bracket is tried as the start of a call, and the scan goes on inside a call's
    // own brackets. A call nested in another's arguments is therefore found too, and is listed
    // after the outer one.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '(') continue;
        // Walks back over blanks between name and bracket, then over the name itself, so
        // "gl.enable (gl.BLEND)" gives gl.enable.
        std::size_t end = i;
        while (end > 0 && s[end - 1] == ' ') --end;
        std::size_t start = end;
        while (start > 0 && identifierChar(s[start - 1])) --start;
        // An empty name means a bracket that only groups, as in (a + b). An overlong run of name
        // characters is passed over before it is copied.
        if (start == end || end - start > longestValue) continue;
        std::string name = s.substr(start, end - start);
        Call call;
        // Only the part after the last dot is the method, so gl.enable and this.gl.enable both
        // come to enable.
        std::size_t dot = name.rfind('.');
        call.web = dot != std::string::npos;
        std::string bare = call.web ? name.substr(dot + 1) : name;
        // glBlendFunc loses its gl only when a capital follows, so a function called glow is not
        // taken for a GL call. A method has its first letter raised instead, blendFunc to
        // BlendFunc. A plain function without the prefix is skipped.
        if (!call.web && bare.rfind("gl", 0) == 0 && bare.size() > 2 && std::isupper(static_cast<unsigned char>(bare[2])))
            call.function = bare.substr(2);
        else if (call.web && !bare.empty())
            call.function = std::string(1, char(std::toupper(static_cast<unsigned char>(bare[0])))) + bare.substr(1);
        else
            continue;
        std::size_t close = statement.closing(i);
        if (close == std::string::npos || !ours(call.function)) continue;  // no closing bracket: not a whole call
        // Brackets with nothing but blanks between them hold no arguments, rather than one empty
        // argument, so the count checks in take give the right number.
        if (s.find_first_not_of(' ', i + 1) != close)
            for (std::size_t at = i + 1; at <= close;) {
                // next is the comma after this argument or the call's closing bracket, whichever
                // comes first. Stepping to next + 1 passes the comma, and after the last argument
                // it passes the bracket and ends the loop.
                std::size_t next = std::min(statement.valueEnd(at), close);
                call.arguments.push_back(statement.piece(at, next));
                at = next + 1;
            }
        calls.push_back(call);
    }
    return calls;
}

// GL_SRC_ALPHA from any of its spellings: GL_SRC_ALPHA, gl.SRC_ALPHA,
// WebGL2RenderingContext.SRC_ALPHA; and an extension's, as
// WEBGL_blend_func_extended's SRC1_COLOR_WEBGL on its object.
std::string glSpelling(const std::string& argument) {
    // Text without a dot is returned as it is, so GL_ONE stays GL_ONE. Decimal numbers must be
    // kept away from here: 0.5 would be cut at its dot and come back as GL_5. Reader::resolved
    // sorts them out first.
    std::size_t dot = argument.rfind('.');
    if (dot == std::string::npos) return argument;
    std::string name = argument.substr(dot + 1);
    const std::string webgl = "_WEBGL";
    if (name.size() > webgl.size() && name.compare(name.size() - webgl.size(), webgl.size(), webgl) == 0)
        name.erase(name.size() - webgl.size());
    return "GL_" + name;
}

// A value by its GL name (OpenGL's column of the name table) or, as traces
// and minified code write it, its number.
bool lookUp(const BlendNameRow* rows, int count, const std::string& name, GLenum* value) {
    // Whether the text is a number decides what is compared: a number with the rows' enum values,
    // anything else with their OpenGL names. So blendFunc(770, 771) reads as GL_SRC_ALPHA and
    // GL_ONE_MINUS_SRC_ALPHA. Rows without an OpenGL name are passed over in the second case, and
    // *value stays untouched when nothing matches.
    double number = -1;
    bool numbered = pastedNumber(name, &number);
    const int gl = int(CodeTarget::OpenGL);
    for (int i = 0; i < count; ++i)
        if (numbered ? number == double(rows[i].gl) : rows[i].in[gl] != nullptr && name == rows[i].in[gl]) {
            *value = rows[i].gl;
            return true;
        }
    return false;
}

// GL's capabilities this reader knows, by name or number.
bool capability(const std::string& name, const char* glName, GLenum gl) {
    // Takes the resolved name or the enum's number, so glEnable(3042) counts as GL_BLEND.
    double number = -1;
    return name == glName || (pastedNumber(name, &number) && number == double(gl));
}

// A name given a value: a variable or a macro, and the statement that gives it.
struct Named {
    // The text after the equals sign or macro name. It may be another name, which Reader::value
    // follows further.
    std::string value;
    // The index of the defining statement, so that a call that uses the name can mark that
    // statement as read too.
    std::size_t statement;
};

// Works through the calls in the order of the text and gathers them into out.blend. It keeps what
// a single call cannot show: the names defined so far, the logic op and whether it is enabled,
// which parts of the current state have been set, and whether something has been drawn with it.
// When a new state begins, the finished one is handed over through out.nextState.
struct Reader {
    PasteReading& out;
    std::map<std::string, Named> names;  // variables and macros: their value as written
    std::vector<bool> used;                // a statement read, or whose name a read call used
    // Kept apart from out.blend because GL sets the operation and enables it in separate calls, in
    // either order. finished() brings the two together.
    bool logicOpEnabled = false;
    GLenum logicOp = 0;
    StateParts parts{};
    bool drawn = false;  // a draw call since the state's last part: the next part begins another

    // The state as drawn with: the logic op only while it is enabled.
    LayerBlend finished() const {
        // Works on a copy, so out.blend goes on collecting. A logicOp of 0 stands for none:
        // glLogicOp(GL_XOR) without its glEnable comes out as 0.
        LayerBlend b = out.blend;
        b.logicOp = logicOpEnabled ? logicOp : 0;
        return b;
    }
    // A part about to be set: set already, or after a draw, it begins the next state.
    void part(unsigned which) {
        // Must run before the new value is stored in out.blend, or the state handed over would
        // already contain it. In BlendFunc, BlendEquation, BlendFunc the third call repeats the
        // factors, so the first two are closed as one state and the third opens the next. After
        // the clear, the part is noted again as the first of the new state. While nothing has been
        // taken there is no state to close, as with a draw ahead of the first blend call.
        bool again = parts.again(which);
        if ((again || drawn) && !out.taken.empty()) {
            out.nextState(finished());
            parts.clear();
            parts.again(which);
        }
        drawn = false;
    }

    // A name's value as written, through variables and macros.
    std::string value(std::string argument) {
        // A macro may name a variable that names a constant, so links are followed one after
        // another. The limit of eight ends the search when a name is defined as itself or two
        // names refer to each other. Each definition passed on the way is marked as used, which
        // keeps it out of the unread list.
        for (int hops = 0; hops < 8; ++hops) {
            auto known = names.find(argument);
            if (known == names.end()) break;
            used[known->second.statement] = true;
            argument = known->second.value;
        }
        return argument;
    }
    std::string resolved(const std::string& argument) {
        std::string v = value(argument);
        // A value that starts with a digit, a dot or a minus sign is a number and is left alone,
        // because glSpelling would cut 0.5 at its dot. Anything else gets its GL_ spelling.
        bool number = !v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) != 0 || v[0] == '.' || v[0] == '-');
        return number ? v : glSpelling(v);
    }

    const char* api() const { return out.api == CodeTarget::WebGL ? "WebGL" : "OpenGL"; }

    bool factor(const std::string& argument, GLenum* value) {
        std::string name = resolved(argument);
        if (lookUp(BlendFactorNames, blendFactorNameCount, name, value)) return true;
        out.refusal = pasteRefusal(PasteRefusal::NoFactor, {{"name", name}, {"api", api()}, {"others", ""}});
        return false;
    }

    bool equation(const std::string& argument, GLenum* value) {
        std::string name = resolved(argument);
        if (lookUp(BlendEquationNames, blendEquationNameCount, name, value)) return true;
        out.refusal = pasteRefusal(PasteRefusal::NoEquation, {{"name", name}, {"api", api()}});
        return false;
    }

    bool flag(const std::string& argument, bool* value) {
        std::string name = resolved(argument);
        // A bare true has no dot and stays as written; GL_true is what glSpelling makes of a
        // dotted name such as gl.true. The comma expressions store the flag and return true for
        // success. A refusal quotes the argument as pasted, not the value it resolved to.
        if (name == "GL_TRUE" || name == "true" || name == "1" || name == "GL_true") return *value = true, true;
        if (name == "GL_FALSE" || name == "false" || name == "0" || name == "GL_false") return *value = false, true;
        out.refusal = pasteRefusal(PasteRefusal::NoGlBoolean, {{"name", argument}});
        return false;
    }

    // False when the text is refused; *read whether the call was one of ours.
    bool take(const Call& call, bool* read) {
        // The blend branches below share an order that has to be kept: check the count, resolve
        // the arguments into locals, call part(), and only then write to b. part() may hand the
        // current state over, so writing earlier would mix two states, and a refused call would
        // leave b half changed. Texture parameters are not parts of a state and call no part().
        LayerBlend& b = out.blend;
        const std::vector<std::string>& a = call.arguments;
        *read = true;
        // The refusal names the function in its C form, with gl in front, for WebGL text too.
        auto arity = [&](std::size_t n) {
            if (a.size() == n) return true;
            out.refusal = pasteRefusal(PasteRefusal::ArgumentCount, {{"function", "gl" + call.function},
                                                                     {"wanted", std::to_string(n)},
                                                                     {"given", std::to_string(a.size())}});
            return false;
        };
        if (call.function.rfind("Draw", 0) == 0) {
            drawn = true;
            *read = false;  // drawn with, not read
        } else if (call.function == "TexParameteri" || call.function == "TexParameterf") {
            // A texture parameter of the layer's sampling; others are not read.
            if (!arity(3)) return false;
            // raw keeps the number whole for the anisotropy, since glSpelling would reduce 16.0 to
            // what follows its dot. value is the form that the filter and wrap names are compared
            // in.
            std::string pname = glSpelling(resolved(a[1])), raw = resolved(a[2]), value = glSpelling(raw);
            // Finds the value in one sampler table by label or by number, so 9729 works as
            // GL_LINEAR does. On a match it sets the field and notes it as taken; otherwise it
            // leaves a refusal that names what was looked for.
            auto named = [&](const SamplerEntry* rows, int count, GLenum* field, const char* what) {
                double number = -1;
                bool numbered = pastedNumber(value, &number);
                for (int r = 0; r < count; ++r)
                    if (numbered ? number == double(rows[r].value) : value == rows[r].label) {
                        *field = rows[r].value;
                        out.taken.push_back(std::string(what) + " " + rows[r].label);
                        return true;
                    }
                out.refusal = value + " is no " + what + " of OpenGL";
                return false;
            };
            LayerSampling& t = out.sampling;
            bool known = true;
            if (pname == "GL_TEXTURE_MAG_FILTER")
                known = named(MagFilters, magFilterCount, &t.magFilter, "mag filter");
            else if (pname == "GL_TEXTURE_MIN_FILTER")
                known = named(MinFilters, minFilterCount, &t.minFilter, "min filter");
            else if (pname == "GL_TEXTURE_WRAP_S" || pname == "GL_TEXTURE_WRAP_T")
                known = named(WrapModes, wrapModeCount, &t.wrap, "wrap");
            else if (pname == "GL_TEXTURE_MAX_ANISOTROPY" || pname == "GL_TEXTURE_MAX_ANISOTROPY_EXT") {
                double number = 0;
                // A C literal such as 4.0f ends in a letter that is no part of the number, so it
                // is cut before parsing.
                std::string written = !raw.empty() && (raw.back() == 'f' || raw.back() == 'F') ? raw.substr(0, raw.size() - 1) : raw;
                // The negated range also refuses NaN, which a test for less than 1 or more than 16
                // would let through.
                if (!pastedNumber(written, &number) || !(number >= 1 && number <= 16)) {
                    out.refusal = raw + " is no anisotropy from 1 to 16";
                    return false;
                }
                t.anisotropy = float(number);
                out.taken.push_back("anisotropy " + numberText(t.anisotropy));
            } else {
                *read = false;
                // A parameter outside the layer's sampling, GL_TEXTURE_BASE_LEVEL for instance, is
                // no reason to refuse the paste. It returns before samplingRead is set, and its
                // statement is listed as unread unless another call in it was read.
                return true;
            }
            if (!known) return false;
            out.samplingRead = true;
        } else if (call.function == "GenerateMipmap") {
            *read = false;  // what a mipmap filter needs, not a state of its own
        } else if (call.function == "BlendFunc") {
            // glBlendFunc sets colour and alpha together, so both pairs get the same factors and
            // alpha counts as linked to the colour.
            GLenum s, d;
            if (!arity(2) || !factor(a[0], &s) || !factor(a[1], &d)) return false;
            part(FactorsPart);
            b.colourSource = b.alphaSource = s;
            b.colourDestination = b.alphaDestination = d;
            b.alphaLinked = true;
            out.taken.push_back(std::string("colour and alpha ") + blendFactorName(s) + ", " + blendFactorName(d));
        } else if (call.function == "BlendFuncSeparate") {
            GLenum f[4];
            if (!arity(4)) return false;
            for (int i = 0; i < 4; ++i)
                if (!factor(a[std::size_t(i)], &f[i])) return false;
            part(FactorsPart);
            // GL's argument order is colour source, colour destination, alpha source, alpha
            // destination, which differs from grouping the two sources together.
            b.colourSource = f[0], b.colourDestination = f[1], b.alphaSource = f[2], b.alphaDestination = f[3];
            // Linked whenever the two pairs agree, so glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE,
            // GL_ZERO) is read just as glBlendFunc(GL_ONE, GL_ZERO) is.
            b.alphaLinked = f[0] == f[2] && f[1] == f[3];
            out.taken.push_back(std::string("colour ") + blendFactorName(f[0]) + ", " + blendFactorName(f[1]) +
                                "; alpha " + blendFactorName(f[2]) + ", " + blendFactorName(f[3]));
        } else if (call.function == "BlendEquation") {
            GLenum e;
            if (!arity(1) || !equation(a[0], &e)) return false;
            part(EquationsPart);
            b.colourEquation = b.alphaEquation = e;
            out.taken.push_back(std::string("equation ") + blendEquationName(e));
        } else if (call.function == "BlendEquationSeparate") {
            GLenum c, e;
            if (!arity(2) || !equation(a[0], &c) || !equation(a[1], &e)) return false;
            part(EquationsPart);
            // GL lets the two equations differ, so unlike glBlendEquation this stores each on its
            // own, colour first.
            b.colourEquation = c;
            b.alphaEquation = e;
            out.taken.push_back(std::string("equations ") + blendEquationName(c) + ", " + blendEquationName(e));
        } else if (call.function == "BlendColor") {
            if (!arity(4)) return false;
            // Collected in a local array because the fourth component may still be refused after
            // three have passed, and because part() has to see the old constant.
            float constant[4];
            for (int i = 0; i < 4; ++i)
                if (!pastedConstant(resolved(a[std::size_t(i)]), "gl" + call.function, &constant[i], &out.refusal))
                    return false;
            part(ConstantPart);
            std::copy(constant, constant + 4, b.constant);
            out.taken.push_back("constant colour");
        } else if (call.function == "ColorMask") {
            if (!arity(4)) return false;
            // Held back in the same way: b.writeMask changes only when all four flags have been
            // understood and the previous state is closed.
            bool mask[4];
            for (int i = 0; i < 4; ++i)
                if (!flag(a[std::size_t(i)], &mask[i])) return false;
            part(MaskPart);
            std::copy(mask, mask + 4, b.writeMask);
            out.taken.push_back("write mask");
        } else if (call.function == "LogicOp") {
            // When the count is wrong, arity has already stored the refusal, and the empty name
            // then leads to the false return below.
            std::string name = arity(1) ? resolved(a[0]) : "";
            if (name.empty()) return false;
            GLenum op = 0;
            if (!lookUp(LogicOpNames, logicOpNameCount, name, &op)) {
                out.refusal = pasteRefusal(PasteRefusal::NoLogicOp, {{"name", name}, {"api", "OpenGL"}});
                return false;
            }
            part(LogicOpPart);
            // Kept in the reader and not in b, since the operation counts only while the logic op
            // is enabled.
            logicOp = op;
            out.taken.push_back(std::string("logic op ") + logicOpName(logicOp));
        } else if (call.function == "Enable" || call.function == "Disable") {
            if (!arity(1)) return false;
            std::string name = resolved(a[0]);
            bool on = call.function == "Enable";
            if (capability(name, "GL_BLEND", GL_BLEND)) {
                // Turning blending on changes no factor, but it is still noted as a part, so a
                // second glEnable(GL_BLEND) begins another state.
                part(EnablePart);
                if (!on) {
                    // Blending off: the fragment as it is.
                    b.colourSource = b.alphaSource = GL_ONE;
                    b.colourDestination = b.alphaDestination = GL_ZERO;
                    b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
                    out.taken.push_back("blending off");
                }
            } else if (capability(name, "GL_COLOR_LOGIC_OP", GL_COLOR_LOGIC_OP)) {
                // Enabling the logic op and choosing its operation are separate parts, so the
                // usual pair of calls stays within one state and does not look like a repetition.
                part(LogicEnablePart);
                logicOpEnabled = on;
            } else {
                *read = false;
            }
        } else {
            *read = false;
        }
        return true;
    }
};

// Decides whether the text is for this reader at all. Only calls that set blend, mask, logic op or
// texture state count; a glEnable or a draw alone is not enough. *web becomes true only when every
// counted call is a method of a context, so one C call among them makes the whole text OpenGL.
bool hasGlCalls(const std::vector<std::vector<Call>>& calls, bool* web) {
    bool c = false, js = false;
    for (const std::vector<Call>& inStatement : calls)
        for (const Call& call : inStatement) {
            if (call.function.rfind("Blend", 0) != 0 && call.function != "ColorMask" && call.function != "LogicOp" &&
                call.function.rfind("TexParameter", 0) != 0)
                continue;
            (call.web ? js : c) = true;
        }
    *web = js && !c;
    return c || js;
}

}  // namespace

// The OpenGL and WebGL reader; false when the text has no such calls.
namespace {

// True means that the text was this reader's, even if it was refused, in which case found is
// false. All calls are collected first, because the API has to be known before a refusal can name
// it. The second walk then goes through the statements in order, so a name must be defined ahead
// of the call that uses it.
bool readPaste(const std::vector<Statement>& statements, const std::string&, PasteReading* out) {
    std::vector<std::vector<Call>> calls;
    calls.reserve(statements.size());
    for (const Statement& s : statements) calls.push_back(callsIn(s));
    bool web = false;
    if (!hasGlCalls(calls, &web)) return false;
    out->api = web ? CodeTarget::WebGL : CodeTarget::OpenGL;
    Reader reader{*out, {}, std::vector<bool>(statements.size(), false)};
    // Starts from the logic op that out->blend already has, so text that does not mention one
    // leaves it as it was.
    reader.logicOp = out->blend.logicOp;
    reader.logicOpEnabled = out->blend.logicOp != 0;
    for (std::size_t at = 0; at < statements.size(); ++at) {
        const Statement& statement = statements[at];
        const std::string& s = statement.text();
        // A value given a name: GLenum src = GL_SRC_ALPHA, const src = gl.SRC_ALPHA, #define SRC GL_SRC_ALPHA.
        if (s.rfind("#define ", 0) == 0) {
            // "#define " takes 8 characters, so the macro's name starts at 8. In "#define SRC
            // GL_SRC_ALPHA" the next blank is at 11, which gives the name SRC and a value from 12
            // on. A macro without a value has no second blank and is not kept.
            std::size_t nameEnd = s.find(' ', 8);
            if (nameEnd != std::string::npos)
                reader.names[s.substr(8, nameEnd - 8)] = Named{statement.piece(nameEnd + 1, s.size()), at};
            // Calls in a macro's body are not taken as read here: defining the macro does not run
            // them.
            continue;
        }
        std::size_t equals = s.find('=');
        // An assignment whose statement has a bracket is left out, as in e = pick(a): its value is
        // the result of a call and cannot be read from the text.
        if (calls[at].empty() && equals != std::string::npos && s.find('(') == std::string::npos) {
            // Each name of a chain (a = b = GL_ONE) takes the chain's value.
            std::size_t valueAt = statement.chainValue(0);
            std::string value = statement.piece(valueAt, statement.valueEnd(valueAt));
            std::size_t previous = 0;  // just past the chain's last = so far
            int depth = 0;
            // Looks at each equals sign ahead of the chain's value. In "a = b = GL_ONE" the sign
            // at 2 gives a and moves previous to 3, then the sign at 6 gives b; both receive
            // GL_ONE.
            for (std::size_t i = 0; i < valueAt && !value.empty(); ++i) {
                char c = s[i];
                // An equals sign within square or curly brackets, such as a default in a
                // destructuring pattern, does not belong to the chain. A stray closing bracket
                // cannot take the depth below 0.
                depth += c == '[' || c == '{' ? 1 : (c == ']' || c == '}') && depth > 0 ? -1 : 0;
                // Leaves out comparisons and compound assignments: ==, !=, <= and += each have
                // another operator character beside the equals sign.
                bool assigns = depth == 0 && c == '=' && s[i + 1] != '=' &&
                               (i == 0 || std::strchr("=!<>+-*/%&|^", s[i - 1]) == nullptr);
                if (!assigns) continue;
                std::size_t end = i;
                while (end > previous && s[end - 1] == ' ') --end;
                // Takes only the word directly ahead of the sign, so the type in "GLenum src =
                // GL_ONE" is not part of the name.
                std::size_t first = end;
                while (first > previous && s[first - 1] != ' ' && s[first - 1] != ',') --first;
                if (end > first) reader.names[s.substr(first, end - first)] = Named{value, at};
                previous = i + 1;
            }
            continue;
        }
        bool anyRead = false;
        for (const Call& call : calls[at]) {
            bool read = false;
            // One refused call ends the reading. found is cleared because an earlier call may have
            // set it, and the comma expression then returns true, since the text was still
            // recognised.
            if (!reader.take(call, &read)) return out->found = false, true;
            anyRead |= read;
        }
        if (anyRead) {
            // One call read is enough to mark its whole statement, even if another call in the
            // same statement was passed over.
            reader.used[at] = true;
            out->found = true;
        }
    }
    // What no read call took, a name's statement too: another API's line taken for a variable is not read.
    for (std::size_t at = 0; at < statements.size(); ++at)
        if (!reader.used[at]) out->unread.push_back(statements[at].text());
    // No later part() closes the last state, so it is finished here, with the logic op kept only
    // if it is enabled.
    out->blend = reader.finished();
    return true;
}

}  // namespace

// The runnable example: the OpenGL example: one C file for `cc FILE -lGL -lglut`. freeglut gives the context (a
// window that is never shown), a framebuffer of the target's format takes the drawing, and each layer's quad is
// drawn with the texture under GL_MODULATE, after the layer's Copy as lines.
namespace {

// The example program's opening, copied as it stands. The text built by writeExample calls its
// texture, drawQuad, advancedProgram and dualSourceProgram, so renaming one or changing its
// parameters has to be done there as well. The corners go to glVertex4fv with their w, which is
// what makes GL interpolate the texture coordinates with perspective. Both shader programs are
// built on first use and then kept, so several layers share one.
const char* const prologue = R"(#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <stdio.h>
#include <stdlib.h>

/* The layer's quad where Palvane's frame puts it: corners of texture
   coordinates (0,0), (1,0), (1,1), (0,1), in clip coordinates, so that its
   texture is sampled with perspective as the frame samples it. */
static void drawQuad(GLuint texture, const float corners[16]) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex4fv(corners);
    glTexCoord2f(1, 0); glVertex4fv(corners + 4);
    glTexCoord2f(1, 1); glVertex4fv(corners + 8);
    glTexCoord2f(0, 1); glVertex4fv(corners + 12);
    glEnd();
}

/* A fragment shader's program, the fixed-function vertex stage feeding it;
   with secondOutput, `second` bound at index 1. A context that cannot link it
   lacks what it needs: said, and the example stops. */
static GLuint fragmentProgram(const char* source, int secondOutput, const char* lacking) {
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    if (secondOutput) {
        glBindFragDataLocationIndexed(program, 0, 0, "fragment");
        glBindFragDataLocationIndexed(program, 0, 1, "second");
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        fprintf(stderr, "this context has no %s\n", lacking);
        exit(1);
    }
    return program;
}

/* A layer with an advanced equation is drawn through a fragment shader that
   declares it (GL_KHR_blend_equation_advanced); the others need none. */
static GLuint advancedProgram(void) {
    static GLuint program = 0;
    if (program != 0) return program;
    program = fragmentProgram("#version 150 compatibility\n"
                              "#extension GL_KHR_blend_equation_advanced : require\n"
                              "layout(blend_support_all_equations) out;\n"
                              "uniform sampler2D layerTexture;\n"
                              "out vec4 fragment;\n"
                              "void main() { fragment = gl_Color * texture(layerTexture, gl_TexCoord[0].st); }\n",
                              0, "GL_KHR_blend_equation_advanced for the layer's shader");
    return program;
}

/* A layer whose factors read SRC1 is drawn through a fragment shader that
   writes its second colour at index 1 (ARB_blend_func_extended, core in 3.3):
   a constant, or a second texture sampled where the first is. */
static GLuint dualSourceProgram(void) {
    static GLuint program = 0;
    if (program != 0) return program;
    GLint buffers = 0;
    glGetIntegerv(GL_MAX_DUAL_SOURCE_DRAW_BUFFERS, &buffers);
    const char* lacking = "dual-source draw buffer (ARB_blend_func_extended) for the layer's SRC1 factors";
    if (buffers < 1) {
        fprintf(stderr, "this context has no %s\n", lacking);
        exit(1);
    }
    program = fragmentProgram("#version 150 compatibility\n"
                              "#extension GL_ARB_blend_func_extended : enable\n"
                              "uniform sampler2D layerTexture, secondTexture;\n"
                              "uniform bool textured;\n"
                              "uniform vec4 secondColour;\n"
                              "out vec4 fragment;\n"
                              "out vec4 second;\n"
                              "void main() {\n"
                              "    fragment = gl_Color * texture(layerTexture, gl_TexCoord[0].st);\n"
                              "    second = textured ? texture(secondTexture, gl_TexCoord[0].st) : secondColour;\n"
                              "}\n",
                              1, lacking);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "layerTexture"), 0);
    glUniform1i(glGetUniformLocation(program, "secondTexture"), 1);
    glUseProgram(0);
    return program;
}

static GLuint texture(int width, int height, const unsigned char* texels) {
    GLuint name;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    /* Palvane's sampling where the layer's lines set none. */
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}
)";

const char* formatName(const TargetFormat& format) {
    // An internalFormat of 0 means that the scene is drawn into the window, which has no format
    // name to write. writeExample tells the reader about the GL_RGBA8 used instead.
    return format.internalFormat == 0 ? "GL_RGBA8" : format.label;
}

// Weighted blended OIT as the frame draws it: the layers' shader and the
// composite's, Copy as's own, with a vertex shader that puts each layer's
// quad at its window depth and gives it its eye distance.
const char* const weightedPrologue = R"(
static GLuint program(const char* vertex, const char* fragment) {
    const char* sources[2] = {vertex, fragment};
    const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    GLuint linkedProgram = glCreateProgram();
    for (int i = 0; i < 2; ++i) {
        GLuint shader = glCreateShader(kinds[i]);
        glShaderSource(shader, 1, &sources[i], NULL);
        glCompileShader(shader);
        glAttachShader(linkedProgram, shader);
    }
    glLinkProgram(linkedProgram);
    GLint linked = 0;
    glGetProgramiv(linkedProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = "";
        glGetProgramInfoLog(linkedProgram, sizeof log, NULL, log);
        fprintf(stderr, "weighted blended OIT's shaders: %s\n", log);
        exit(1);
    }
    return linkedProgram;
}

static const char* const oitVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec4 position;\n"
    "layout(location = 1) in vec2 texCoord;\n"
    "uniform float layerEyeDistance;\n"
    "out vec2 uv;\n"
    "out float eyeDistance;\n"
    "void main() { uv = texCoord; eyeDistance = layerEyeDistance; gl_Position = position; }\n";

/* A quad at a window depth, with its texture coordinates: the layer's
   corners, or the canvas's for the composite. */
static const float wholeCanvas[16] = {-1, -1, 0, 1, 1, -1, 0, 1, 1, 1, 0, 1, -1, 1, 0, 1};
static void drawQuadAt(float windowDepth, const float corners[16]) {
    float z = 2.0f * windowDepth - 1.0f, positions[16];
    for (int c = 0; c < 4; ++c) {
        positions[4 * c] = corners[4 * c];
        positions[4 * c + 1] = corners[4 * c + 1];
        positions[4 * c + 2] = z * corners[4 * c + 3];
        positions[4 * c + 3] = corners[4 * c + 3];
    }
    const float coordinates[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}
)";

// A shader's source as a C string's lines.
std::string cString(const std::string& source, const std::string& indent) {
    // Writes each source line as a quoted literal that ends in \n; C joins neighbouring literals
    // into one string. Quotes and backslashes get a backslash, so the line say "hi" becomes "say
    // \"hi\"\n". A last line without a line break receives one, a source that ends in a line break
    // adds no empty literal, and an empty source gives no text.
    std::string text;
    std::size_t at = 0;
    while (at < source.size()) {
        std::size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        std::string line;
        for (char c : source.substr(at, end - at)) line += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        text += indent + "\"" + line + "\\n\"\n";
        at = end + 1;
    }
    return text;
}

// The layers drawn as the frame draws them by weighted blending: into an
// accumulation and a revealage target, then composited over the background.
std::string weightedLayers(const ExampleScene& scene) {
    std::string side = std::to_string(exampleSide);
    const OitFormats f = oitFormats(scene.weighted.accumulationFormat == 0x8814);
    // cString gives only the literals, so a line with a lone semicolon ends each declaration. Both
    // strings have to be declared before the program() calls that take them.
    std::string text = "    /* Weighted blended OIT: the layers in any order into the two sums, then composited. */\n"
                       "    const char* layerSource =\n" +
                       cString(weightedLayerShader(ShadingLanguage::Glsl, scene.weighted), "        ") + "        ;\n"
                       "    const char* compositeSource =\n" +
                       cString(weightedCompositeShader(ShadingLanguage::Glsl), "        ") + "        ;\n";
    // The blend state matches writeWeighted: a sum in buffer 0, a product in buffer 1. The nearest
    // filter is needed because GL's default min filter expects mipmaps, and these textures have
    // one level only; they would be incomplete when the composite samples them.
    text += "    GLuint oitLayer = program(oitVertex, layerSource);\n"
            "    GLuint oitComposite = program(\"#version 330 core\\nlayout(location = 0) in vec4 position;\\n\"\n"
            "                                  \"void main() { gl_Position = position; }\\n\", compositeSource);\n"
            "    GLuint oitTextures[2], oitFramebuffer;\n"
            "    glGenTextures(2, oitTextures);\n"
            "    glBindTexture(GL_TEXTURE_2D, oitTextures[0]);\n"
            "    glTexImage2D(GL_TEXTURE_2D, 0, " + std::string(f.accumulation) + ", " + side + ", " + side +
            ", 0, GL_RGBA, GL_FLOAT, NULL);\n"
            "    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);\n"
            "    glBindTexture(GL_TEXTURE_2D, oitTextures[1]);\n"
            "    glTexImage2D(GL_TEXTURE_2D, 0, " + std::string(f.revealage) + ", " + side + ", " + side +
            ", 0, GL_RED, GL_FLOAT, NULL);\n"
            "    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);\n"
            "    glGenFramebuffers(1, &oitFramebuffer);\n"
            "    glBindFramebuffer(GL_FRAMEBUFFER, oitFramebuffer);\n"
            "    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, oitTextures[0], 0);\n"
            "    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, oitTextures[1], 0);\n"
            "    const GLenum oitBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};\n"
            "    glDrawBuffers(2, oitBuffers);\n"
            "    const GLfloat oitNone[4] = {0.0f, 0.0f, 0.0f, 0.0f}, oitAll[4] = {1.0f, 1.0f, 1.0f, 1.0f};\n"
            "    glClearBufferfv(GL_COLOR, 0, oitNone);\n"
            "    glClearBufferfv(GL_COLOR, 1, oitAll);\n"
            "    glEnable(GL_BLEND);\n"
            "    glBlendEquation(GL_FUNC_ADD);\n"
            "    glBlendFunci(0, GL_ONE, GL_ONE);\n"
            "    glBlendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);\n"
            "    glUseProgram(oitLayer);\n"
            "    glUniform1i(glGetUniformLocation(oitLayer, \"layerTexture\"), 0);\n";
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        std::string n = std::to_string(i);
        // The number in layer0Texels and layer0Corners is the layer's index in the scene, and has
        // to agree with the arrays that cTexelArrays and cCornerArrays declare.
        text += "    glBindTexture(GL_TEXTURE_2D, texture(" + std::to_string(layer.width) + ", " +
                std::to_string(layer.height) + ", layer" + n + "Texels));\n";
        // Only the sampler's lines and not the layer's whole Copy: its blend calls would overwrite
        // the factors that the two targets share for this pass. They act on the bound texture, so
        // they follow the upload and precede the draw.
        text += samplingLines(CodeTarget::OpenGL, layer, "    ");
        // The uniform must be set before each draw, as it differs by layer. drawQuadAt turns
        // window depth into clip depth: 0.75 gives 2 * 0.75 - 1 = 0.5, multiplied by each corner's
        // w so that GL's division by w gives 0.5 back.
        text += "    glUniform1f(glGetUniformLocation(oitLayer, \"layerEyeDistance\"), " +
                cFloatText(layer.eyeDistance) + ");\n"
                "    drawQuadAt(" + cFloatText(layer.windowDepth) + ", layer" + n + "Corners);  /* " + layer.code.name +
                " */\n";
    }
    // Goes back to the example's own framebuffer, which already holds the background. The
    // unindexed glBlendFunc replaces both pairs of the layers' pass. The revealage is bound to
    // unit 1 first, so that unit 0 is the active one again afterwards. A depth of 0.5 puts the
    // full-canvas quad at clip depth 0, well inside the visible range.
    text += "    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);\n"
            "    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);\n"
            "    glUseProgram(oitComposite);\n"
            "    glUniform1i(glGetUniformLocation(oitComposite, \"accumulationTexture\"), 0);\n"
            "    glUniform1i(glGetUniformLocation(oitComposite, \"revealageTexture\"), 1);\n"
            "    glActiveTexture(GL_TEXTURE1);\n"
            "    glBindTexture(GL_TEXTURE_2D, oitTextures[1]);\n"
            "    glActiveTexture(GL_TEXTURE0);\n"
            "    glBindTexture(GL_TEXTURE_2D, oitTextures[0]);\n"
            "    drawQuadAt(0.5f, wholeCanvas);\n"
            "    glUseProgram(0);\n"
            "    glDisable(GL_BLEND);\n";
    return text;
}

}  // namespace

namespace {

// The centre's pixel printed: 8-bit values, or a float target's stored floats.
std::string centreRead(const TargetFormat& format) {
    // Reads from whatever framebuffer is bound, which must be one without multisampling, as
    // glReadPixels cannot read the other kind. A float target is read as GL_FLOAT, which keeps
    // values outside 0 to 1; nine significant digits are enough to give a 32-bit float back
    // exactly.
    std::string text;
    if (format.floating)
        text += "    float c[4];\n"
                "    glReadPixels(" + std::to_string(exampleSide / 2) + ", " + std::to_string(exampleSide / 2) +
                ", 1, 1, GL_RGBA, GL_FLOAT, c);\n"
                "    printf(\"centre: %.9g %.9g %.9g %.9g\\n\", c[0], c[1], c[2], c[3]);\n";
    else
        text += "    unsigned char c[4];\n"
                "    glReadPixels(" + std::to_string(exampleSide / 2) + ", " + std::to_string(exampleSide / 2) +
                ", 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);\n"
                "    printf(\"centre: %d %d %d %d\\n\", c[0], c[1], c[2], c[3]);\n";
    return text;
}

// Assembles the C program from top to bottom: the opening comment, helper functions, texel and
// corner arrays, then main with its target, its layers and the printed centre. Helpers and arrays
// have to precede main, which uses them. Weighted scenes leave by an early return after their
// composite; the others draw their layers one by one with the lines of each layer's Copy.
// scene.format must not be null.
std::string writeExample(const ExampleScene& scene) {
    const TargetFormat& format = *scene.format;
    std::string side = std::to_string(exampleSide);
    std::string text = "/* Palvane example, OpenGL: the layers " + layerList(scene);
    text += " blended over the background into a " + std::string(formatName(format)) +
            " framebuffer, each by the lines Copy as writes.\n   Build and run: cc palvane-example.c -lGL -lglut && ./a.out */\n";
    std::string notes = notCarriedOverText(CodeTarget::OpenGL, scene, "   ", true);
    if (!notes.empty()) text += "/*\n" + notes + "*/\n";
    if (format.internalFormat == 0)
        text += "/* The scene is drawn into the window; here a GL_RGBA8 framebuffer stands in for it. */\n";
    text += prologue;
    if (scene.weightedBlended) text += weightedPrologue;
    text += cTexelArrays(scene) + cCornerArrays(scene);
    // There is no GL context before glutCreateWindow, so the first GL call has to come after it.
    // The window is hidden at once because the drawing goes into a framebuffer object, whose
    // format can be chosen and whose pixels do not depend on the window being visible.
    text += "\nint main(int argc, char** argv) {\n"
            "    glutInit(&argc, argv);\n"
            "    glutInitDisplayMode(GLUT_RGBA);\n"
            "    glutInitWindowSize(" + side + ", " + side + ");\n"
            "    glutCreateWindow(\"Palvane example\");\n"
            "    glutHideWindow();\n"
            "    GLuint colour, framebuffer;\n"
            "    glGenTextures(1, &colour);\n"
            "    glBindTexture(GL_TEXTURE_2D, colour);\n"
            "    glTexImage2D(GL_TEXTURE_2D, 0, " + formatName(format) + ", " + side + ", " + side +
            ", 0, GL_RGBA, GL_UNSIGNED_BYTE, NULL);\n"
            "    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);\n"
            "    glGenFramebuffers(1, &framebuffer);\n"
            "    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);\n"
            "    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);\n"
            "    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {\n"
            "        fprintf(stderr, \"the framebuffer's format is not renderable here\\n\");\n"
            "        return 1;\n"
            "    }\n"
            "    glViewport(0, 0, " + side + ", " + side + ");\n";
    // In the target's samples where it has more than one, resolved before the read.
    bool multisampled = scene.samples > 1 && !scene.weightedBlended;
    // From here on the multisampled framebuffer is the one bound, so the clear and the layers go
    // into its samples, and the texture's framebuffer waits for the resolve at the end. Weighted
    // scenes are kept out, since weightedLayers binds the texture's framebuffer by name for its
    // composite.
    if (multisampled)
        text += "    /* The target's " + std::to_string(scene.samples) + " samples a pixel, resolved into the texture at the end. */\n"
                "    GLuint samples, drawn;\n"
                "    glGenRenderbuffers(1, &samples);\n"
                "    glBindRenderbuffer(GL_RENDERBUFFER, samples);\n"
                "    glRenderbufferStorageMultisample(GL_RENDERBUFFER, " + std::to_string(scene.samples) + ", " +
                formatName(format) + ", " + side + ", " + side + ");\n"
                "    glGenFramebuffers(1, &drawn);\n"
                "    glBindFramebuffer(GL_FRAMEBUFFER, drawn);\n"
                "    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, samples);\n"
                "    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {\n"
                "        fprintf(stderr, \"the multisampled framebuffer is not renderable here\\n\");\n"
                "        return 1;\n"
                "    }\n";
    // Comes ahead of glClear, which encodes the clear colour under the same switch, so the
    // background is stored in the same way as the layers.
    if (format.srgb) text += "    glEnable(GL_FRAMEBUFFER_SRGB);  /* blending in linear light, as an sRGB target does */\n";
    const float* b = scene.background;
    text += "    glClearColor(" + cFloatText(b[0]) + ", " + cFloatText(b[1]) + ", " + cFloatText(b[2]) + ", 1.0f);\n";
    text += "    glClear(GL_COLOR_BUFFER_BIT);\n";
    // weightedLayers ends with the texture's framebuffer bound, so the centre can be read straight
    // away.
    if (scene.weightedBlended) {
        text += weightedLayers(scene);
        return text + centreRead(format) + "    return 0;\n}\n";
    }
    // The texture is multiplied by the current colour, and white leaves each texel unchanged. The
    // example's shaders multiply by gl_Color too, so they rely on this white as well.
    text += "    glEnable(GL_TEXTURE_2D);\n"
            "    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);\n"
            "    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);\n";
    // Each layer gets a block of its own in the C text, so every one of them can declare a
    // variable called layerTexture.
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        std::string n = std::to_string(i);
        text += "    {\n        GLuint layerTexture = texture(" + std::to_string(layer.width) + ", " +
                std::to_string(layer.height) + ", layer" + n + "Texels);\n";
        // The copied sampler lines act on the texture bound at that moment, so they have to follow
        // the texture() call, which leaves this layer's texture bound.
        text += copiedLines(CodeTarget::OpenGL, layer, "        ");
        if (usesDualSource(layer.code.blend)) {
            const float* c = layer.secondColour;
            bool textured = !layer.secondTexels.empty();
            // glUniform acts on the program in use, so glUseProgram has to come first. The
            // constant is set for textured layers too; the shader then ignores it, as the textured
            // flag picks one source or the other.
            text += "        glUseProgram(dualSourceProgram());\n"
                    "        glUniform4f(glGetUniformLocation(dualSourceProgram(), \"secondColour\"), " + cFloatText(c[0]) +
                    ", " + cFloatText(c[1]) + ", " + cFloatText(c[2]) + ", " + cFloatText(c[3]) + ");\n"
                    "        glUniform1i(glGetUniformLocation(dualSourceProgram(), \"textured\"), " +
                    (textured ? "1" : "0") + ");\n";
            // Unit 1 is active during the upload so that the bind inside texture() lands there.
            // Going back to unit 0 is essential: drawQuad binds the first texture to the active
            // unit and would otherwise replace the second.
            if (textured)
                text += "        glActiveTexture(GL_TEXTURE1);  /* the second texture, sampled as the first */\n"
                        "        texture(" + std::to_string(layer.secondWidth) + ", " + std::to_string(layer.secondHeight) +
                        ", layer" + n + "SecondTexels);\n" + samplingLines(CodeTarget::OpenGL, layer, "        ") +
                        "        glActiveTexture(GL_TEXTURE0);\n";
            // Program 0 brings back the fixed-function stage, which the layers without a shader
            // are drawn by.
            text += "        drawQuad(layerTexture, layer" + n + "Corners);\n"
                    "        glUseProgram(0);\n";
        } else if (isAdvancedEquation(layer.code.blend.colourEquation))
            text += "        glUseProgram(advancedProgram());\n"
                    "        glBlendBarrierKHR();  /* what is there before this layer blends with it */\n"
                    "        drawQuad(layerTexture, layer" + n + "Corners);\n"
                    "        glUseProgram(0);\n";
        else
            text += "        drawQuad(layerTexture, layer" + n + "Corners);\n";
        // The copied text names its undoing only in a comment, so the program does it after each
        // layer, needed or not. Without it, a mask that leaves out alpha would also hold for a
        // following layer whose text has no mask line because it writes every channel.
        text += ""
                "        /* What the next layer does not set itself. */\n"
                "        glDisable(GL_COLOR_LOGIC_OP);\n"
                "        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);\n"
                "        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);\n"
                "    }\n";
    }
    // With sRGB off, the blit averages the samples as stored. Source and target rectangles have
    // the same size, as a multisample blit requires. The texture's framebuffer is bound last,
    // since the centre is read from it and glReadPixels cannot read multisampled pixels.
    if (multisampled)
        text += "    /* Resolved as Palvane resolves: the stored values averaged, no sRGB conversion. */\n"
                "    glDisable(GL_FRAMEBUFFER_SRGB);\n"
                "    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);\n"
                "    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);\n"
                "    glBlitFramebuffer(0, 0, " + side + ", " + side + ", 0, 0, " + side + ", " + side +
                ", GL_COLOR_BUFFER_BIT, GL_NEAREST);\n"
                "    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);\n";
    text += centreRead(format);
    text += "    return 0;\n}\n";
    return text;
}

}  // namespace

// The WebGL 2 runnable example: an HTML page that draws the layers as the WebGL text blends them.
namespace {

// What the WebGL page needs to know of its target. It can differ from the scene's own format, so
// the page goes by these values and not by TargetFormat's.
struct WebGlFormat {
    const char* name;
    // Decides whether the page asks for the float extension and whether it reads the centre as
    // floats.
    bool floating;
    // A sentence for the page's heading when another format stands in; empty for none, but not
    // null, as its first character is tested.
    const char* note;
};

WebGlFormat webGlFormatOf(const TargetFormat& format) {
    switch (format.internalFormat) {
    case GL_SRGB8_ALPHA8: return {"gl.SRGB8_ALPHA8", false, ""};
    case GL_RGBA16F: return {"gl.RGBA16F", true, ""};
    case GL_RGBA32F: return {"gl.RGBA32F", true, ""};
    case 0: return {"gl.RGBA8", false, "The scene is drawn into the window; a gl.RGBA8 framebuffer stands in for it."};
    case GL_RGBA8: return {"gl.RGBA8", false, ""};
    default: return {"gl.RGBA8", false, "WebGL 2 renders to no such format here: gl.RGBA8 stands in for it."};
    }
}

// The page's fixed script; the text built below uses its gl, program, dual, dualProgram,
// layerTexture and drawQuad by name. A vertex is 6 floats, 4 of position and 2 of coordinate,
// hence the stride of 24 bytes and the coordinate's offset of 16. WebGL draws no quads, so corners
// 0 1 2 and 0 2 3 make two triangles. The second program binds its attributes to the first one's
// locations before linking, so one vertex setup serves both.
const char* const webGlSetup = R"(const gl = document.getElementById("canvas").getContext("webgl2");
function compiled(kind, source) {
  const shader = gl.createShader(kind);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}
const program = gl.createProgram();
gl.attachShader(program, compiled(gl.VERTEX_SHADER, `#version 300 es
in vec4 position;
in vec2 coordinate;
out vec2 uv;
void main() { uv = coordinate; gl_Position = position; }`));
gl.attachShader(program, compiled(gl.FRAGMENT_SHADER, `#version 300 es
precision highp float;
uniform sampler2D layerTexture;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(layerTexture, uv); }`));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
for (const [name, size, offset] of [["position", 4, 0], ["coordinate", 2, 16]]) {
  const at = gl.getAttribLocation(program, name);
  gl.enableVertexAttribArray(at);
  gl.vertexAttribPointer(at, size, gl.FLOAT, false, 24, offset);
}
// The layer's quad where Palvane's frame puts it: its corners of texture
// coordinates (0,0), (1,0), (1,1), (0,1) in clip coordinates, so that its
// texture is sampled with perspective as the frame samples it.
function drawQuad(corners) {
  const coordinates = [[0, 0], [1, 0], [1, 1], [0, 1]], vertices = [];
  for (const c of [0, 1, 2, 0, 2, 3]) vertices.push(...corners.slice(4 * c, 4 * c + 4), ...coordinates[c]);
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STREAM_DRAW);
  gl.drawArrays(gl.TRIANGLES, 0, 6);
}
// A layer whose factors read SRC1 is drawn through a shader that writes its
// second colour at index 1 (WEBGL_blend_func_extended): the constant, or a
// second texture sampled where the first is.
let dual = null;
function dualProgram() {
  if (dual) return dual;
  dual = gl.createProgram();
  gl.attachShader(dual, compiled(gl.VERTEX_SHADER, `#version 300 es
in vec4 position;
in vec2 coordinate;
out vec2 uv;
void main() { uv = coordinate; gl_Position = position; }`));
  gl.attachShader(dual, compiled(gl.FRAGMENT_SHADER, `#version 300 es
#extension GL_EXT_blend_func_extended : require
precision highp float;
uniform sampler2D layerTexture, secondTexture;
uniform bool textured;
uniform vec4 secondColour;
in vec2 uv;
layout(location = 0, index = 0) out vec4 colour;
layout(location = 0, index = 1) out vec4 second;
void main() {
  colour = texture(layerTexture, uv);
  second = textured ? texture(secondTexture, uv) : secondColour;
}`));
  for (const name of ["position", "coordinate"]) gl.bindAttribLocation(dual, gl.getAttribLocation(program, name), name);
  gl.linkProgram(dual);
  gl.useProgram(dual);
  gl.uniform1i(gl.getUniformLocation(dual, "layerTexture"), 0);
  gl.uniform1i(gl.getUniformLocation(dual, "secondTexture"), 1);
  return dual;
}
// A layer's texels, RGBA, the bottom row first, as GL takes them.
function layerTexture(width, height, base64) {
  const texels = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
  // Palvane's sampling where the layer's lines set none.
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.REPEAT);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.REPEAT);
  return texture;
}
)";

// Builds the HTML page: the heading, the fixed script, a framebuffer with the scene's background,
// one block for each layer, and the centre pixel put into the element called centre. As in the C
// example, drawing goes into a framebuffer of the chosen format, not to the canvas, so the value
// shown is the one stored in that format.
std::string writeWebGlExample(const ExampleScene& scene) {
    WebGlFormat format = webGlFormatOf(*scene.format);
    std::string side = std::to_string(exampleSide), centre = std::to_string(exampleSide / 2);
    std::string text = pageHead("WebGL 2", "The layers " + layerList(scene) + " blended over the background into a " +
                                               format.name + " framebuffer, each by the lines Copy as writes." +
                                               (format.note[0] != '\0' ? std::string(" ") + format.note : ""),
                                CodeTarget::WebGL, scene);
    text += webGlSetup;
    // Must precede the texture's storage and the framebuffer, because float formats are renderable
    // only after this request.
    if (format.floating) text += "if (!gl.getExtension(\"EXT_color_buffer_float\")) throw new Error(\"no float framebuffers\");\n";
    text += "const colour = gl.createTexture();\n"
            "gl.bindTexture(gl.TEXTURE_2D, colour);\n"
            "gl.texStorage2D(gl.TEXTURE_2D, 1, " + std::string(format.name) + ", " + side + ", " + side + ");\n"
            "gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());\n"
            "gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, colour, 0);\n"
            "gl.viewport(0, 0, " + side + ", " + side + ");\n";
    const float* b = scene.background;
    text += "gl.clearColor(" + numberText(b[0]) + ", " + numberText(b[1]) + ", " + numberText(b[2]) + ", 1);\n";
    text += "gl.clear(gl.COLOR_BUFFER_BIT);\n";
    bool dual = false;
    // Gathered over all layers so that the page checks once, before the first draw, and does not
    // stop halfway through the scene.
    for (const ExampleLayer& layer : scene.layers) dual |= usesDualSource(layer.code.blend);
    // A device without the extension: the page says so in place of a centre.
    if (dual)
        text += "if (!gl.getExtension(\"WEBGL_blend_func_extended\")) {\n"
                "  document.getElementById(\"centre\").textContent =\n"
                "    \"this device has no WEBGL_blend_func_extended, which a layer's SRC1 factors need\";\n"
                "  throw new Error(\"no WEBGL_blend_func_extended\");\n"
                "}\n";
    for (const ExampleLayer& layer : scene.layers) {
        // The braces give each layer its own scope, so every block can declare a const called
        // texture. layerTexture leaves the new texture bound, which the copied sampler lines
        // depend on.
        text += "{\n  const texture = layerTexture(" + std::to_string(layer.width) + ", " + std::to_string(layer.height) +
                ", \"" + base64(layer.texels) + "\");\n";
        text += copiedLines(CodeTarget::WebGL, layer, "  ");
        if (usesDualSource(layer.code.blend)) {
            const float* c = layer.secondColour;
            bool textured = !layer.secondTexels.empty();
            // dualProgram() puts its program in use only when it builds it, so useProgram is
            // called for each such layer. The call also fills the variable dual, which the uniform
            // lines after it read; they cannot be moved ahead of it.
            text += "  gl.useProgram(dualProgram());\n"
                    "  gl.uniform4f(gl.getUniformLocation(dual, \"secondColour\"), " + numberText(c[0]) + ", " +
                    numberText(c[1]) + ", " + numberText(c[2]) + ", " + numberText(c[3]) + ");\n"
                    "  gl.uniform1i(gl.getUniformLocation(dual, \"textured\"), " + (textured ? "1" : "0") + ");\n";
            // The upload binds to unit 1 while that is active. This page's drawQuad binds no
            // texture itself, unlike the C example's, so unit 0 has to be active again and hold
            // the layer's first texture before the draw.
            if (textured)
                text += "  gl.activeTexture(gl.TEXTURE1);  // the second texture, sampled as the first\n"
                        "  layerTexture(" + std::to_string(layer.secondWidth) + ", " + std::to_string(layer.secondHeight) +
                        ", \"" + base64(layer.secondTexels) + "\");\n" + samplingLines(CodeTarget::WebGL, layer, "  ") +
                        "  gl.activeTexture(gl.TEXTURE0);\n"
                        "  gl.bindTexture(gl.TEXTURE_2D, texture);\n";
        }
        text += "  drawQuad([" + cornerList(layer, false) + "]);\n";
        // The plain program is put in use once, during setup, so a layer that changes it has to
        // put it back for the layers that follow.
        if (usesDualSource(layer.code.blend)) text += "  gl.useProgram(program);\n";
        // The copied text mentions restoring the mask only in a comment. The next layer has no
        // mask line if it writes every channel, so the page opens all four again.
        text += "  gl.colorMask(true, true, true, true);  // what the next layer does not set itself\n"
                "}\n";
    }
    // The array and the type passed to readPixels have to suit the target: WebGL refuses to read a
    // float target as bytes, or an 8-bit one as floats.
    if (format.floating)
        text += "const stored = new Float32Array(4);\n"
                "gl.readPixels(" + centre + ", " + centre + ", 1, 1, gl.RGBA, gl.FLOAT, stored);\n";
    else
        text += "const stored = new Uint8Array(4);\n"
                "gl.readPixels(" + centre + ", " + centre + ", 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, stored);\n";
    text += "document.getElementById(\"centre\").textContent = \"centre: \" + Array.from(stored).join(\" \");\n"
            "</script>\n";
    return text;
}

}  // namespace

// A fragment shader that gives the SRC1 factors their second colour.
const char* const glDualSource = R"(/* The fragment shader gives the second colour at index 1, for instance (GLSL):
#version 330 core
uniform sampler2D glyph, coverage;
in vec2 uv;
layout(location = 0, index = 0) out vec4 colour;
layout(location = 0, index = 1) out vec4 second;
void main() {
    colour = texture(glyph, uv);
    second = texture(coverage, uv);  // what the SRC1 factors read
}
*/
)";
// The shader's #version directive has to be on the first line of the source, so it follows the
// backtick directly.
const char* const webGlDualSource = R"(// The fragment shader gives the second colour at index 1, for instance (a var: another
// layer's text may give it again):
var dualSourceFragmentShader = `#version 300 es
#extension GL_EXT_blend_func_extended : require
precision highp float;
uniform sampler2D glyph, coverage;
in vec2 uv;
layout(location = 0, index = 0) out vec4 colour;
layout(location = 0, index = 1) out vec4 second;
void main() {
  colour = texture(glyph, uv);
  second = texture(coverage, uv);  // what the SRC1 factors read
}`;
)";

// The values are positional and must follow the order of ApiBackend's fields. The null after
// readPaste is the struct reader's place, since GL state comes as calls and not as descriptors.
// The null after writeSampling is the sampler reader's: texture parameters are read by readPaste
// along with the rest.
const ApiBackend openGlApi = {CodeTarget::OpenGL, writeBlend,    writeDepth, writeRenderTarget, oitFormats,
                             writeWeighted,      "",            readPaste,  nullptr,           writeExample,
                             writeSampling,      nullptr,       glDualSource,
                             "glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);  // in a multisampled framebuffer; after the layer: "
                             "glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);",
                             "GL_SAMPLE_ALPHA_TO_COVERAGE"};
// WebGL's text is read by OpenGL's reader.
const ApiBackend webGlApi = {CodeTarget::WebGL,  writeWebGlBlend,    writeWebGlDepth, writeWebGlRenderTarget,
                             webGlOitFormats,    writeWebGlWeighted, "",              nullptr,
                             nullptr,            writeWebGlExample, writeWebGlSampling, nullptr, webGlDualSource,
                             "gl.enable(gl.SAMPLE_ALPHA_TO_COVERAGE);  // in a multisampled framebuffer; after the layer: "
                             "gl.disable(gl.SAMPLE_ALPHA_TO_COVERAGE);",
                             "SAMPLE_ALPHA_TO_COVERAGE"};

// The mask is in GL's order of red, green, blue, alpha: true, true, true, false gives
// glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);. There is no line break at the end, so the
// result can stand alone or within a comment line, as writeCalls uses it both to set the mask and
// to restore it.
std::string colorMaskCall(const bool mask[4], bool web) {
    std::string arguments;
    for (int c = 0; c < 4; ++c)
        arguments += std::string(c > 0 ? ", " : "") + (web ? (mask[c] ? "true" : "false") : (mask[c] ? "GL_TRUE" : "GL_FALSE"));
    return (web ? "gl.colorMask(" : "glColorMask(") + arguments + ");";
}

// Gives one call per entry, in the order GL would receive them. For a blend that is not plain,
// both glBlendFunc and glBlendFuncSeparate appear; the later call replaces what the earlier one
// set, so the order must stay.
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
    // An advanced equation stops here because GL accepts it through glBlendEquation only, not
    // through the separate form, and it uses no factors or constant.
    if (advanced || isPlainBlend(b)) return calls;
    calls.push_back(std::string("glBlendEquationSeparate(") + glName(equationName, b.colourEquation) + ", " +
                    glName(equationName, b.alphaEquation) + ");");
    calls.push_back("glBlendFuncSeparate(" + source + ", " + destination + ", " +
                    glName(factorName, b.alphaSource) + ", " + glName(factorName, b.alphaDestination) + ");");
    if (usesConstantColour(b)) {
        // Components from 0 to 1 take 5 characters each, so the text comes to 13 + 20 + 6 + 2 = 41
        // characters and fits easily. snprintf cuts longer text at the buffer's end and does not
        // write past it.
        char text[96];
        std::snprintf(text, sizeof text, "glBlendColor(%.3f, %.3f, %.3f, %.3f);", b.constant[0], b.constant[1],
                      b.constant[2], b.constant[3]);
        calls.push_back(text);
    }
    return calls;
}
