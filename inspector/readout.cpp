/*
 * Turns a pixel's stages into the rows the readout shows and the text the clipboard gets.
 * describePixel builds the rows from the background through the two layers to the screen; for a
 * blended layer, layerRow redoes the sum on the CPU from the colours read back and sets it beside
 * the GPU's result. copiedText then joins the rows' one-line forms.
 */
#include "readout.h"

#include <cstdio>

const char* const inspectorHint = "i: hide/show   c: copy";

namespace {

std::string bytes(const Rgba& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%d %d %d %d", toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    return text;
}

std::string values(const Rgba& c) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", c.r, c.g, c.b, c.a);
    return text;
}

std::string call(const LayerStage& layer) {
    return std::string("glBlendFunc(") + layer.sourceName + ", " + layer.destinationName + ");";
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

ReadoutRow layerRow(const char* name, const LayerStage& layer, int alphaBits) {
    ReadoutRow row;
    row.name = name;
    row.details.push_back(call(layer));
    const char* instead = layer.state == LayerAtPixel::Hidden          ? "hidden"
                          : layer.state == LayerAtPixel::NotCovering   ? "does not cover this pixel"
                          : layer.state == LayerAtPixel::DepthRejected ? "behind the other layer: the depth test rejects it"
                                                                       : nullptr;
    // A layer that blended nothing stops here, before a swatch colour is set, since it has no sum
    // to show. Its call is still given, so its settings can be read.
    if (instead != nullptr) {
        row.details.push_back(instead);
        row.copied = row.name + ": " + instead + "; " + call(layer);
        return row;
    }
    // For instance, src 255 0 0 128 over dst 0 0 255 255 with GL_SRC_ALPHA and
    // GL_ONE_MINUS_SRC_ALPHA: both factors print as 0.50 (0.502 and 0.498), and the sum comes to
    // 128 0 127 191.
    Rgba fs = blendFactorValue(layer.sourceFactor, layer.source, layer.destination);
    Rgba fd = blendFactorValue(layer.destinationFactor, layer.source, layer.destination);
    Rgba cpu = blendResult(layer.sourceFactor, layer.destinationFactor, layer.source, layer.destination);
    row.hasColour = true;
    row.colour = layer.result;
    row.details.push_back("src " + bytes(layer.source) + " x Fs " + values(fs));
    row.details.push_back("dst " + bytes(layer.destination) + " x Fd " + values(fd));
    row.details.push_back("= " + bytes(cpu) + " clamped, GPU " + bytes(layer.result));
    // Without alpha bits OpenGL takes destination alpha as 1, so GL_ONE_MINUS_DST_ALPHA is worth 0
    // whatever was drawn. The note appears only where a factor depends on it.
    if (alphaBits == 0 &&
        (readsDestinationAlpha(layer.sourceFactor) || readsDestinationAlpha(layer.destinationFactor)))
        row.details.push_back("destination alpha reads as 1 in this window (no alpha bits)");
    row.copied = row.name + ": src " + bytes(layer.source) + " x " + layer.sourceName + " (" + values(fs) +
                 ") + dst " + bytes(layer.destination) + " x " + layer.destinationName + " (" + values(fd) +
                 ") = " + bytes(cpu) + " (GPU " + bytes(layer.result) + "); " + call(layer);
    return row;
}

}  // namespace

std::vector<ReadoutRow> describePixel(const PixelStages& stages) {
    return {colourRow("background", stages.background), layerRow("back", stages.back, stages.alphaBits),
            layerRow("front", stages.front, stages.alphaBits), colourRow("screen", stages.screen)};
}

// Each row ends in a newline, the last one too; no rows give an empty string.
std::string copiedText(const std::vector<ReadoutRow>& rows) {
    std::string text;
    for (const ReadoutRow& row : rows) text += row.copied + "\n";
    return text;
}
