// The readout of a pixel weighted blended OIT drew: the CPU's working of the
// paper's sums beside what the GPU's two targets hold after each layer.
#include "readout.h"

#include "weighted_arithmetic.h"

#include <algorithm>
#include <cstdio>

namespace {

// At four significant digits a number takes about ten characters, so four of them fit well within
// the buffer.
std::string floats(const Rgba& c, bool alpha = true) {
    char text[96];
    if (alpha)
        std::snprintf(text, sizeof text, "%.4g %.4g %.4g %.4g", double(c.r), double(c.g), double(c.b), double(c.a));
    else
        std::snprintf(text, sizeof text, "%.4g %.4g %.4g", double(c.r), double(c.g), double(c.b));
    return text;
}

std::string number(float value, const char* format = "%.4g") {
    char text[32];
    std::snprintf(text, sizeof text, format, double(value));
    return text;
}

// The copied text is built from the row's own name and summary, so what is pasted agrees with what
// is shown.
ReadoutRow colourRow(const char* name, const TargetFormat& format, const Rgba& colour) {
    ReadoutRow row;
    row.name = name;
    row.hasColour = true;
    row.colour = colour;
    row.summary = storedText(format, colour);
    row.copied = row.name + ": " + row.summary;
    return row;
}

// A format that matches no entry gets the first entry's label, so the result is never null.
const char* accumulationLabel(GLenum format) {
    for (const OitAccumulationEntry& entry : OitAccumulations)
        if (entry.internalFormat == format) return entry.label;
    return OitAccumulations[0].label;
}

ReadoutRow modeRow(const PixelStages& stages) {
    ReadoutRow row;
    row.name = "transparency";
    row.summary = "weighted blended OIT";
    // The same number picks the case in weightedWeight and the row here, so the table and that
    // switch must keep the same order.
    const OitWeightEntry& weight = OitWeights[stages.weightFunction];
    row.details = {std::string(weight.label) + ": " + weight.formula,
                   std::string("accumulation ") + accumulationLabel(stages.accumulationFormat) +
                       " (GL_ONE, GL_ONE), revealage GL_R16F (GL_ZERO, GL_ONE_MINUS_SRC_COLOR)"};
    if (stages.texturePremultiplied) row.details.push_back("textures taken as premultiplied");
    // Relies on the order of details above: the weight first, the two targets' formats and blend
    // factors second.
    row.copied = "transparency: weighted blended OIT, weight " + row.details[0] + ", " + row.details[1] +
                 (stages.texturePremultiplied ? ", textures taken as premultiplied" : "");
    return row;
}

}  // namespace

// Replays the layers through addWeighted and sets each step beside the GPU's recorded one, then
// composites the average over the background and ends with the pixel the screen holds. A
// difference can thus be traced to the first layer where the two sides part.
std::vector<ReadoutRow> describeWeightedPixel(const PixelStages& stages) {
    const TargetFormat& format = *stages.format;
    std::vector<ReadoutRow> rows;
    // A format of 0 gets no target row.
    if (format.internalFormat != 0) {
        ReadoutRow target;
        target.name = "target";
        target.summary = format.label;
        target.copied = std::string("target: ") + format.label;
        rows.push_back(target);
    }
    rows.push_back(modeRow(stages));
    rows.push_back(colourRow("background", format, stages.background));

    // In list order, which is the drawing's: no order matters to the sums but
    // for their rounding.
    WeightedTotals totals;
    // Index of the next GPU record not yet paired with a layer.
    int next = 0;
    for (int layer = 0; layer < stages.layerCount; ++layer) {
        const LayerStage& stage = stages.layers[layer];
        if (stage.state != LayerAtPixel::Blended) {
            // Layers below minLayerCount get a row that says why they add nothing; later ones that
            // are not blended are left out altogether. Either way the totals stay as they were.
            if (layer >= minLayerCount) continue;
            ReadoutRow row;
            row.name = layerName(layer);
            row.details = {stage.state == LayerAtPixel::Hidden ? "hidden" : "does not cover this pixel"};
            row.copied = row.name + ": " + row.details[0];
            rows.push_back(row);
            continue;
        }
        // Premultiplying leaves alpha as it is, so c.a serves the weight, the totals and the row
        // alike.
        Rgba c = weightedPremultiplied(stage.source, stages.texturePremultiplied);
        float weight = weightedWeight(stages.weightFunction, c.a, stage.distance, stage.windowDepth);
        totals = addWeighted(totals, c, weight, stages.accumulationFormat);
        // The index moves on only when the record belongs to this layer, which needs the records
        // in layer order. With records for layers 0 and 2, layer 1 finds the record of 2, shows
        // "-" for the GPU and leaves that record for layer 2 to take.
        const WeightedStage* gpu = next < stages.weightedCount && stages.weightedStages[next].layer == layer
                                       ? &stages.weightedStages[next++]
                                       : nullptr;
        ReadoutRow row;
        row.name = layerName(layer);
        row.hasColour = true;
        // Only the row's colour is held to 1; the summary below prints the unclamped values, which
        // a float texture may take over 1.
        row.colour = {std::min(1.0f, c.r), std::min(1.0f, c.g), std::min(1.0f, c.b), c.a};
        row.summary = "premultiplied " + floats(c, false) + ", alpha " + number(c.a);
        std::string where = "eye distance " + number(stage.distance) + ", depth " + number(stage.windowDepth, "%.6f") +
                            ", weight " + number(weight);
        std::string accumulation = "accumulation " + floats(totals.accumulation) + ", GPU " +
                                   (gpu != nullptr ? floats(gpu->accumulation) : std::string("-"));
        std::string revealage = "revealage " + number(totals.revealage) + ", GPU " +
                                (gpu != nullptr ? number(gpu->revealage) : std::string("-"));
        row.details = {where, accumulation, revealage};
        row.copied = row.name + ": " + row.summary + ", " + where + "; " + accumulation + "; " + revealage;
        rows.push_back(row);
    }

    // The composite pass over the background, as the target blends it.
    Rgba average = weightedAverage(totals);
    LayerBlend over;
    // The average's alpha is the revealage, the share of the background still seen, so the factors
    // are the reverse of usual blending. A revealage of 0.25 gives 0.75 of the average plus 0.25
    // of the background.
    over.colourSource = over.alphaSource = GL_ONE_MINUS_SRC_ALPHA;
    over.colourDestination = over.alphaDestination = GL_SRC_ALPHA;
    Rgba composited = storedLayerResult(format, over, fragmentAsBlended(format, average), stages.background);
    ReadoutRow composite;
    composite.name = "composite";
    composite.hasColour = true;
    composite.colour = composited;
    std::string formula = "accum.rgb / accum.a " + floats(average, false) + ", alpha revealage " + number(average.a) +
                          ", over dst by GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA";
    composite.summary = storedText(format, composited);
    // Both colours pass through storedText with the same format, so the CPU's and the GPU's
    // results can be compared as text.
    composite.details = {formula, "= " + storedText(format, composited) + ", GPU " + storedText(format, stages.screen)};
    composite.copied = "composite: " + formula + " = " + storedText(format, composited) + " (GPU " +
                       storedText(format, stages.screen) + ")";
    rows.push_back(composite);
    rows.push_back(colourRow("screen", format, stages.screen));
    return rows;
}
