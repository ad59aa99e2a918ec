// WebGPU: a GPUBlendState for the layer's colour target, its write mask when
// a channel is off, and the pass's blend constant when a factor takes it; the
// depth-stencil state; the colour target's format; weighted blended OIT's
// passes; the reader of a pasted GPUBlendState.
#include "api_backend.h"
#include "copy_as.h"

#include "blend_names.h"
#include "example_writing.h"
#include "paste_refusals.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Writes a layer's blend, depth, sampling and weighted OIT state as WebGPU JavaScript, reads such
// JavaScript back into the same settings, and builds a runnable example from a scene. The table at
// the end gathers these functions for the program's other code. The writers append lines to a
// Snippet; the reader joins the pasted statements into one text and maps the positions it read
// from back to statements, so it can report the ones it did not use. The example embeds copied
// lines and then refers to the constants they declare, so the names the writers give (Blend,
// WriteMask, SamplerDescriptor) and the names the example looks for have to change together.
void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    // The colour target's writeMask is GPUColorWrite.ALL unless given.
    std::string writeMask = b.writesAll ? "" : ", writeMask: " + s.name("WriteMask");
    s.line("// The blend of the pipeline's colour target ({ format, blend: " + s.name("Blend") + writeMask +
           " }); pass: the GPURenderPassEncoder that draws it");
    s.notes();
    s.line("/** @type {GPUBlendState} */");
    s.line("const " + s.name("Blend") + " = {");
    // Equation and factor names go in without added quotes, so they must arrive as finished
    // JavaScript literals, quotes included. lookUp, on the reading side, adds the quotes for the
    // same reason.
    s.line(std::string("  color: { operation: ") + b.colourEquation + ", srcFactor: " + f[ColourSource] +
           ", dstFactor: " + f[ColourDestination] + " },");
    s.line(std::string("  alpha: { operation: ") + b.alphaEquation + ", srcFactor: " + f[AlphaSource] +
           ", dstFactor: " + f[AlphaDestination] + " },");
    s.line("};");
    // The constant is declared under the same condition that put writeMask in the heading line
    // above. writeExample searches the copied text for this declaration to decide whether its
    // pipeline mentions the mask, so the wording "const ...WriteMask" is relied on there.
    if (!b.writesAll) {
        static const char* const channels[4] = {"GPUColorWrite.RED", "GPUColorWrite.GREEN", "GPUColorWrite.BLUE",
                                                "GPUColorWrite.ALPHA"};
        s.line("/** @type {GPUColorWriteFlags} */");
        s.line("const " + s.name("WriteMask") + " = " + maskFlags(b, channels, "GPUColorWrite.ALL", "0") + ";");
    }
    // WebGPU keeps the blend constant on the render pass, not in the pipeline, so it cannot go
    // into the object above. The line expects a variable named pass in scope; writeExample
    // declares one before it places the layers' blocks.
    if (!b.usesConstant) return;
    const float* c = b.constant;
    s.line("pass.setBlendConstant({ r: " + numberText(c[0]) + ", g: " + numberText(c[1]) + ", b: " +
           numberText(c[2]) + ", a: " + numberText(c[3]) + " });");
}

// WebGPU has no switch for the depth test, so a test that is off becomes the comparison "always",
// which still lets depth be written. For example, depthWrite false with depthTest true gives
// depthWriteEnabled: false and depthCompare: "less", the state writeWeighted asks for.
void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    auto onOff = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
    s.line("// The pipeline's depthStencil:");
    s.line("/** @type {GPUDepthStencilState} */");
    s.line("const " + s.name("DepthStencil") + " = { format: \"depth24plus\", depthWriteEnabled: " +
           onOff(depthWrite, "true", "false") + ", depthCompare: " + onOff(depthTest, "\"less\"", "\"always\"") +
           " };");
}

// The name is pasted in as it stands, so it has to be a complete JavaScript expression, with its
// quotes if it is a string.
void writeRenderTarget(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    text += "// the colour target's format: { format: colorTargetFormat, blend: ... }\n";
    text += "/** @type {GPUTextureFormat} */\n";
    text += std::string("const colorTargetFormat = ") + name + ";\n";
}

// The quotes are part of the strings because writeWeighted puts them straight after "format: ".
// Single precision changes the accumulation target alone; the revealage target is r16float in both
// cases.
OitFormats oitFormats(bool single) { return {single ? "\"rgba32float\"" : "\"rgba16float\"", "\"r16float\""}; }

// The two shader strings go first because the descriptors after them use oitLayerCode and
// oitCompositeCode by name, and a JavaScript const cannot be read before its declaration. The
// depth state sits between the two fragment states because it belongs to the layers' pipeline.
void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.text += templateString("oitLayerCode", weightedLayerShader(ShadingLanguage::Wgsl, w));
    s.text += templateString("oitCompositeCode", weightedCompositeShader(ShadingLanguage::Wgsl));
    s.line("// The layers' pipeline: its fragment state's two targets, each blended its own way;");
    s.line("// the pass clears target 0 to 0 and target 1 to 1 and loads the opaque pass's depth.");
    s.line("/** @type {GPUFragmentState} */");
    s.line("const oitFragment = {");
    s.line("  module: device.createShaderModule({ code: oitLayerCode }),");
    s.line("  entryPoint: \"oitLayer\",");
    s.line("  targets: [");
    // Target 0 is a plain sum, one times the source plus one times what is there. Addition does
    // not depend on order, which is why the layers need no sorting, and the sum has to start from
    // a clear to 0.
    s.line(std::string("    { format: ") + f.accumulation +
           ", blend: { color: { operation: \"add\", srcFactor: \"one\", dstFactor: \"one\" }, "
           "alpha: { operation: \"add\", srcFactor: \"one\", dstFactor: \"one\" } } },");
    // Target 1 is a running product: what is there times one minus the source. Starting from 1,
    // layers of alpha 0.5 and 0.25 leave 0.5 * 0.75 = 0.375 in either order. Cleared to 0 it would
    // stay 0 whatever was drawn.
    s.line(std::string("    { format: ") + f.revealage +
           ", blend: { color: { operation: \"add\", srcFactor: \"zero\", dstFactor: \"one-minus-src\" }, "
           "alpha: { operation: \"add\", srcFactor: \"zero\", dstFactor: \"one-minus-src\" } } },");
    s.line("  ],");
    s.line("};");
    // Tested but not written: layers behind the opaque scene are dropped, while the layers do not
    // hide one another, so those further back still reach the sums.
    writeDepth(s, false, true);
    s.line("// The composite's pipeline, into the opaque scene's colour target (its format: format):");
    s.line("/** @type {GPUFragmentState} */");
    s.line("const compositeFragment = {");
    s.line("  module: device.createShaderModule({ code: oitCompositeCode }),");
    s.line("  entryPoint: \"oitComposite\",");
    s.line("  targets: [");
    // The factors are the reverse of ordinary blending: the composite shader's alpha is the share
    // of the scene that stays visible. An alpha of 0.375 takes 0.625 of the composite's colour and
    // 0.375 of the scene's.
    s.line("    { format, blend: { color: { operation: \"add\", srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" }, "
           "alpha: { operation: \"add\", srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" } } },");
    s.line("  ],");
    s.line("};");
}

}  // namespace

// The paste reader: WebGPU's GPUBlendState read back: its color and alpha components (srcFactor, dstFactor,
// operation, each with WebGPU's default where left out), the target's writeMask and the pass's setBlendConstant.
namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text can
// be where char is signed.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// What follows key: inside the braces of `key: { ... }`, and where the key
// is; false when there is no such object.
bool objectAfter(const Statement& flat, const std::string& key, std::string* inside, std::size_t* where) {
    // On false neither output is touched, so readPaste's presets, an empty text and npos, then
    // stand for a missing object.
    const std::string& text = flat.text();
    // The key may occur several times before the one wanted, so an occurrence that fails a check
    // moves the search on. For "color", the text "bgcolor: {" fails on the letter before it,
    // "colorAttachments: [" on the missing colon, and "color: red" on the missing brace.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        if (at > 0 && nameChar(text[at - 1])) continue;
        std::size_t colon = text.find_first_not_of(' ', at + key.size());
        if (colon == std::string::npos || text[colon] != ':') continue;
        std::size_t open = text.find_first_not_of(' ', colon + 1);
        if (open == std::string::npos || text[open] != '{') continue;
        std::size_t close = flat.closing(open);
        // A brace that is never closed ends the whole search; later occurrences of the key are not
        // tried.
        if (close == std::string::npos) return false;
        *inside = text.substr(open + 1, close - open - 1);
        *where = at;
        return true;
    }
    return false;
}

// The quoted value of `key: "value"` in a component, "" for none.
std::string quotedAfter(const std::string& text, const std::string& key) {
    // The first occurrence of the key counts, and the value is the next quoted text after it. An
    // empty result covers a missing key and a missing or unclosed quote alike, and component then
    // takes the default.
    std::size_t at = text.find(key);
    if (at == std::string::npos) return "";
    std::size_t open = text.find_first_of("\"'", at + key.size());
    if (open == std::string::npos) return "";
    // The closing quote must be the same character as the opening one, so both 'one' and "one" are
    // read and the other kind of quote may stand inside.
    std::size_t close = text.find(text[open], open + 1);
    if (close == std::string::npos) return "";
    return text.substr(open + 1, close - open - 1);
}

bool lookUp(const BlendNameRow* rows, int count, const std::string& name, GLenum* value) {
    return valueNamed(rows, count, CodeTarget::WebGPU, "\"" + name + "\"", value);  // the column's names are quoted
}

// One component: its factors and operation, WebGPU's defaults where left out.
bool component(const std::string& inside, GLenum* source, GLenum* destination, GLenum* operation, std::string* refusal) {
    std::string s = quotedAfter(inside, "srcFactor"), d = quotedAfter(inside, "dstFactor"),
                o = quotedAfter(inside, "operation");
    // The defaults come before the lookups, so a component left empty still resolves: it reads as
    // one, zero, add, which replaces the destination by the source. { dstFactor:
    // "one-minus-src-alpha" } reads as one, one-minus-src-alpha, add.
    if (s.empty()) s = "one";
    if (d.empty()) d = "zero";
    if (o.empty()) o = "add";
    auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
    // The lookups run in the order source, destination, operation, and the first name not found
    // writes the refusal and stops. Outputs looked up earlier may already be set by then, so a
    // caller must not use them after false.
    if (!lookUp(BlendFactorNames, blendFactorNameCount, s, source))
        return *refusal = pasteRefusal(PasteRefusal::NoFactor, {{"name", quoted(s)}, {"api", "WebGPU"}, {"others", ""}}),
               false;
    if (!lookUp(BlendFactorNames, blendFactorNameCount, d, destination))
        return *refusal = pasteRefusal(PasteRefusal::NoFactor, {{"name", quoted(d)}, {"api", "WebGPU"}, {"others", ""}}),
               false;
    if (!lookUp(BlendEquationNames, blendEquationNameCount, o, operation))
        return *refusal =
                   pasteRefusal(PasteRefusal::NoOperation, {{"name", quoted(o)}, {"api", "WebGPU"}, {"others", ""}}),
               false;
    return true;
}

}  // namespace

namespace {

// The quoted value of a property (magFilter: "nearest"), "" where none.
std::string quotedAfter(const std::string& text, const char* key, std::size_t* at) {
    *at = text.find(std::string(key) + ":");
    // The position is stored before the value is checked. A property whose value cannot be read,
    // such as a variable's name, therefore still returns its position along with an empty value.
    if (*at == std::string::npos) return "";
    std::size_t open = text.find_first_of("\"'", *at);
    std::size_t close = open == std::string::npos ? open : text.find(text[open], open + 1);
    // Values of up to 31 characters between the quotes are accepted. Where the property holds no
    // literal, the next quote may open some unrelated longer text, and the limit keeps such text
    // from being taken as the value.
    if (close == std::string::npos || close - open > 32) return "";
    return text.substr(open + 1, close - open - 1);
}

// A GPUSamplerDescriptor's filters and address modes as GL's: a min filter
// with mipmaps unless lodMaxClamp is 0.25 or less (level 0 alone) or no mipmapFilter
// is given; false with the reason for a value WebGPU has not.
bool readSampler(const std::string& text, PasteReading* out, std::vector<std::size_t>* readAt) {
    std::size_t magAt, minAt, mipAt, addressAt, clampAt = text.find("lodMaxClamp:");
    std::string mag = quotedAfter(text, "magFilter", &magAt), min = quotedAfter(text, "minFilter", &minAt),
                mip = quotedAfter(text, "mipmapFilter", &mipAt), address = quotedAfter(text, "addressModeU", &addressAt);
    // Without a readable filter or address mode there is no sampler to read, which is success and
    // not a refusal: samplingRead stays as it was. A lodMaxClamp or maxAnisotropy on its own does
    // not count as a sampler.
    if (mag.empty() && min.empty() && mip.empty() && address.empty()) return true;
    // On an unknown name the refusal is set and linear is left alone; the callers return false at
    // once, so the refusal reaches readPaste unchanged.
    auto filter = [&](const std::string& value, bool* linear) {
        if (value != "nearest" && value != "linear") {
            out->refusal = "\"" + value + "\" is no filter of WebGPU";
            return false;
        }
        *linear = value == "linear";
        return true;
    };
    LayerSampling& t = out->sampling;
    bool linear = false;
    if (!mag.empty()) {
        if (!filter(mag, &linear)) return false;
        t.magFilter = linear ? GL_LINEAR : GL_NEAREST;
    }
    // GL has one enum for the filter within a level and the filter between levels, so either
    // property rewrites the whole minFilter, with the half not given filled in below.
    if (!min.empty() || !mip.empty()) {
        // The filter within a level starts from the setting already in out, so a paste with
        // mipmapFilter alone keeps it. Of GL's six min filters the three tested here are nearest
        // within a level; the others count as linear.
        bool minLinear = t.minFilter != GL_NEAREST && t.minFilter != GL_NEAREST_MIPMAP_NEAREST &&
                         t.minFilter != GL_NEAREST_MIPMAP_LINEAR,
             mipLinear = false;
        if (!min.empty() && !filter(min, &minLinear)) return false;
        if (!mip.empty() && !filter(mip, &mipLinear)) return false;
        // A missing mipmapFilter means level 0 alone, but a lodMaxClamp, when given, decides
        // instead. A clamp of 0.25, as writeSampling emits for a filter without mipmaps, reads
        // back as level 0 alone even beside a mipmapFilter; a clamp of 32 means mipmaps. A clamp
        // that is no plain number also counts as mipmaps.
        bool levelZero = mip.empty();
        if (clampAt != std::string::npos) {
            double clamp = -1;
            std::size_t from = text.find_first_not_of(' ', clampAt + std::strlen("lodMaxClamp:"));
            // The number runs to the next comma or closing brace. If there is neither, the length
            // is huge and substr cuts it at the end of the text. The check of from has to come
            // first, because substr throws for a start past the end.
            levelZero = from != std::string::npos && pastedNumber(text.substr(from, text.find_first_of(",}", from) - from), &clamp) &&
                        clamp <= 0.25;
        }
        t.minFilter = glMinFilter(minLinear, !levelZero, mipLinear);
    }
    if (!address.empty()) {
        // The layer has a single wrap for both directions, and it is taken from addressModeU;
        // addressModeV is not consulted.
        if (address != "clamp-to-edge" && address != "repeat" && address != "mirror-repeat") {
            out->refusal = "\"" + address + "\" is no address mode of WebGPU";
            return false;
        }
        t.wrap = address == "clamp-to-edge" ? GL_CLAMP_TO_EDGE : address == "repeat" ? GL_REPEAT : GL_MIRRORED_REPEAT;
    }
    std::size_t anisotropyAt = text.find("maxAnisotropy:");
    if (anisotropyAt != std::string::npos) {
        double number = 0;
        std::size_t from = text.find_first_not_of(' ', anisotropyAt + std::strlen("maxAnisotropy:"));
        // The range test is written as a negated "within", so a NaN is refused too. The limits 1
        // and 16 are themselves accepted.
        if (from == std::string::npos ||
            !pastedNumber(text.substr(from, text.find_first_of(",}", from) - from), &number) || !(number >= 1 && number <= 16)) {
            out->refusal = "maxAnisotropy is no number from 1 to 16";
            return false;
        }
        t.anisotropy = float(number);
        readAt->push_back(anisotropyAt);
    }
    // Properties that were absent contribute npos here, which readPaste skips when it marks
    // statements as read.
    for (std::size_t at : {magAt, minAt, mipAt, addressAt}) readAt->push_back(at);
    out->samplingRead = true;
    out->taken.push_back("sampling " + samplingWords(t));
    return true;
}

// There are three outcomes. False means the text shows none of WebGPU's blend state. True with a
// refusal means it was recognised but a value could not be taken, and found is not set. True with
// found set means it was read, with taken listing what was used and unread the statements that
// gave nothing.
bool readPaste(const std::vector<Statement>& statements, const std::string&, PasteReading* out) {
    std::string joined;
    std::vector<std::size_t> starts;  // where each statement begins in the joined text
    for (const Statement& s : statements) {
        // Each start is noted before the text is added, and a space separates the statements so
        // that the end of one cannot run into the next. Statements of 10 and 20 characters
        // followed by a third give starts 0, 11 and 32.
        starts.push_back(joined.size());
        joined += s.text() + " ";
    }
    // The joined text is moved into flat, so from here on positions refer to flat.text(). The
    // starts stay valid because the characters are assumed to keep their places.
    Statement flat(std::move(joined));
    const std::string& text = flat.text();
    std::string colour, alpha;
    std::size_t colourAt = std::string::npos, alphaAt = std::string::npos;
    bool hasColour = objectAfter(flat, "color", &colour, &colourAt), hasAlpha = objectAfter(flat, "alpha", &alpha, &alphaAt);
    std::size_t constantAt = text.find("setBlendConstant");
    // A color object, an alpha object or a setBlendConstant call is enough to recognise the text.
    // A write mask or a sampler alone is not, and is left unread.
    if (!hasColour && !hasAlpha && constantAt == std::string::npos) return false;
    out->api = CodeTarget::WebGPU;
    std::vector<std::size_t> readAt = {colourAt, alphaAt, constantAt};
    LayerBlend& b = out->blend;
    if (hasColour || hasAlpha) {
        // A GPUBlendState has both: one left out is an error in WebGPU; here it is the default component.
        if (!component(colour, &b.colourSource, &b.colourDestination, &b.colourEquation, &out->refusal)) return true;
        // A refusal still returns true, since the text is WebGPU's and the reason is worth
        // showing. The colour half is already stored at this point, but found is not set.
        if (!component(alpha, &b.alphaSource, &b.alphaDestination, &b.alphaEquation, &out->refusal)) return true;
        // Linking compares the factors alone; the two equations may differ and alpha still counts
        // as linked.
        b.alphaLinked = b.alphaSource == b.colourSource && b.alphaDestination == b.colourDestination;
        out->taken.push_back(stagePhrase(b));
    }
    // The flags, wherever they are given: in the target's writeMask or a constant it names.
    std::size_t mask = text.find("GPUColorWrite.");
    std::size_t number = text.find("writeMask:");
    bool maskSet = false;
    // The numeric form is tried when no GPUColorWrite name occurs anywhere in the text, so named
    // flags take precedence over a number.
    if (mask == std::string::npos && number != std::string::npos) {
        // Minified code writes the flags' sum: writeMask:0xF, writeMask: 5.
        std::size_t from = text.find_first_not_of(' ', number + std::strlen("writeMask:"));
        double bits = -1;
        // A value that is no number, or lies outside 0 to 15, is ignored and not refused: the mask
        // keeps its setting and the statement is not marked as read on its account.
        if (from != std::string::npos && pastedNumber(flat.piece(from, flat.valueEnd(from)), &bits) && bits >= 0 && bits <= 15) {
            // Bit 0 is red, bit 1 green, bit 2 blue and bit 3 alpha, in the order of the mask's
            // channels. 5 is binary 0101, so red and blue are written and green and alpha are not.
            for (int c = 0; c < 4; ++c) b.writeMask[c] = (long(bits) & (1L << c)) != 0;
            maskSet = true;
            readAt.push_back(number);
        }
    }
    if (mask != std::string::npos) {
        // The flags' expression runs up to a comma, semicolon or closing brace, and no further
        // than longestValue characters. GPUColorWrite.RED | GPUColorWrite.BLUE gives red and blue
        // on, green and alpha off.
        std::size_t end = text.find_first_of(",;}", mask);
        std::string v = text.substr(mask, std::min(end == std::string::npos ? text.size() : end, mask + longestValue) - mask);
        static const char* const channels[4] = {"RED", "GREEN", "BLUE", "ALPHA"};
        // Plain searching is enough to tell the names apart: "ALPHA" does not contain "ALL", and
        // no channel's name contains another's.
        bool all = v.find("ALL") != std::string::npos;
        for (int c = 0; c < 4; ++c) b.writeMask[c] = all || v.find(channels[c]) != std::string::npos;
        maskSet = true;
        readAt.push_back(mask);
    }
    if (maskSet) out->taken.push_back(maskPhrase(b));
    if (constantAt != std::string::npos) {
        // setBlendConstant([r, g, b, a]) or ({r, g, b, a}), as GPUColor is given.
        std::size_t open = text.find_first_not_of(' ', constantAt + std::strlen("setBlendConstant"));
        // The opening parenthesis must be the next character after the name apart from spaces.
        // Otherwise, or when it is never closed, the arguments become empty and are refused
        // further down.
        std::size_t close = open == std::string::npos || text[open] != '(' ? std::string::npos : flat.closing(open);
        std::string args = close == std::string::npos ? "" : flat.piece(open + 1, close);
        if (!args.empty() && (args.front() == '[' || args.front() == '{') && (args.back() == ']' || args.back() == '}'))
            args = args.substr(1, args.size() - 2);
        float constant[4];
        // The text "r:" tells the object form from the list form, whose numbers are taken by
        // position.
        if (args.find("r:") != std::string::npos) {
            // By name, in any order.
            const char* const keys[4] = {"r:", "g:", "b:", "a:"};
            for (int c = 0; c < 4; ++c) {
                std::size_t k = args.find(keys[c]);
                // A named colour must give all four channels. A missing one refuses the paste
                // instead of being filled with a guess.
                if (k == std::string::npos) return out->refusal = pasteRefusal(PasteRefusal::ConstantNeedsChannels), true;
                std::size_t comma = args.find(',', k);
                // The value starts two characters on, past the letter and its colon, and ends at
                // the next comma or, for the last channel, at the end of the text. In "b: 1, r:
                // 0.5" red is read from " 0.5".
                std::string item = args.substr(k + 2, comma == std::string::npos ? std::string::npos : comma - k - 2);
                if (!pastedConstant(item, "setBlendConstant", &constant[c], &out->refusal)) return true;
            }
        } else if (!pastedConstants(args, 4, false, "setBlendConstant", constant, &out->refusal)) {
            // pastedConstants may have given a more exact reason, so the general one is used when
            // it left none.
            if (out->refusal.empty()) out->refusal = pasteRefusal(PasteRefusal::ConstantNeedsFour);
            return true;
        }
        // The four numbers are gathered in a local array and copied once they have all been read,
        // so a refusal halfway leaves the layer's constant as it was.
        std::copy(constant, constant + 4, b.constant);
        out->taken.push_back("blend constant");
    }
    // The sampler is read last and from the same text, so its refusal can come after the blend was
    // stored. Returning here leaves found unset in that case too.
    if (!readSampler(text, out, &readAt)) return true;
    // The statements none of it came from.
    std::vector<bool> read(statements.size(), false);
    // upper_bound finds the first statement that starts after the position, so the one before it
    // holds the position. With starts 0, 11 and 32, position 15 gives index 2, less one is
    // statement 1. Since the first start is 0, the subtraction cannot go below zero.
    for (std::size_t at : readAt)
        if (at != std::string::npos) read[std::size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1] = true;
    for (std::size_t i = 0; i < statements.size(); ++i)
        if (!read[i]) out->unread.push_back(statements[i].text());
    out->found = true;
    return true;
}

}  // namespace

// The runnable example: the WebGPU example: one JavaScript module. In a page it draws with the browser's
// navigator.gpu and writes the centre into the element with id "centre"; run with `node FILE` it takes Dawn's
// bindings (the npm webgpu package) and prints it. Each layer's pipeline takes the blend its Copy as lines declare,
// in the pass those lines set the constant on.
namespace {

// bytesPerPixel sets the row pitch and the centre pixel's offset in the script's read-back, and
// half chooses how those bytes are decoded, so the two must agree with name. note must not be
// null, because writeExample looks at its first character; empty means no remark.
struct GpuFormat {
    const char* name;
    int bytesPerPixel;
    bool half;  // read back as half floats
    const char* note;
};

GpuFormat gpuFormatOf(const TargetFormat& format) {
    switch (format.internalFormat) {
    case GL_SRGB8_ALPHA8: return {"rgba8unorm-srgb", 4, false, ""};
    case GL_RGBA16F: return {"rgba16float", 8, true, ""};
    case GL_RGBA32F:
    case GL_R11F_G11F_B10F:
        return {"rgba16float", 8, true, "WebGPU blends rgba32float only with the float32-blendable feature: rgba16float comes closest."};
    case 0: return {"rgba8unorm", 4, false, "The scene is drawn into the window; rgba8unorm stands in for it."};
    case GL_RGBA8: return {"rgba8unorm", 4, false, ""};
    default: return {"rgba8unorm", 4, false, "WebGPU has no renderable format of this kind: rgba8unorm stands in for it."};
    }
}

// What both of the layers' shader modules hold: the quad's stage and the
// layer's texture.
const char* const cornerStage = R"(struct Corner { @builtin(position) position: vec4f, @location(0) uv: vec2f, }
// The layer's quad where Palvane's frame puts it: its corners of texture
// coordinates (0,0), (1,0), (1,1), (0,1) in clip coordinates.
@group(0) @binding(2) var<uniform> corners: array<vec4f, 4>;
@vertex fn corner(@builtin(vertex_index) i: u32) -> Corner {
  let at = array(0u, 1u, 2u, 0u, 2u, 3u)[i];
  return Corner(corners[at], array(vec2f(0, 0), vec2f(1, 0), vec2f(1, 1), vec2f(0, 1))[at]);
}
@group(0) @binding(0) var layerTexture: texture_2d<f32>;
@group(0) @binding(1) var layerSampler: sampler;
)";

// The WGSL sits inside a JavaScript template literal, so neither it nor cornerStage may contain a
// backtick or a dollar sign with a brace. The entry points corner and texel are named again in
// writeExample's pipelines.
const std::string shader = std::string("const shaderCode = `\n") + cornerStage +
                           "@fragment fn texel(at: Corner) -> @location(0) vec4f { return textureSample(layerTexture, "
                           "layerSampler, at.uv); }\n`;\n";

// A layer's texture made, with its levels where its sampler reads them; its
// sampler, Palvane's default or the one its lines describe.
std::string textureCall(const ExampleLayer& layer) {
    // The optional last argument asks the script's layerTexture for the smaller levels. It is
    // passed where the layer's min filter reads them, so other layers get a texture with a single
    // level.
    return "layerTexture(" + std::to_string(layer.width) + ", " + std::to_string(layer.height) + ", \"" +
           base64(layer.texels) + "\"" + (minFilterParts(layer.code.sampling.minFilter).mipmapped ? ", true" : "") + ")";
}
std::string samplerOf(const ExampleLayer& layer) {
    // A layer with default sampling shares the script's one sampler. For the others the name must
    // equal the constant writeSampling declares, which the layer's own lines have to put into the
    // same block first.
    return layer.code.sampling.isDefault() ? "sampler"
                                           : "device.createSampler(" + codeIdentifier(layer.code.name) + "SamplerDescriptor)";
}

// Weighted blended OIT as the frame draws it: each layer's quad at its window
// depth with its eye distance, through Copy as's layer shader into the two
// sums, then Copy as's composite over the background.
std::string weightedLayers(const ExampleScene& scene) {
    const float* b = scene.background;
    // The layer shader comes first and the example's vertex stage is added to the same module,
    // with bindings 2 and 3 following the texture and sampler at 0 and 1. Multiplying windowDepth
    // by c.w cancels the later perspective division: with depth 0.4 and w 2, z is 0.8 and 0.8 / 2
    // is 0.4 again. wholeCanvas is one triangle reaching to 3 on both axes, which covers the
    // square from -1 to 1 without a diagonal seam.
    std::string text = "// Weighted blended OIT: the layers in any order into the two sums, then composited.\n"
                       "const oitCode = `\n" +
                       weightedLayerShader(ShadingLanguage::Wgsl, scene.weighted) +
                       "struct Placement { eyeDistance: f32, windowDepth: f32, }\n"
                       "@group(0) @binding(2) var<uniform> placement: Placement;\n"
                       "struct OitCorner { @builtin(position) position: vec4f, @location(0) uv: vec2f, "
                       "@location(1) eyeDistance: f32, }\n"
                       "@group(0) @binding(3) var<uniform> corners: array<vec4f, 4>;\n"
                       "@vertex fn oitCorner(@builtin(vertex_index) i: u32) -> OitCorner {\n"
                       "  let at = array(0u, 1u, 2u, 0u, 2u, 3u)[i];\n"
                       "  let c = corners[at];\n"
                       "  return OitCorner(vec4f(c.xy, placement.windowDepth * c.w, c.w),\n"
                       "                   array(vec2f(0, 0), vec2f(1, 0), vec2f(1, 1), vec2f(0, 1))[at], placement.eyeDistance);\n"
                       "}\n"
                       "`;\n"
                       "const compositeCode = `\n" +
                       weightedCompositeShader(ShadingLanguage::Wgsl) +
                       "@vertex fn wholeCanvas(@builtin(vertex_index) i: u32) -> @builtin(position) vec4f {\n"
                       "  return vec4f(array(vec2f(-1, -1), vec2f(3, -1), vec2f(-1, 3))[i], 0.5, 1);\n"
                       "}\n"
                       "`;\n";
    // These lines use device, side and encoder, which writeExample has to declare earlier. Both
    // sums need TEXTURE_BINDING as well as RENDER_ATTACHMENT because the composite reads what this
    // pass draws. The clears to 0 and 1 are the starting values of the sum and of the product.
    text += "const oitModule = device.createShaderModule({ code: oitCode });\n"
            "const compositeModule = device.createShaderModule({ code: compositeCode });\n"
            "const sums = [\"rgba16float\", \"r16float\"].map((sumFormat) => device.createTexture({ size: [side, side],\n"
            "  format: sumFormat, usage: GPUTextureUsage.RENDER_ATTACHMENT | GPUTextureUsage.TEXTURE_BINDING }));\n"
            "const summed = { color: { srcFactor: \"one\", dstFactor: \"one\" }, alpha: { srcFactor: \"one\", dstFactor: \"one\" } };\n"
            "const revealed = { color: { srcFactor: \"zero\", dstFactor: \"one-minus-src\" },\n"
            "  alpha: { srcFactor: \"zero\", dstFactor: \"one-minus-src\" } };\n"
            "const oitPipeline = device.createRenderPipeline({ layout: \"auto\",\n"
            "  vertex: { module: oitModule, entryPoint: \"oitCorner\" },\n"
            "  fragment: { module: oitModule, entryPoint: \"oitLayer\", targets: [\n"
            "    { format: \"rgba16float\", blend: summed }, { format: \"r16float\", blend: revealed }] } });\n"
            "const sumPass = encoder.beginRenderPass({ colorAttachments: [\n"
            "  { view: sums[0].createView(), clearValue: [0, 0, 0, 0], loadOp: \"clear\", storeOp: \"store\" },\n"
            "  { view: sums[1].createView(), clearValue: [1, 1, 1, 1], loadOp: \"clear\", storeOp: \"store\" }] });\n"
            "sumPass.setPipeline(oitPipeline);\n";
    // Braces around each layer give its texture and placement constants a scope of their own, so
    // the next layer can use the same names. The placement buffer holds the eye distance and the
    // window depth, in the struct's order, then two zeros to fill 16 bytes.
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        text += "{  // " + layer.code.name + "\n" + samplingLines(CodeTarget::WebGPU, layer, "  ") +
                "  const texture = " + textureCall(layer) + ";\n"
                "  const placement = device.createBuffer({ size: 16, usage: GPUBufferUsage.UNIFORM | GPUBufferUsage.COPY_DST });\n"
                "  device.queue.writeBuffer(placement, 0, new Float32Array([" + numberText(layer.eyeDistance) + ", " +
                numberText(layer.windowDepth) + ", 0, 0]));\n"
                "  sumPass.setBindGroup(0, device.createBindGroup({ layout: oitPipeline.getBindGroupLayout(0),\n"
                "    entries: [{ binding: 0, resource: texture.createView() }, { binding: 1, resource: " +
                samplerOf(layer) + " },\n"
                "      { binding: 2, resource: { buffer: placement } }, { binding: 3, resource: { buffer: cornersOf([" +
                cornerList(layer, false) + "]) } }] }));\n"
                "  sumPass.draw(6);\n"
                "}\n";
    }
    // The sums' pass has to end before its textures can be sampled. The second pass clears the
    // target to the background and is called pass like the one of the ordinary path, and it is
    // left open: writeExample ends it in both cases.
    text += "sumPass.end();\n"
            "const over = { color: { srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" },\n"
            "  alpha: { srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" } };\n"
            "const compositePipeline = device.createRenderPipeline({ layout: \"auto\",\n"
            "  vertex: { module: compositeModule, entryPoint: \"wholeCanvas\" },\n"
            "  fragment: { module: compositeModule, entryPoint: \"oitComposite\", targets: [{ format, blend: over }] } });\n"
            "const pass = encoder.beginRenderPass({ colorAttachments: [{ view: target.createView(), clearValue: [" +
            numberText(b[0]) + ", " + numberText(b[1]) + ", " + numberText(b[2]) +
            ", 1], loadOp: \"clear\", storeOp: \"store\" }] });\n"
            "pass.setPipeline(compositePipeline);\n"
            "pass.setBindGroup(0, device.createBindGroup({ layout: compositePipeline.getBindGroupLayout(0),\n"
            "  entries: [{ binding: 0, resource: sums[0].createView() }, { binding: 1, resource: sums[1].createView() }] }));\n"
            "pass.draw(3);\n";
    return text;
}

}  // namespace

namespace {

// A layer with SRC1 factors needs the adapter's "dual-source-blending", and
// a shader module that enables it, writing the second colour at
// @blend_src(1): the constant, or the second texture sampled as the first.
const std::string dualDevice = std::string(R"(if (!adapter.features.has("dual-source-blending")) {
  const why = "this device has no dual-source-blending, which a layer's SRC1 factors need";
  if (!inPage) {
    console.error(why);
    process.exit(1);
  }
  throw new Error(why);  // in a page, or where exit returns
}
const device = await adapter.requestDevice({ requiredFeatures: ["dual-source-blending"] });
const dualModule = device.createShaderModule({ code: `
enable dual_source_blending;
)") + cornerStage + R"(struct Second { colour: vec4f, textured: u32, }
@group(0) @binding(3) var<uniform> second: Second;
@group(0) @binding(4) var secondTexture: texture_2d<f32>;
struct Out { @location(0) @blend_src(0) colour: vec4f, @location(0) @blend_src(1) second: vec4f, }
@fragment fn texel(at: Corner) -> Out {
  let other = textureSample(secondTexture, layerSampler, at.uv);
  return Out(textureSample(layerTexture, layerSampler, at.uv), select(second.colour, other, second.textured != 0u));
}
` });
)";

// The script's parts depend on one another from top to bottom: adapter, device, shader modules,
// helper functions, target and encoder, then the passes and the read-back. They are top-level
// constants, so moving a part above one it uses makes the script fail when it runs.
std::string writeExample(const ExampleScene& scene) {
    GpuFormat format = gpuFormatOf(*scene.format);
    bool dual = false;
    // One layer with SRC1 factors is enough to require the feature for the whole device. In a
    // weighted blended scene the layers' own blends are not used, so their factors do not matter
    // there.
    for (const ExampleLayer& layer : scene.layers) dual |= !scene.weightedBlended && usesDualSource(layer.code.blend);
    std::string side = std::to_string(exampleSide);
    std::string text = "// Palvane example, WebGPU: the layers " + layerList(scene);
    text += std::string(" blended over the background into a ") + format.name +
            " texture, each by the lines Copy as writes.\n"
            "// Run: node palvane-example.mjs (with the npm package webgpu), or load it in a page as a module.\n";
    if (format.note[0] != '\0') text += std::string("// ") + format.note + "\n";
    text += notCarriedOverText(CodeTarget::WebGPU, scene, "// ", true);
    if (scene.weightedBlended && scene.weighted.accumulationFormat == 0x8814)
        text += "// WebGPU blends rgba32float only with the float32-blendable feature: the sums are rgba16float.\n";
    // Top-level await is why the script must be a module. Under Node, Dawn's globals are copied to
    // globalThis because later lines use names such as GPUTextureUsage that a browser already
    // provides. Both versions of the device text declare device; the dual one also checks the
    // feature first and declares dualModule, which layers with SRC1 factors name.
    text += "const inPage = typeof document !== \"undefined\";\n"
            "let gpu = globalThis.navigator?.gpu;\n"
            "if (!inPage) {\n"
            "  const dawn = await import(\"webgpu\");\n"
            "  Object.assign(globalThis, dawn.globals);\n"
            "  gpu = dawn.create([]);\n"
            "}\n"
            "const adapter = gpu ? await gpu.requestAdapter() : null;\n"
            "if (!adapter) {\n"
            "  // Dawn in Node finds its adapters through a Vulkan driver.\n"
            "  const why = \"no WebGPU adapter was found\" + (inPage ? \" in this browser\" :\n"
            "    \": give Node's webgpu package a Vulkan driver, as VK_ICD_FILENAMES=/path/to/its_icd.json \" +\n"
            "    \"(SwiftShader's, /usr/lib/chromium/vk_swiftshader_icd.json, runs without a GPU)\");\n"
            "  if (inPage) throw new Error(why);\n"
            "  console.error(why);\n"
            "  process.exit(1);\n"
            "}\n"
            + (dual ? dualDevice : std::string("const device = await adapter.requestDevice();\n")) +
            "const side = " + side + ";\n"
            "const format = \"" + format.name + "\";\n";
    text += shader;
    // An 8 by 4 texture has floor(log2(8)) + 1 = 4 levels: 8x4, 4x2, 2x1 and 1x1, a side stopping
    // at 1. For a side one texel wide halved skips the missing neighbour, so its mean is over two
    // texels and not four. writeTexture takes a row pitch of w * 4 as it is; the 256-byte rule
    // applies to the buffer copy at the end. A corner buffer is 64 bytes, four corners of four
    // floats.
    text += "const module = device.createShaderModule({ code: shaderCode });\n"
            "// Palvane's sampling for a layer whose lines set none: linear, repeated, level 0 alone.\n"
            "const sampler = device.createSampler({ magFilter: \"linear\", minFilter: \"linear\",\n"
            "  addressModeU: \"repeat\", addressModeV: \"repeat\", lodMaxClamp: 0.25 });\n"
            "// A level's texels halved: each the mean of the two by two above it, rounded\n"
            "// (of the two of a side one texel wide).\n"
            "function halved(texels, width, height) {\n"
            "  const w = Math.max(1, width >> 1), h = Math.max(1, height >> 1), out = new Uint8Array(w * h * 4);\n"
            "  for (let y = 0; y < h; ++y)\n"
            "    for (let x = 0; x < w; ++x)\n"
            "      for (let c = 0; c < 4; ++c) {\n"
            "        let sum = 0, count = 0;\n"
            "        for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {\n"
            "          const sx = Math.min(width - 1, 2 * x + dx), sy = Math.min(height - 1, 2 * y + dy);\n"
            "          if ((dx && width === 1) || (dy && height === 1)) continue;\n"
            "          sum += texels[(sy * width + sx) * 4 + c];\n"
            "          ++count;\n"
            "        }\n"
            "        out[(y * w + x) * 4 + c] = Math.round(sum / count);\n"
            "      }\n"
            "  return out;\n"
            "}\n"
            "// A layer's texels, RGBA, the bottom row first; every level below where it is\n"
            "// mipmapped, made here on the CPU (WebGPU has no generateMipmap).\n"
            "function layerTexture(width, height, base64, mipmapped = false) {\n"
            "  let texels = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));\n"
            "  const levels = mipmapped ? Math.floor(Math.log2(Math.max(width, height))) + 1 : 1;\n"
            "  const texture = device.createTexture({ size: [width, height], mipLevelCount: levels, format: \"rgba8unorm\",\n"
            "    usage: GPUTextureUsage.TEXTURE_BINDING | GPUTextureUsage.COPY_DST });\n"
            "  for (let level = 0, w = width, h = height; level < levels; ++level) {\n"
            "    device.queue.writeTexture({ texture, mipLevel: level }, texels, { bytesPerRow: w * 4 }, [w, h]);\n"
            "    texels = halved(texels, w, h);\n"
            "    w = Math.max(1, w >> 1);\n"
            "    h = Math.max(1, h >> 1);\n"
            "  }\n"
            "  return texture;\n"
            "}\n"
            "// A layer's corners in a uniform buffer.\n"
            "function cornersOf(corners) {\n"
            "  const buffer = device.createBuffer({ size: 64, usage: GPUBufferUsage.UNIFORM | GPUBufferUsage.COPY_DST });\n"
            "  device.queue.writeBuffer(buffer, 0, new Float32Array(corners));\n"
            "  return buffer;\n"
            "}\n"
            "const target = device.createTexture({ size: [side, side], format,\n"
            "  usage: GPUTextureUsage.RENDER_ATTACHMENT | GPUTextureUsage.COPY_SRC });\n"
            "const encoder = device.createCommandEncoder();\n";
    if (scene.weightedBlended) {
        text += weightedLayers(scene);
    } else {
        const float* b = scene.background;
        // One pass stays open over the layers, so each blends over what the earlier ones left, in
        // the scene's order. The copied lines may call pass.setBlendConstant, which is why it has
        // this name. The background is cleared with alpha 1.
        text += "const pass = encoder.beginRenderPass({ colorAttachments: [{ view: target.createView(), clearValue: [" +
                numberText(b[0]) + ", " + numberText(b[1]) + ", " + numberText(b[2]) +
                ", 1], loadOp: \"clear\", storeOp: \"store\" }] });\n";
        for (std::size_t i = 0; i < scene.layers.size(); ++i) {
            const ExampleLayer& layer = scene.layers[i];
            std::string id = codeIdentifier(layer.code.name);
            std::string copied = copiedLines(CodeTarget::WebGPU, layer, "  ");
            // writeBlend declares the mask constant when a channel is off and leaves it out
            // otherwise. Looking for the declaration in the text keeps the pipeline from naming a
            // constant that does not exist.
            bool masked = copied.find("const " + id + "WriteMask") != std::string::npos;
            bool layerDual = usesDualSource(layer.code.blend);
            // The choice is made per layer: in a script with a dual-source device, layers without
            // SRC1 factors still use the plain module.
            std::string shaderModule = layerDual ? "dualModule" : "module";
            text += "{\n" + copied;
            text += "  const pipeline = device.createRenderPipeline({ layout: \"auto\",\n"
                    "    vertex: { module: " + shaderModule + ", entryPoint: \"corner\" },\n"
                    "    fragment: { module: " + shaderModule + ", entryPoint: \"texel\", targets: [{ format, blend: " + id + "Blend" +
                    (masked ? ", writeMask: " + id + "WriteMask" : std::string()) + " }] } });\n"
                    "  const texture = " + textureCall(layer) + ";\n";
            std::string secondEntries;
            // The buffer follows the shader's Second struct: the colour fills bytes 0 to 15, the
            // textured flag is a u32 at byte 16, and the vec4's alignment rounds the size up to
            // 32. The flag is written separately because it is an integer and not a float. Without
            // a second image the layer's own texture is bound, as binding 4 needs some view; the
            // flag 0 makes the shader choose the constant colour.
            if (layerDual) {
                const float* c = layer.secondColour;
                bool textured = !layer.secondTexels.empty();
                text += "  const second = device.createBuffer({ size: 32, usage: GPUBufferUsage.UNIFORM | GPUBufferUsage.COPY_DST });\n"
                        "  device.queue.writeBuffer(second, 0, new Float32Array([" + numberText(c[0]) + ", " + numberText(c[1]) +
                        ", " + numberText(c[2]) + ", " + numberText(c[3]) + "]));\n"
                        "  device.queue.writeBuffer(second, 16, new Uint32Array([" + (textured ? "1" : "0") + "]));\n"
                        "  const secondTexture = " +
                        (textured ? "layerTexture(" + std::to_string(layer.secondWidth) + ", " +
                                        std::to_string(layer.secondHeight) + ", \"" + base64(layer.secondTexels) + "\"" +
                                        (minFilterParts(layer.code.sampling.minFilter).mipmapped ? ", true" : "") + ")"
                                  : std::string("texture")) + ";\n";
                // These entries are added for dual layers alone. With layout "auto" the bind group
                // layout holds just the bindings the shader uses, and an entry beyond them is an
                // error.
                secondEntries = ",\n      { binding: 3, resource: { buffer: second } }, { binding: 4, resource: secondTexture.createView() }";
            }
            // Six vertices make two triangles from the corners 0, 1, 2 and 0, 2, 3, picked by
            // vertex_index in the shader, so no vertex buffer is bound.
            text += "  pass.setPipeline(pipeline);\n"
                    "  pass.setBindGroup(0, device.createBindGroup({ layout: pipeline.getBindGroupLayout(0),\n"
                    "    entries: [{ binding: 0, resource: texture.createView() }, { binding: 1, resource: " +
                    samplerOf(layer) + " },\n"
                    "      { binding: 2, resource: { buffer: cornersOf([" + cornerList(layer, false) + "]) } }" +
                    secondEntries + "] }));\n"
                    "  pass.draw(6);\n"
                    "}\n";
        }
    }
    // GL counts rows from the bottom, the copied buffer from the top, so the row is mirrored and
    // the column is not. For a side of 64, GL's pixel (32, 32) is column 32 of row 64 - 1 - 32 =
    // 31.
    std::string row = std::to_string(exampleSide - 1 - exampleSide / 2), column = std::to_string(exampleSide / 2);
    // copyTextureToBuffer needs a row pitch that is a multiple of 256: a side of 65 at 4 bytes is
    // 260 bytes and becomes 512. The offset must therefore use bytesPerRow and not side times the
    // pixel size. The copy has to be submitted before the buffer is mapped, and it is recorded
    // after the pass has ended.
    text += "pass.end();\n"
            "const bytesPerRow = Math.ceil(side * " + std::to_string(format.bytesPerPixel) + " / 256) * 256;\n"
            "const readBack = device.createBuffer({ size: bytesPerRow * side, usage: GPUBufferUsage.COPY_DST | GPUBufferUsage.MAP_READ });\n"
            "encoder.copyTextureToBuffer({ texture: target }, { buffer: readBack, bytesPerRow }, [side, side]);\n"
            "device.queue.submit([encoder.finish()]);\n"
            "await readBack.mapAsync(GPUMapMode.READ);\n"
            "// The pixel GL calls (" + column + ", " + column + "), its rows counted from the bottom.\n"
            "const at = " + row + " * bytesPerRow + " + column + " * " + std::to_string(format.bytesPerPixel) + ";\n";
    // Half floats are unpacked by hand: 1 sign bit, 5 exponent bits, 10 fraction bits. 0x3800 has
    // exponent 14 and fraction 0, so 2 ** (14 - 15) = 0.5. Exponent 0 holds zero and the subnormal
    // numbers, 31 infinity and NaN. The byte offset is a multiple of 8 here, so the Uint16Array
    // may start at it.
    if (format.half)
        text += "function half(h) {\n"
                "  const exponent = (h >> 10) & 31, fraction = h & 1023, sign = h & 0x8000 ? -1 : 1;\n"
                "  if (exponent === 0) return sign * fraction * 2 ** -24;\n"
                "  if (exponent === 31) return fraction ? NaN : sign * Infinity;\n"
                "  return sign * (1 + fraction / 1024) * 2 ** (exponent - 15);\n"
                "}\n"
                "const stored = new Uint16Array(readBack.getMappedRange(), at, 4);\n"
                "const centre = \"centre: \" + Array.from(stored, half).join(\" \");\n";
    else
        text += "const centre = \"centre: \" + Array.from(new Uint8Array(readBack.getMappedRange(), at, 4)).join(\" \");\n";
    // The page must hold an element with id "centre", or this line throws.
    text += "if (inPage) document.getElementById(\"centre\").textContent = centre;\n"
            "else {\n"
            "  console.log(centre);\n"
            "  process.exit(0);  // Dawn's device would keep node running\n"
            "}\n";
    return text;
}

}  // namespace

// The layer's sampler as the descriptor device.createSampler takes. WebGPU
// takes an anisotropy past 1 only with every filter linear.
static void writeSampling(Snippet& s, const LayerSampling& sampling) {
    // GL packs three things into the min filter: whether mipmaps are read, the filter within a
    // level and the filter between levels. They are taken apart here because the descriptor states
    // them separately; readSampler puts them together again.
    MinFilterParts min = minFilterParts(sampling.minFilter);
    bool magLinear = sampling.magFilter == GL_LINEAR;
    auto filter = [](bool linear) { return std::string(linear ? "\"linear\"" : "\"nearest\""); };
    // A wrap that is neither of the two named here is written as "repeat". Both directions get the
    // same mode, since the layer stores just one.
    std::string address = sampling.wrap == GL_CLAMP_TO_EDGE      ? "\"clamp-to-edge\""
                          : sampling.wrap == GL_MIRRORED_REPEAT ? "\"mirror-repeat\""
                                                                : "\"repeat\"";
    // A device refuses a descriptor that breaks the rule, so with one filter nearest the
    // maxAnisotropy line is left out and a comment after the object says the value became 1.
    bool anisotropic = sampling.anisotropy > 1 && magLinear && min.linear && min.linearBetween;
    s.line("/** @type {GPUSamplerDescriptor} */");
    s.line("const " + s.name("SamplerDescriptor") + " = {");
    s.line("  magFilter: " + filter(magLinear) + ",");
    s.line("  minFilter: " + filter(min.linear) + ",");
    s.line("  mipmapFilter: " + filter(min.linearBetween) + ",");
    s.line("  addressModeU: " + address + ",");
    s.line("  addressModeV: " + address + ",");
    // Without mipmaps, level 0 alone, as GL's non-mipmap filters read it; a
    // clamp of 0 would make every pixel magnified, so 0.25, as Vulkan advises.
    if (!min.mipmapped) s.line("  lodMaxClamp: 0.25,");
    // maxAnisotropy is a whole number in WebGPU, so a fraction is cut off: 8.5 is written as 8.
    if (anisotropic) s.line("  maxAnisotropy: " + std::to_string(int(sampling.anisotropy)) + ",");
    s.line("};");
    // The call is given as a comment, so pasting the lines creates no sampler by itself.
    // writeExample makes its own call on the descriptor through samplerOf.
    s.line("// const sampler = device.createSampler(" + s.name("SamplerDescriptor") + ");");
    if (sampling.anisotropy > 1 && !anisotropic)
        s.line("// anisotropy " + numberText(sampling.anisotropy) + ": WebGPU takes it only with every filter linear, so 1 here");
    if (min.mipmapped)
        s.line("// mipmaps: the texture made with mipLevelCount = Math.floor(Math.log2(Math.max(width, height))) + 1, "
               "each level rendered from the one above after the upload (WebGPU has no generateMipmap)");
    if (sampling.edgeBleed)
        s.line("// before the upload: every texel of alpha 0 given the colour of its nearest texels with alpha");
}

// A fragment shader that gives the SRC1 factors their second colour.
const char* const dualSourceShader = R"(// With the device's "dual-source-blending" feature, the fragment shader gives the second
// colour at @blend_src(1), for instance (a var: another layer's text may give it again):
var dualSourceShaderCode = `
enable dual_source_blending;
@group(0) @binding(0) var glyph: texture_2d<f32>;
@group(0) @binding(1) var coverage: texture_2d<f32>;
@group(0) @binding(2) var linearSampler: sampler;
struct Outputs { @location(0) @blend_src(0) colour: vec4f, @location(0) @blend_src(1) second: vec4f, }
@fragment fn layerFragment(@location(0) uv: vec2f) -> Outputs {
  return Outputs(textureSample(glyph, linearSampler, uv), textureSample(coverage, linearSampler, uv));
}
`;
)";

// The entries are matched by position, so they must stay in the order of ApiBackend's members; two
// functions of the same type swapped here would still compile.
const ApiBackend webGpuApi = {CodeTarget::WebGPU, writeBlend,    writeDepth, writeRenderTarget,
                              oitFormats,         writeWeighted, "",         readPaste,        nullptr,
                              writeExample,       writeSampling, nullptr,    dualSourceShader,
                              "// the layer's pipeline's multisample, into a texture of sampleCount 4:\n"
                              "/** @type {GPUMultisampleState} */\n"
                              "const {layer}Multisample = { count: 4, alphaToCoverageEnabled: true };",
                              "alphaToCoverageEnabled"};
