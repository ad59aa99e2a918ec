#include "readout.h"

#include "copy_as.h"

#include <cmath>
#include <cstdio>

const char* const inspectorHint = "i: hide/show   c: copy   b: blend drawer   t: target   ?: keys";

namespace {

// Where the frame is stored: the window, or a render target.
const TargetFormat* shownIn = &TargetFormats[0];
int shownSamples = 1;  // the target's samples a pixel

bool eightBits(const TargetFormat& f) {
    for (int bits : f.bits)
        if (bits != 8 && bits != 0) return false;
    return !f.floating;
}

std::string bytes(const Rgba& c) { return storedText(*shownIn, c); }

}  // namespace

std::string storedText(const TargetFormat& f, const Rgba& c) {
    char text[64];
    if (eightBits(f) && f.bits[3] != 0) {
        std::snprintf(text, sizeof text, "%d %d %d %d", toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
        return text;
    }
    const float channels[4] = {c.r, c.g, c.b, c.a};
    std::string out;
    for (int ch = 0; ch < 4; ++ch) {
        if (f.bits[ch] == 0)
            std::snprintf(text, sizeof text, "-");
        else if (f.floating)
            std::snprintf(text, sizeof text, "%.4g", double(channels[ch]));
        else
            std::snprintf(text, sizeof text, "%ld", std::lround(double(channels[ch]) * ((1 << f.bits[ch]) - 1)));
        out += (ch > 0 ? " " : "") + std::string(text);
    }
    return out;
}

namespace {

// The layer's own fragment, as blending takes it: 8-bit values in the window,
// floats in a render target (linear in an sRGB one).
std::string fragment(const Rgba& c) {
    if (shownIn->internalFormat == 0) return bytes(c);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", double(c.r), double(c.g), double(c.b), double(c.a));
    return text;
}

std::string values(const Rgba& c) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", c.r, c.g, c.b, c.a);
    return text;
}

// The colour equation over the two factored terms, as the copied line says it.
std::string formula(const LayerStage& layer, const Rgba& fs, const Rgba& fd) {
    std::string source = "src " + fragment(layer.source), destination = "dst " + bytes(layer.destination);
    std::string sourceTerm = source + " x " + blendFactorName(layer.blend.colourSource) + " (" + values(fs) + ")";
    std::string destinationTerm =
        destination + " x " + blendFactorName(layer.blend.colourDestination) + " (" + values(fd) + ")";
    switch (layer.blend.colourEquation) {
    case GL_FUNC_SUBTRACT: return sourceTerm + " - " + destinationTerm;
    case GL_FUNC_REVERSE_SUBTRACT: return destinationTerm + " - " + sourceTerm;
    case GL_MIN: return "min(" + source + ", " + destination + ")";
    case GL_MAX: return "max(" + source + ", " + destination + ")";
    default: return sourceTerm + " + " + destinationTerm;
    }
}

ReadoutRow colourRow(const char* name, const Rgba& colour) {
    ReadoutRow row;
    row.name = name;
    row.hasColour = true;
    row.colour = colour;
    row.details = {};
    row.summary = bytes(colour);
    row.copied = row.name + ": " + bytes(colour);
    return row;
}

std::string hiddenByDepth(const LayerStage& layer) {
    if (layer.hiddenBy < 0) return "hidden by the depth test";
    char nearer[32];
    // To a hundredth: the depth buffer's steps are finer than that at the pair, not much.
    std::snprintf(nearer, sizeof nearer, "%g", std::round(double(layer.nearerBy) * 100.0) / 100.0);
    return "hidden by the depth test: layer " + std::to_string(layer.hiddenBy + 1) + ", drawn before it, wrote depth " +
           nearer + " nearer";
}

const char* samplerName(const SamplerEntry* rows, int count, GLenum value) {
    for (int r = 0; r < count; ++r)
        if (rows[r].value == value) return rows[r].label;
    return "?";
}

// The texels the layer's sample took, worked out on the CPU from where the
// GPU sampled, beside the GPU's fragment: the filter and level(s), then in
// full (for the copy) each texel with its place, bytes as uploaded and
// weight; in short (for the overlay) how many.
std::string texelLine(const LayerStage& layer, bool full) {
    const TextureSample& s = layer.sample;
    std::string filter = s.magnified ? samplerName(MagFilters, magFilterCount, s.named)
                                     : samplerName(MinFilters, minFilterCount, s.named);
    char text[96];
    if (s.levelCount == 2)
        std::snprintf(text, sizeof text, ", levels %d x %.3g and %d x %.3g", s.levels[0], double(1 - s.levelWeight),
                      s.levels[1], double(s.levelWeight));
    else
        std::snprintf(text, sizeof text, ", level %d", s.levels[0]);
    if (!full) {
        // As short as the readout's other lines: it must fit beside the pointer.
        return std::to_string(s.texels.size()) + (s.texels.size() == 1 ? " texel, " : " texels, ") + filter + text +
               " = " + storedText(TargetFormats[0], s.colour) + (layer.edgeBleed ? ", bled" : "") +
               (layer.premultipliedOnLoad ? ", premultiplied" : "");
    }
    std::string line = "texels (" + filter + text + (s.magnified ? ", magnified" : "") + "):";
    {
        for (std::size_t i = 0; i < s.texels.size(); ++i) {
            const TexelTaken& texel = s.texels[i];
            std::snprintf(text, sizeof text, "%s %s(%d,%d) %d %d %d %d x %.4g", i == 0 ? "" : ",",
                          s.levelCount == 2 ? ("L" + std::to_string(texel.level) + " ").c_str() : "", texel.x, texel.y,
                          texel.rgba[0], texel.rgba[1], texel.rgba[2], texel.rgba[3], double(texel.weight));
            line += text;
        }
    }
    line += " = " + storedText(TargetFormats[0], s.colour) + " (GPU " + storedText(TargetFormats[0], layer.texel) + ")";
    if (layer.edgeBleed) line += "; transparent texels bled";
    if (layer.premultipliedOnLoad) line += "; premultiplied on load";
    return line;
}

// Where sorting put the layer, and by what: a layer hidden by one sorted
// before it is explained by their centres.
std::string sortedPlace(const LayerStage& layer, int drawn, int count) {
    char text[96];
    std::snprintf(text, sizeof text, "sorted: drawn %d of %d, its centre %.4g from the eye", drawn + 1, count,
                  double(layer.centreDistance));
    return text;
}

ReadoutRow layerRow(const std::string& name, const LayerStage& layer, int alphaBits) {
    ReadoutRow row;
    row.name = name;
    // The calls as the OpenGL code text writes them; the further ones indented
    // on lines of their own in the copy.
    std::vector<std::string> written = glCallsAsRead(layer.blend);
    row.details = written;
    std::string calls = written[0];
    for (std::size_t i = 1; i < written.size(); ++i) calls += "\n  " + written[i];
    std::string instead = layer.state == LayerAtPixel::Hidden          ? "hidden"
                          : layer.state == LayerAtPixel::NotCovering   ? "does not cover this pixel"
                          : layer.state == LayerAtPixel::DepthRejected ? hiddenByDepth(layer)
                                                                       : "";
    if (!instead.empty()) {
        row.details.push_back(instead);
        row.copied = row.name + ": " + instead + "; " + calls;
        return row;
    }
    // How the texture reached the fragment: a line of its own, under the call
    // in the overlay and after the layer's line in the copy.
    if (layer.sampled) row.details.push_back(texelLine(layer, false));
    std::string texels = layer.sampled ? "\n" + texelLine(layer, true) : std::string();
    const LayerBlend& blend = layer.blend;
    Rgba cpu = storedLayerResult(*shownIn, blend, layer.source, layer.destination, layer.second);
    // Alpha to coverage: the blend in the samples the alpha covers, the
    // destination in the others, resolved.
    std::string covered;
    if (layer.coverage >= 0) {
        cpu = coveredResult(*shownIn, layer.coverage, shownSamples, cpu, layer.destination);
        covered = "alpha to coverage: " + std::to_string(layer.coverage) + " of " + std::to_string(shownSamples) +
                  " samples covered, the others keep dst";
    }
    row.hasColour = true;
    row.colour = layer.result;
    std::string kept = maskChannels(blend, false);
    if (blend.logicOp != 0) {
        std::string bitwise = "src " + fragment(layer.source) + " " + logicOpName(blend.logicOp) + " dst " +
                              bytes(layer.destination);
        row.details.push_back(bitwise + ", bitwise");
        row.details.push_back("= " + bytes(cpu) + ", GPU " + bytes(layer.result) + " (no blending)");
        if (!kept.empty()) row.details.push_back(kept + " not written: as dst");
        row.copied = row.name + ": " + bitwise + (kept.empty() ? "" : " (" + kept + " not written)") + " = " +
                     bytes(cpu) + " (GPU " + bytes(layer.result) + "); " + calls + texels;
        return row;
    }
    std::string kind = shownIn->internalFormat == 0 ? " clamped" : std::string(" stored as ") + shownIn->label;
    if (isAdvancedEquation(blend.colourEquation)) {
        // No factors: the equation of the premultiplied colours, alpha with them.
        std::string applied = std::string(blendEquationName(blend.colourEquation)) + "(src " + fragment(layer.source) +
                              ", dst " + bytes(layer.destination) + ")";
        row.details.push_back(applied + ", premultiplied");
        row.details.push_back("= " + bytes(cpu) + kind + ", GPU " + bytes(layer.result));
        if (!kept.empty()) row.details.push_back(kept + " not written: as dst");
        row.copied = row.name + ": " + applied + (kept.empty() ? "" : " (" + kept + " not written)") + " = " +
                     bytes(cpu) + " (GPU " + bytes(layer.result) + "); " + calls + texels;
        return row;
    }
    Rgba fs = sourceFactorValues(blend, layer.source, layer.destination, layer.second);
    Rgba fd = destinationFactorValues(blend, layer.source, layer.destination, layer.second);
    // The second colour the SRC1 factors read, beside the first.
    std::string second = usesDualSource(blend) ? ", src1 " + fragment(layer.second) : "";
    row.details.push_back("src " + fragment(layer.source) + second + " x Fs " + values(fs));
    row.details.push_back("dst " + bytes(layer.destination) + " x Fd " + values(fd));
    std::string by = blend.colourEquation == GL_FUNC_ADD && blend.alphaEquation == GL_FUNC_ADD
                         ? ""
                         : std::string(" by ") + blendEquationName(blend.colourEquation) +
                               (blend.alphaEquation != blend.colourEquation
                                    ? std::string(", alpha ") + blendEquationName(blend.alphaEquation)
                                    : std::string());
    row.details.push_back("= " + bytes(cpu) + kind + by + ", GPU " + bytes(layer.result));
    if (!covered.empty()) row.details.push_back(covered);
    if (!kept.empty()) row.details.push_back(kept + " not written: as dst");
    bool readsAlpha = readsDestinationAlpha(blend.colourSource) || readsDestinationAlpha(blend.colourDestination) ||
                      readsDestinationAlpha(blend.alphaSource) || readsDestinationAlpha(blend.alphaDestination);
    if (alphaBits == 0 && readsAlpha)
        row.details.push_back("destination alpha reads as 1 in this window (no alpha bits)");
    std::string alphaBy = blend.alphaEquation != blend.colourEquation || !blend.alphaLinked
                              ? std::string(" (alpha by ") + blendEquationName(blend.alphaEquation) + " of " +
                                    blendFactorName(blend.alphaSource) + ", " + blendFactorName(blend.alphaDestination) +
                                    ")"
                              : std::string();
    row.copied = row.name + ": " + formula(layer, fs, fd) + second + alphaBy +
                 (covered.empty() ? "" : " (" + covered + ")") + (kept.empty() ? "" : " (" + kept + " not written)") +
                 " = " + bytes(cpu) + " (GPU " +
                 bytes(layer.result) + "); " + calls + texels;
    return row;
}

}  // namespace

std::vector<ReadoutRow> describePixel(const PixelStages& stages) {
    if (stages.weighted) return describeWeightedPixel(stages);
    shownIn = stages.format;
    shownSamples = stages.samples;
    // A row for each layer, in the order drawn: the first two always, the
    // others where they reach the pixel.
    std::vector<ReadoutRow> rows = {colourRow("background", stages.background)};
    for (int drawn = 0; drawn < stages.layerCount; ++drawn) {
        const LayerStage& layer = stages.layers[stages.drawOrder[drawn]];
        bool reaches = layer.state == LayerAtPixel::Blended || layer.state == LayerAtPixel::DepthRejected;
        if (layer.layer >= minLayerCount && !reaches) continue;
        ReadoutRow row = layerRow(layerName(layer.layer), layer, stages.alphaBits);
        if (stages.sorted) {
            std::string place = sortedPlace(layer, drawn, stages.layerCount);
            row.details.push_back(place);
            // On the layer's own line, before the texels' line under it.
            std::size_t end = row.copied.find('\n');
            row.copied.insert(end == std::string::npos ? row.copied.size() : end, "; " + place);
        }
        rows.push_back(row);
    }
    rows.push_back(colourRow("screen", stages.screen));
    // In a render target every value is what it stores, and the screen row
    // its stored value before the window clamps it.
    if (stages.format->internalFormat != 0) {
        ReadoutRow target;
        target.name = "target";
        target.summary = stages.format->label;
        target.copied = std::string("target: ") + stages.format->label;
        rows.insert(rows.begin(), target);
    }
    shownIn = &TargetFormats[0];
    return rows;
}

std::string copiedText(const std::vector<ReadoutRow>& rows) {
    std::string text;
    for (const ReadoutRow& row : rows) text += row.copied + "\n";
    return text;
}
