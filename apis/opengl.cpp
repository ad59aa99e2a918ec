// OpenGL and WebGL 2, the same calls as C functions or as methods of the
// context: a layer's blend state and depth state, the render target's
// format, weighted blended OIT's passes, and the inspector's GL calls.
#define GL_GLEXT_PROTOTYPES
#include "api_backend.h"

#include "copy_as.h"

#include "blend_names.h"

#include <GL/glext.h>

#include <cctype>
#include <cstdio>

namespace {

void writeCalls(Snippet& s, bool web) {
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

void writeWebGlBlend(Snippet& s, const LayerBlend&) {
    s.line("// gl: the WebGL2RenderingContext, before the layer is drawn");
    s.notes();
    writeCalls(s, true);
}

void writeDepthCalls(Snippet& s, bool depthWrite, bool depthTest, bool web) {
    std::string after;
    if (!depthWrite) {
        s.line(web ? "gl.depthMask(false);" : "glDepthMask(GL_FALSE);");
        after += web ? "gl.depthMask(true);" : "glDepthMask(GL_TRUE);";
    }
    if (!depthTest) {
        s.line(web ? "gl.disable(gl.DEPTH_TEST);" : "glDisable(GL_DEPTH_TEST);");
        after += std::string(after.empty() ? "" : " ") + (web ? "gl.enable(gl.DEPTH_TEST);" : "glEnable(GL_DEPTH_TEST);");
    }
    s.line("// After the layer is drawn: " + after);
}

void writeDepth(Snippet& s, bool depthWrite, bool depthTest) { writeDepthCalls(s, depthWrite, depthTest, false); }
void writeWebGlDepth(Snippet& s, bool depthWrite, bool depthTest) { writeDepthCalls(s, depthWrite, depthTest, true); }

void writeRenderTarget(std::string& text, const TargetFormat& format, const char* name, const std::vector<std::string>&) {
    text += std::string("// the framebuffer's colour attachment: glRenderbufferStorage(GL_RENDERBUFFER, ") + name +
            ", width, height)\n";
    if (format.srgb) text += "glEnable(GL_FRAMEBUFFER_SRGB);  // blends in linear light, encodes on writing\n";
}

void writeWebGlRenderTarget(std::string& text, const TargetFormat& format, const char* name,
                            const std::vector<std::string>&) {
    text += std::string("// the framebuffer's colour attachment: gl.renderbufferStorage(gl.RENDERBUFFER, ") + name +
            ", width, height)\n";
    if (format.floating) text += "gl.getExtension(\"EXT_color_buffer_float\");\n";
    if (format.internalFormat == GL_RGBA32F) text += "gl.getExtension(\"EXT_float_blend\");\n";
}

OitFormats oitFormats(bool single) { return {single ? "GL_RGBA32F" : "GL_RGBA16F", "GL_R16F"}; }
OitFormats webGlOitFormats(bool single) { return {single ? "gl.RGBA32F" : "gl.RGBA16F", "gl.R16F"}; }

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
    s.line("const GLenum oitBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};");
    s.line("glDrawBuffers(2, oitBuffers);");
    s.line("const GLfloat oitNone[4] = {0.0f, 0.0f, 0.0f, 0.0f}, oitAll[4] = {1.0f, 1.0f, 1.0f, 1.0f};");
    s.line("glClearBufferfv(GL_COLOR, 0, oitNone);  // no colour summed yet");
    s.line("glClearBufferfv(GL_COLOR, 1, oitAll);   // all of the background revealed");
    s.line("glEnable(GL_DEPTH_TEST);");
    s.line("glDepthMask(GL_FALSE);");
    s.line("glEnable(GL_BLEND);");
    s.line("glBlendEquation(GL_FUNC_ADD);");
    s.line("glBlendFunci(0, GL_ONE, GL_ONE);");
    s.line("glBlendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);");
    s.line("// ... draw the layers here, in any order, with the layers' shader below ...");
    s.line("glDepthMask(GL_TRUE);");
    s.line("// The composite, into the opaque scene's framebuffer, over a full-screen triangle, with its shader below:");
    s.line("glBindFramebuffer(GL_FRAMEBUFFER, 0);");
    s.line("glDisable(GL_DEPTH_TEST);");
    s.line("glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);");
    s.line("// ... draw the full-screen triangle ...");
    s.line("glDisable(GL_BLEND);");
    s.line("glEnable(GL_DEPTH_TEST);");
    s.text += commentBlock("The layers' fragment shader", "GLSL", weightedLayerShader(ShadingLanguage::Glsl, w));
    s.text += commentBlock("The composite's fragment shader", "GLSL", weightedCompositeShader(ShadingLanguage::Glsl));
}

void writeWebGlWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line("// WebGL 2 has one blend state for every draw buffer; OES_draw_buffers_indexed gives each its own.");
    s.line("// Without it, weighted blended OIT cannot be drawn in one pass: each target needs a pass of its own.");
    s.line("const oitIndexed = gl.getExtension(\"OES_draw_buffers_indexed\");");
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
    const char* name = lookup(CodeTarget::OpenGL, value);
    return name != nullptr ? name : "";
}

}  // namespace

const ApiBackend openGlApi = {CodeTarget::OpenGL, writeBlend, writeDepth, writeRenderTarget, oitFormats, writeWeighted, ""};
const ApiBackend webGlApi = {CodeTarget::WebGL,  writeWebGlBlend,    writeWebGlDepth, writeWebGlRenderTarget,
                             webGlOitFormats,    writeWebGlWeighted, ""};

std::string colorMaskCall(const bool mask[4], bool web) {
    std::string arguments;
    for (int c = 0; c < 4; ++c)
        arguments += std::string(c > 0 ? ", " : "") + (web ? (mask[c] ? "true" : "false") : (mask[c] ? "GL_TRUE" : "GL_FALSE"));
    return (web ? "gl.colorMask(" : "glColorMask(") + arguments + ");";
}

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
    if (advanced || isPlainBlend(b)) return calls;
    calls.push_back(std::string("glBlendEquationSeparate(") + glName(equationName, b.colourEquation) + ", " +
                    glName(equationName, b.alphaEquation) + ");");
    calls.push_back("glBlendFuncSeparate(" + source + ", " + destination + ", " +
                    glName(factorName, b.alphaSource) + ", " + glName(factorName, b.alphaDestination) + ");");
    if (usesConstantColour(b)) {
        char text[96];
        std::snprintf(text, sizeof text, "glBlendColor(%.3f, %.3f, %.3f, %.3f);", b.constant[0], b.constant[1],
                      b.constant[2], b.constant[3]);
        calls.push_back(text);
    }
    return calls;
}
