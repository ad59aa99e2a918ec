/*
 * Builds one JSON object for a pixel from stages that were recorded beforehand, and returns it as
 * indented text ending in a newline. The object type keeps keys in the order they are assigned, so
 * the order of the statements is the order a reader sees. Small helpers turn colours, states and
 * blend settings into values, and pixelJson puts them together layer by layer in draw order. Which
 * keys a layer gets depends on its state, so a script must test for a key before reading it.
 */
#include "pixel_json.h"

#include "layer_blend.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// A component that is NaN or infinite has no JSON number and comes out as null.
Json colour(const Rgba& c) { return Json::array({c.r, c.g, c.b, c.a}); }

const char* stateName(LayerAtPixel state) {
    switch (state) {
    case LayerAtPixel::Blended: return "blended";
    case LayerAtPixel::Hidden: return "hidden";
    case LayerAtPixel::NotCovering: return "not covering";
    case LayerAtPixel::DepthRejected: return "depth rejected";
    }
    // Reached only by a value outside the four states; with no default case, a compiler's switch
    // warnings can point out a newly added state.
    return "";
}

Json blendJson(const LayerBlend& b) {
    Json stage;
    stage["source"] = blendFactorName(b.colourSource);
    stage["destination"] = blendFactorName(b.colourDestination);
    stage["alphaSource"] = blendFactorName(b.alphaSource);
    stage["alphaDestination"] = blendFactorName(b.alphaDestination);
    stage["colourEquation"] = blendEquationName(b.colourEquation);
    stage["alphaEquation"] = blendEquationName(b.alphaEquation);
    // 0 is no GL logic operation (GL_CLEAR is 0x1500), so it can stand for "off".
    stage["logicOp"] = b.logicOp == 0 ? "off" : logicOpName(b.logicOp);
    stage["constant"] = Json::array({b.constant[0], b.constant[1], b.constant[2], b.constant[3]});
    stage["writeMask"] = Json::array({b.writeMask[0], b.writeMask[1], b.writeMask[2], b.writeMask[3]});
    stage["premultiplied"] = b.premultipliedSource;
    return stage;
}

}  // namespace

std::string pixelJson(const PixelStages& stages, int x, int y, const std::string& copied) {
    Json out;
    out["pixel"] = {{"x", x}, {"y", y}};
    out["format"] = stages.format->label;
    out["background"] = colour(stages.background);
    out["sorted"] = stages.sorted;
    out["weighted"] = stages.weighted;
    Json layers = Json::array();
    for (int drawn = 0; drawn < stages.layerCount; ++drawn) {
        // drawOrder holds indices into layers: with an order of 1, 0 the entry layers[1] is
        // written first.
        const LayerStage& l = stages.layers[stages.drawOrder[drawn]];
        Json layer;
        layer["layer"] = l.layer;
        layer["name"] = layerName(l.layer);
        layer["state"] = stateName(l.state);
        layer["blend"] = blendJson(l.blend);
        if (l.state == LayerAtPixel::Blended || l.state == LayerAtPixel::DepthRejected) {
            layer["source"] = colour(l.source);
            layer["distance"] = l.distance;
            layer["windowDepth"] = l.windowDepth;
        }
        // Weighted drawing has no per-layer destination or result here; its running sums follow
        // after the layers instead.
        if (l.state == LayerAtPixel::Blended && !stages.weighted) {
            layer["destination"] = colour(l.destination);
            // Computed afresh from the recorded inputs, so that it can be compared with the
            // recorded result under "gpu".
            layer["cpu"] = colour(storedLayerResult(*stages.format, l.blend, l.source, l.destination, l.second));
            if (usesDualSource(l.blend)) layer["second"] = colour(l.second);
            layer["gpu"] = colour(l.result);
        }
        if (l.state == LayerAtPixel::DepthRejected) layer["hiddenBy"] = layerName(l.hiddenBy);
        if (l.sampled) {
            // Where the texture was sampled, the texels taken, and the colour
            // they make on the CPU beside the GPU's fragment.
            const TextureSample& s = l.sample;
            Json texels = Json::array();
            for (const TexelTaken& t : s.texels)
                texels.push_back({{"level", t.level}, {"x", t.x}, {"y", t.y},
                                  {"rgba", {t.rgba[0], t.rgba[1], t.rgba[2], t.rgba[3]}}, {"weight", t.weight}});
            // The second level is read only when levelCount is 2, so "levels" has one or two
            // entries.
            Json levels = Json::array({s.levels[0]});
            if (s.levelCount == 2) levels.push_back(s.levels[1]);
            layer["sample"] = {{"s", l.s}, {"t", l.t}, {"lod", l.lod}, {"magnified", s.magnified},
                               {"levels", levels}, {"levelWeight", s.levelWeight}, {"texels", texels},
                               {"cpu", colour(s.colour)}, {"gpu", colour(l.texel)},
                               {"premultipliedOnLoad", l.premultipliedOnLoad}, {"edgeBleed", l.edgeBleed}};
        }
        layers.push_back(layer);
    }
    out["layers"] = layers;
    if (stages.weighted) {
        Json sums = Json::array();
        for (int i = 0; i < stages.weightedCount; ++i) {
            const WeightedStage& w = stages.weightedStages[i];
            sums.push_back({{"after", layerName(w.layer)}, {"accumulation", colour(w.accumulation)},
                            {"revealage", w.revealage}});
        }
        out["weightedSums"] = sums;
    }
    out["screen"] = colour(stages.screen);
    out["readout"] = copied;
    // dump throws on a string that is not valid UTF-8, which the copied readout must therefore be.
    return out.dump(2) + "\n";
}
