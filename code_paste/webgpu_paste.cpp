// WebGPU's GPUBlendState read back: its color and alpha components
// (srcFactor, dstFactor, operation, each with WebGPU's default where left
// out), the target's writeMask and the pass's setBlendConstant.
#include "paste_reading.h"

#include "blend_names.h"

#include <GL/glext.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// What follows key: inside the braces of `key: { ... }`, or "" with false.
bool objectAfter(const std::string& text, const std::string& key, std::string* inside) {
    // The key is matched as plain text, so a hit without a colon and an opening brace after it,
    // such as `colorAttachments`, is skipped and the search goes on.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::size_t colon = text.find_first_not_of(' ', at + key.size());
        if (colon == std::string::npos || text[colon] != ':') continue;
        std::size_t open = text.find_first_not_of(' ', colon + 1);
        if (open == std::string::npos || text[open] != '{') continue;
        // Reaches 1 at the opening brace and returns to 0 at its partner, so nested objects stay
        // inside.
        int depth = 0;
        for (std::size_t i = open; i < text.size(); ++i) {
            if (text[i] == '{') ++depth;
            if (text[i] == '}' && --depth == 0) {
                *inside = text.substr(open + 1, i - open - 1);
                return true;
            }
        }
        // The braces never balanced; later occurrences of the key are not tried.
        return false;
    }
    return false;
}

// The quoted value of `key: "value"` in a component, "" for none.
std::string quotedAfter(const std::string& text, const std::string& key) {
    // Takes the first quoted text after the key, in single or double quotes.
    std::size_t at = text.find(key);
    if (at == std::string::npos) return "";
    std::size_t open = text.find_first_of("\"'", at + key.size());
    if (open == std::string::npos) return "";
    // The closing quote must be of the same kind as the opening one.
    std::size_t close = text.find(text[open], open + 1);
    if (close == std::string::npos) return "";
    return text.substr(open + 1, close - open - 1);
}

// Adding double quotes here lets a pasted 'src-alpha' match as well as "src-alpha".
bool lookUp(const BlendNameRow* rows, int count, const std::string& name, GLenum* value) {
    return valueNamed(rows, count, CodeTarget::WebGPU, "\"" + name + "\"", value);  // the column's names are quoted
}

// One component: its factors and operation, WebGPU's defaults where left out.
bool component(const std::string& inside, GLenum* source, GLenum* destination, GLenum* operation, std::string* refusal) {
    // With nothing inside, all three come out as defaults: one, zero, add, which writes the source
    // unchanged.
    std::string s = quotedAfter(inside, "srcFactor"), d = quotedAfter(inside, "dstFactor"),
                o = quotedAfter(inside, "operation");
    if (s.empty()) s = "one";
    if (d.empty()) d = "zero";
    if (o.empty()) o = "add";
    // The comma operator stores the refusal and then yields false. Outputs looked up before the
    // failing one may already be written.
    if (!lookUp(BlendFactorNames, blendFactorNameCount, s, source)) return *refusal = "\"" + s + "\" is no blend factor of WebGPU", false;
    if (!lookUp(BlendFactorNames, blendFactorNameCount, d, destination)) return *refusal = "\"" + d + "\" is no blend factor of WebGPU", false;
    if (!lookUp(BlendEquationNames, blendEquationNameCount, o, operation)) return *refusal = "\"" + o + "\" is no blend operation of WebGPU", false;
    return true;
}

}  // namespace

// Returns false when the text shows no sign of WebGPU blending. A refusal returns true with found
// not set, and the blend may then be partly filled in.
bool readWebGpuPaste(const std::string& text, PasteReading* out) {
    std::string flat;
    // Statements are joined again so that an object can be searched whole; the blank keeps
    // neighbouring words apart.
    for (const std::string& s : pastedStatements(text)) flat += s + " ";
    std::string colour, alpha;
    bool hasColour = objectAfter(flat, "color", &colour), hasAlpha = objectAfter(flat, "alpha", &alpha);
    bool constant = flat.find("setBlendConstant") != std::string::npos;
    // A write mask alone is not enough to recognise the text.
    if (!hasColour && !hasAlpha && !constant) return false;
    out->api = CodeTarget::WebGPU;
    LayerBlend& b = out->blend;
    // Skipped when just setBlendConstant was pasted, leaving the factors as they came in.
    if (hasColour || hasAlpha) {
        // A GPUBlendState has both: one left out is an error in WebGPU; here it is the default component.
        if (!component(colour, &b.colourSource, &b.colourDestination, &b.colourEquation, &out->refusal)) return true;
        if (!component(alpha, &b.alphaSource, &b.alphaDestination, &b.alphaEquation, &out->refusal)) return true;
        b.alphaLinked = b.alphaSource == b.colourSource && b.alphaDestination == b.colourDestination;
        out->taken.push_back(std::string("colour ") + blendFactorName(b.colourSource) + ", " +
                             blendFactorName(b.colourDestination) + ", " + blendEquationName(b.colourEquation) +
                             "; alpha " + blendFactorName(b.alphaSource) + ", " + blendFactorName(b.alphaDestination) +
                             ", " + blendEquationName(b.alphaEquation));
    }
    // The flags, wherever they are given: in the target's writeMask or a constant it names.
    std::size_t mask = flat.find("GPUColorWrite.");
    std::size_t number = flat.find("writeMask:");
    // Named flags win over a number, which is tried only when no flag is found.
    if (mask == std::string::npos && number != std::string::npos) {
        // Minified code writes the flags' sum: writeMask:0xF, writeMask: 5.
        const char* at = flat.c_str() + number + std::strlen("writeMask:");
        char* end = nullptr;
        // Base 0 accepts hex and decimal. Bit 0 is red and bit 3 alpha, so 0xF opens all four and
        // 5 (binary 0101) opens red and blue.
        long bits = std::strtol(at, &end, 0);
        // When no number follows, the mask stays as it was.
        if (end != at) {
            for (int c = 0; c < 4; ++c) b.writeMask[c] = (bits & (1L << c)) != 0;
            out->taken.push_back("write mask");
        }
    }
    if (mask != std::string::npos) {
        // The expression runs to the next comma, semicolon or closing brace, so flags joined by |
        // are taken together.
        std::size_t end = flat.find_first_of(",;}", mask);
        std::string v = flat.substr(mask, end == std::string::npos ? std::string::npos : end - mask);
        static const char* const channels[4] = {"RED", "GREEN", "BLUE", "ALPHA"};
        bool all = v.find("ALL") != std::string::npos;
        // Channels not named are switched off: RED | ALPHA leaves green and blue closed. ALPHA
        // does not contain ALL, so it can't open the whole mask.
        for (int c = 0; c < 4; ++c) b.writeMask[c] = all || v.find(channels[c]) != std::string::npos;
        out->taken.push_back("write mask");
    }
    if (constant) {
        std::size_t at = flat.find("setBlendConstant");
        std::size_t open = flat.find('(', at), close = flat.find(')', at);
        std::string args = open == std::string::npos || close == std::string::npos ? "" : flat.substr(open + 1, close - open - 1);
        const char* const keys[4] = {"r:", "g:", "b:", "a:"};
        // Tells `{r: 0.5, ...}` from the array form `[0.5, ...]`.
        bool named = args.find("r:") != std::string::npos;
        const char* p = args.c_str();
        for (int c = 0; c < 4; ++c) {
            if (named) {
                // Looked up by key, so the order in which the channels are written doesn't matter.
                std::size_t k = args.find(keys[c]);
                if (k == std::string::npos) return out->refusal = "setBlendConstant needs r, g, b and a", true;
                b.constant[c] = std::strtof(args.c_str() + k + 2, nullptr);
            } else {
                while (*p != '\0' && !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-')) ++p;
                // If the scan ran to the end of the arguments, strtof converts nothing and end
                // stays at p, which is how a list of fewer than four numbers is refused.
                char* end = nullptr;
                b.constant[c] = std::strtof(p, &end);
                if (end == p) return out->refusal = "setBlendConstant needs four numbers", true;
                // Continues past the number just read, so the next channel gets the next one.
                p = end;
            }
        }
        out->taken.push_back("blend constant");
    }
    out->found = true;
    return true;
}
