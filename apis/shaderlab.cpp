// Unity ShaderLab: the Blend, BlendOp and ColorMask commands of the layer's
// Pass; ZWrite and ZTest; the camera's render texture format; weighted
// blended OIT's passes; the reader of pasted commands.
#include "api_backend.h"
#include "copy_as.h"

#include "blend_names.h"
#include "paste_refusals.h"

#include <GL/glext.h>

#include <cctype>
#include <sstream>

namespace {

// Works from `s.blend`, the state already put into the API's terms, so the layer's own blend goes
// unused. The lines come out in a fixed order: Blend, BlendOp, then ColorMask where channels are
// held back.
void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    s.line("// In the layer's Pass");
    s.notes();
    if (!b.writable()) {
        s.line("// No Blend command gives this state.");
    } else if (b.alphaFactorsAsColour()) {
        // With the same factors for alpha as for colour the two-word form is enough, since
        // ShaderLab applies one pair to both: `Blend One One`. The four-word form below puts the
        // alpha pair after a comma.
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
    // ShaderLab writes all four channels by default, so a full mask needs no command.
    if (b.writesAll) return;
    std::string channels;
    // Indexes the literal by channel, so a mask of true, true, false, true gives `RGA`. A mask
    // with no channel leaves the string empty, which the line below must write as `0`.
    for (int c = 0; c < 4; ++c)
        if (b.writeMask[c]) channels += "RGBA"[c];
    s.line("ColorMask " + (channels.empty() ? std::string("0") : channels));
}

// Writes only what departs from ShaderLab's defaults, ZWrite On and ZTest LEqual; with both flags
// true nothing is added.
void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    if (!depthWrite) s.line("ZWrite Off");
    if (!depthTest) s.line("ZTest Always");
}

void writeRenderTarget(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    text += std::string("// the camera's target: new RenderTexture(width, height, 24, ") + name + ")\n";
}

// Only the accumulation format follows `single`; the revealage target stays a half float either
// way.
OitFormats oitFormats(bool single) {
    return {single ? "RenderTextureFormat.ARGBFloat" : "RenderTextureFormat.ARGBHalf", "RenderTextureFormat.RHalf"};
}

void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line(std::string("// The layers' pass, into two render targets: ") + f.accumulation + " cleared to 0 and " +
           f.revealage + " cleared to 1, with the opaque depth");
    // Target 0 sums the layers' outputs, which is why it has to be cleared to 0.
    s.line("Blend 0 One One");
    // Target 1 is multiplied by one minus each source, so it has to start at 1: sources of 0.5 and
    // 0.5 leave 1 * 0.5 * 0.5 = 0.25. A product does not depend on the layers' order.
    s.line("Blend 1 Zero OneMinusSrcColor");
    // Depth testing stays at its default, so opaque surfaces still hide the layers, but the layers
    // write no depth and cannot hide one another.
    s.line("ZWrite Off");
    s.line("// The composite's pass, into the opaque scene's target:");
    // The source's alpha is the share of the opaque scene that remains: at 0.25 the result is 0.75
    // of the composite's colour plus 0.25 of the scene.
    s.line("Blend OneMinusSrcAlpha SrcAlpha");
    s.line("ZTest Always");
    s.line("ZWrite Off");
    s.text += commentBlock("The layers' fragment shader, for the pass's HLSLPROGRAM", "HLSL, #pragma fragment oitLayerMain",
                      weightedLayerShader(ShadingLanguage::Hlsl, w));
    s.text += commentBlock("The composite's fragment shader", "HLSL, #pragma fragment oitCompositeMain",
                      weightedCompositeShader(ShadingLanguage::Hlsl));
}

}  // namespace

// The paste reader: ShaderLab's Blend, BlendOp and ColorMask commands read back: `Blend Off`, one pair or two
// (colour, alpha), the per-target forms with a render target's index before them (the first target's read), logical
// operations in BlendOp's place, and ColorMask's channels or 0.
namespace {

// The command's words, commas apart; a leading render-target index dropped
// (and false for a target other than the first).
bool words(const std::string& rest, std::vector<std::string>* out) {
    // Commas become spaces, so `SrcAlpha OneMinusSrcAlpha, One Zero` splits into four words, and
    // the caller tells the forms apart by count alone.
    std::string spaced;
    for (char c : rest) spaced += c == ',' ? ' ' : c;
    std::istringstream in(spaced);
    std::string w;
    while (in >> w) out->push_back(w);
    // A first word that starts with a digit is taken as the index, so `0 One One` gives two words
    // and true, while `1 One One` gives false and is skipped by the caller. The cast is needed
    // because isdigit is undefined for negative char values.
    if (!out->empty() && std::isdigit(static_cast<unsigned char>((*out)[0][0])) != 0) {
        bool first = (*out)[0] == "0";
        out->erase(out->begin());
        return first;
    }
    return true;
}

// Its commands a line each, the blocks around them (SubShader { Pass { ... } })
// taken apart: ShaderLab's braces nest blocks, not a statement's values.
std::vector<std::string> commands(std::string text) {
    // `text` is the function's own copy, so the braces can be overwritten in place.
    for (char& c : text)
        if (c == '{' || c == '}') c = '\n';
    std::vector<std::string> lines;
    for (const Statement& s : pastedStatements(text)) lines.push_back(s.text());
    return lines;
}

}  // namespace

namespace {

// Splits the raw text again through `commands` instead of using the statements it is handed. False
// lets `readPastedBlend` go on to the canvas reader; true ends the search, even with a refusal
// set. Blend fields changed before a refusal need no undoing here, as `readPastedBlend` then
// restores the current blend.
bool readPaste(const std::vector<Statement>&, const std::string& text, PasteReading* out) {
    bool any = false;
    // The trailing space keeps `Blend ` from matching `BlendOp`. A ColorMask alone does not claim
    // the text for ShaderLab.
    for (const std::string& s : commands(text))
        any |= s.rfind("Blend ", 0) == 0 || s.rfind("BlendOp ", 0) == 0;
    if (!any) return false;
    out->api = CodeTarget::ShaderLab;
    LayerBlend& b = out->blend;
    // Zero means no logical operation. It is kept outside `b` until the end, so a state finished
    // earlier has to be given it explicitly.
    GLenum logicOp = 0;
    StateParts parts;
    // A command that sets what the state has set already begins the next state (another pass's).
    auto part = [&](unsigned which) {
        // Must run before the command changes `b`, because `done` copies the blend as the earlier
        // commands left it.
        if (!parts.again(which) || out->taken.empty()) return;
        LayerBlend done = b;
        done.logicOp = logicOp;
        out->nextState(done);
    };
    for (const std::string& s : commands(text)) {
        std::size_t space = s.find(' ');
        std::string command = s.substr(0, space);
        std::vector<std::string> w;
        // Other commands, and one of these three with nothing after it, are reported as unread.
        // `AlphaToMask On` lands here too; `readCoverage` reads it afterwards from the statements.
        if ((command != "Blend" && command != "BlendOp" && command != "ColorMask") || space == std::string::npos) {
            out->unread.push_back(s);
            continue;
        }
        if (!words(s.substr(space + 1), &w)) continue;  // another render target's
        if (command == "Blend") {
            part(FactorsPart);
            if (w.size() == 1 && w[0] == "Off") {
                // Blending off is held as the factors with the same result: source * 1 +
                // destination * 0.
                b.colourSource = b.alphaSource = GL_ONE;
                b.colourDestination = b.alphaDestination = GL_ZERO;
                b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
                out->taken.push_back("Blend Off");
                continue;
            }
            // The count is taken after `words` has dropped the index, so `Blend 0 One Zero` counts
            // as two.
            if (w.size() != 2 && w.size() != 4) {
                out->refusal = pasteRefusal(PasteRefusal::ShaderLabFactorCount, {{"given", std::to_string(w.size())}});
                return true;
            }
            GLenum f[4];
            for (std::size_t i = 0; i < w.size(); ++i)
                if (!valueNamed(BlendFactorNames, blendFactorNameCount, CodeTarget::ShaderLab, w[i], &f[i])) {
                    out->refusal =
                        pasteRefusal(PasteRefusal::NoFactor, {{"name", w[i]}, {"api", "ShaderLab"}, {"others", ""}});
                    return true;
                }
            // The loop filled only the first two entries; copying them gives alpha the colour's
            // pair and leaves no entry unset.
            if (w.size() == 2) f[2] = f[0], f[3] = f[1];
            b.colourSource = f[0], b.colourDestination = f[1], b.alphaSource = f[2], b.alphaDestination = f[3];
            // Judged by value, not by form: four words whose pairs match also count as linked.
            b.alphaLinked = f[0] == f[2] && f[1] == f[3];
            out->taken.push_back("Blend " + s.substr(space + 1));
        } else if (command == "BlendOp") {
            part(EquationsPart);
            if (w.empty() || w.size() > 2) {
                out->refusal = pasteRefusal(PasteRefusal::ShaderLabOperationCount);
                return true;
            }
            GLenum e[2] = {GL_FUNC_ADD, GL_FUNC_ADD};
            // Must come before the equation lookup, which refuses names it does not know. Only a
            // lone word can be a logical operation, as it covers colour and alpha together.
            if (w.size() == 1 && valueNamed(LogicOpNames, logicOpNameCount, CodeTarget::ShaderLab, w[0], &logicOp)) {
                out->taken.push_back("BlendOp " + w[0]);
                continue;
            }
            for (std::size_t i = 0; i < w.size(); ++i)
                if (!valueNamed(BlendEquationNames, blendEquationNameCount, CodeTarget::ShaderLab, w[i], &e[i])) {
                    out->refusal = pasteRefusal(PasteRefusal::NoOperation,
                                                {{"name", w[i]}, {"api", "ShaderLab"}, {"others", ""}});
                    return true;
                }
            b.colourEquation = e[0];
            b.alphaEquation = w.size() == 2 ? e[1] : e[0];
            // An ordinary equation cancels a logical operation named by an earlier BlendOp.
            logicOp = 0;
            out->taken.push_back("BlendOp " + s.substr(space + 1));
        } else {
            part(MaskPart);
            std::string channels = w.empty() ? "" : w[0];
            // `ColorMask 0` loses its 0 in `words`, which takes it for a target index, so
            // `channels` is empty and all four flags become false. `RGA` clears only blue.
            for (int c = 0; c < 4; ++c) b.writeMask[c] = channels != "0" && channels.find("RGBA"[c]) != std::string::npos;
            out->taken.push_back("ColorMask " + channels);
        }
        out->found = true;
    }
    b.logicOp = logicOp;
    return true;
}

}  // namespace

// A shader cannot say how its texture is sampled: the texture's import
// settings do, and they know no separate mag and min filters.
static void writeSampling(Snippet& s, const LayerSampling& sampling) {
    MinFilterParts min = minFilterParts(sampling.minFilter);
    // Point needs both filters to be nearest. Trilinear depends on the min filter alone, so a
    // nearest mag filter can be lost in it; the line written below therefore adds the sampling in
    // words.
    const char* mode = !min.linear && sampling.magFilter == GL_NEAREST ? "Point (no filter)"
                       : min.mipmapped && min.linearBetween            ? "Trilinear"
                                                                       : "Bilinear";
    // Any wrap other than clamp to edge or mirrored repeat is written as Repeat.
    const char* wrap = sampling.wrap == GL_CLAMP_TO_EDGE ? "Clamp" : sampling.wrap == GL_MIRRORED_REPEAT ? "Mirror" : "Repeat";
    s.line(std::string("// the texture's import settings: Filter Mode ") + mode + ", Wrap Mode " + wrap +
           ", Generate Mipmaps " + (min.mipmapped ? "on" : "off") + ", Aniso Level " +
           std::to_string(int(sampling.anisotropy)) + " (a shader cannot set them; one filter mode for mag and min: " +
           samplingWords(sampling) + ")");
    if (sampling.edgeBleed)
        s.line("// before the import: every texel of alpha 0 given the colour of its nearest texels with alpha");
}

// Filled by position, so the entries must keep the order of ApiBackend's members. The final
// `AlphaToMask` is the word `readCoverage` looks for in pasted statements.
const ApiBackend shaderLabApi = {CodeTarget::ShaderLab, writeBlend, writeDepth, writeRenderTarget,
                                 oitFormats,            writeWeighted, "", readPaste,
                                 nullptr,               nullptr,       writeSampling,
                                 nullptr,               nullptr,       "AlphaToMask On  // with MSAA on the camera's target",
                                 "AlphaToMask"};
