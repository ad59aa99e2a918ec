/*
 * Assembles the pasteable text for a layer, a list of layers or a whole scene, leaving each API's
 * own wording to its ApiBackend. A scene's request first splits on its transparency: plain
 * blending goes layer by layer through one shared routine, weighted blended OIT through a writer
 * that falls back to that routine where the API has none. The render target's format is appended
 * last. Nothing is kept between calls; the text grows in a Snippet handed from writer to writer.
 */
#include "copy_as.h"

#include "api_backend.h"
#include "scene_code.h"
#include "scene_mode.h"
#include "target_names.h"

namespace {

// "front layer, OpenGL"; "layer 3, OpenGL".
std::string heading(const std::string& layerName, CodeTarget target) {
    // rfind from position 0 can match only at the start, so this is a prefix test.
    bool numbered = layerName.rfind("layer", 0) == 0;
    return "// " + layerName + (numbered ? "" : " layer") + ", " + targetEntry(target).label;
}

std::string layerText(CodeTarget target, const LayerCode& layer, const TargetFormat* renderTarget) {
    const ApiBackend& api = apiBackend(target);
    // The coverage flag travels in the Snippet so that a blend writer can write it itself, as
    // Direct3D's do.
    Snippet s{codeIdentifier(layer.name), carryOver(target, layer.blend), "", layer.alphaToCoverage};
    s.line(heading(layer.name, target));
    api.blend(s, layer.blend);
    if (usesDualSource(layer.blend) && api.dualSourceShader != nullptr) s.text += api.dualSourceShader;
    const char* coverage = api.alphaToCoverage;
    if (layer.alphaToCoverage && coverage != nullptr) {
        std::string text = coverage;
        // The search resumes at the inserted name, not after it, so the name must not itself
        // contain {layer}.
        for (std::size_t at = text.find("{layer}"); at != std::string::npos; at = text.find("{layer}", at))
            text.replace(at, 7, s.layer);
        s.line(text);
    }
    if (!layer.depthWrite || !layer.depthTest) api.depth(s, layer.depthWrite, layer.depthTest);
    if (!layer.sampling.isDefault()) {
        if (api.sampling != nullptr)
            api.sampling(s, layer.sampling);
        else
            s.line(samplingNote(layer.sampling));
    }
    if (renderTarget != nullptr) s.text += renderTargetText(target, *renderTarget, {layer.name});
    return s.text;
}

}  // namespace

std::string samplingNote(const LayerSampling& sampling) {
    return "// texture sampled with " + samplingWords(sampling) + ": not yet written in this API's terms";
}

std::string codeText(CodeTarget target, const LayerBlend& blend, const char* layerName,
                     const TargetFormat* renderTarget) {
    // Only name and blend are given; the layer's other fields keep LayerCode's defaults.
    return layerText(target, {layerName, blend}, renderTarget);
}

std::string layersCodeText(CodeTarget target, const std::vector<LayerCode>& layers, const TargetFormat* renderTarget) {
    std::string text;
    std::vector<std::string> names;
    for (const LayerCode& layer : layers) {
        // Passes no render target, so the format is not repeated under each layer.
        text += (text.empty() ? "" : "\n") + layerText(target, layer, nullptr);
        names.push_back(layer.name);
    }
    // The window's format is 0; testing it here avoids a stray blank line before an empty text.
    if (renderTarget != nullptr && renderTarget->internalFormat != 0)
        text += "\n" + renderTargetText(target, *renderTarget, names);
    return text;
}

std::string layersCodeText(CodeTarget target, const LayerBlend& back, const LayerBlend& front,
                           const TargetFormat* renderTarget) {
    return layersCodeText(target, {{"back", back}, {"front", front}}, renderTarget);
}

std::string renderTargetText(CodeTarget target, const TargetFormat& format, const std::vector<std::string>& layerNames) {
    const char *name = "", *note = "";
    if (!formatNamedIn(target, format.internalFormat, &name, &note)) return "";
    const ApiBackend& api = apiBackend(target);
    if (api.renderTarget == nullptr)
        return std::string("// render target: ") + format.label +
               "\n// A canvas composites into its own backing store (8 bits a channel, premultiplied, in its "
               "colorSpace): it has no choice of format.\n";
    std::string text = std::string("// render target: ") + format.label + "\n";
    if (note[0] != '\0') text += std::string("// ") + note + "\n";
    api.renderTarget(text, format, name, layerNames);
    return text;
}

std::string weightedCodeText(CodeTarget target, const WeightedCode& weighted, const std::vector<LayerCode>& layers,
                             const TargetFormat* renderTarget) {
    const ApiBackend& api = apiBackend(target);
    // noWeighted is joined to a string here, so a backend with a null weighted writer must set it.
    if (api.weighted == nullptr) return api.noWeighted + layersCodeText(target, layers, renderTarget);
    // The prefix "oit" must match names the backends spell out, such as oitPipelineDesc in the
    // Direct3D 12 text.
    Snippet s{"oit", carryOver(target, LayerBlend()), ""};
    s.line(std::string("// Weighted blended OIT, ") + targetEntry(target).name + ": the layers " +
           layerNameList(layers) +
           " in any order into an accumulation and a revealage target, then composited over the opaque scene");
    const GLenum rgba32f = 0x8814;
    api.weighted(s, api.oitFormats(weighted.accumulationFormat == rgba32f), weighted);
    // Only the composite draws into this target; the layers go to the two OIT targets.
    if (renderTarget != nullptr && renderTarget->internalFormat != 0)
        s.text += "\n" + renderTargetText(target, *renderTarget, {"composite"});
    return s.text;
}

std::string layersCodeOf(CodeTarget target, const SceneState& scene, const std::vector<LayerCode>& layers,
                         const TargetFormat* renderTarget) {
    if (sceneMode(scene).transparency != WeightedBlended) return layersCodeText(target, layers, renderTarget);
    return weightedCodeText(target, weightedCodeOf(scene), layers, renderTarget);
}
