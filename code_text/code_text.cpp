/*
 * Builds the text to copy for one target from a layer's blend and depth state. Both public routes,
 * one layer or a list, end in layerText, which carries the blend state over into a Snippet, lets
 * the target's writer append its lines, and adds the depth state last. One layer takes the render
 * target's format inside its own text, while a list has it once after the last layer.
 */
#include "code_text.h"

#include "snippet_writing.h"

std::string codeIdentifier(const std::string& layerName) {
    std::string identifier;
    for (char c : layerName)
        if (c != ' ') identifier += c;
    return identifier;
}

namespace {

// "front layer, OpenGL"; "layer 3, OpenGL".
std::string heading(const std::string& layerName, CodeTarget target) {
    // rfind with position 0 can match only at the start: "layer 3" stays as it is, "front" becomes
    // "front layer".
    bool numbered = layerName.rfind("layer", 0) == 0;
    return "// " + layerName + (numbered ? "" : " layer") + ", " + targetEntry(target).label;
}

std::string layerText(CodeTarget target, const LayerCode& layer, const TargetFormat* renderTarget) {
    Snippet s{codeIdentifier(layer.name), carryOver(target, layer.blend), ""};
    s.line(heading(layer.name, target));
    switch (target) {
    case CodeTarget::OpenGL: writeOpenGl(s); break;
    case CodeTarget::WebGL: writeWebGl(s); break;
    case CodeTarget::Vulkan: writeVulkan(s); break;
    case CodeTarget::Direct3D11: writeDirect3D11(s); break;
    case CodeTarget::Direct3D12: writeDirect3D12(s); break;
    case CodeTarget::Metal: writeMetal(s); break;
    case CodeTarget::WebGPU: writeWebGpu(s); break;
    case CodeTarget::ShaderLab: writeShaderLab(s); break;
    case CodeTarget::ThreeJs: writeThreeJs(s); break;
    case CodeTarget::Canvas: writeCanvas(s, layer.blend); break;
    }
    // Depth follows the blend text because Direct3D 12's lines use the pipeline description that
    // its blend text has introduced.
    writeDepth(s, target, layer.depthWrite, layer.depthTest);
    if (renderTarget != nullptr) s.text += renderTargetText(target, *renderTarget, {layer.name});
    return s.text;
}

}  // namespace

std::string codeText(CodeTarget target, const LayerBlend& blend, const char* layerName,
                     const TargetFormat* renderTarget) {
    return layerText(target, {layerName, blend}, renderTarget);
}

std::string layersCodeText(CodeTarget target, const std::vector<LayerCode>& layers, const TargetFormat* renderTarget) {
    std::string text;
    std::vector<std::string> names;
    for (const LayerCode& layer : layers) {
        // A snippet ends in a newline, so one more leaves an empty line between layers. The null
        // format keeps it from being repeated per layer.
        text += (text.empty() ? "" : "\n") + layerText(target, layer, nullptr);
        names.push_back(layer.name);
    }
    // The window (format 0) has no format text, so it is skipped here with its separating newline.
    if (renderTarget != nullptr && renderTarget->internalFormat != 0)
        text += "\n" + renderTargetText(target, *renderTarget, names);
    return text;
}

std::string layersCodeText(CodeTarget target, const LayerBlend& back, const LayerBlend& front,
                           const TargetFormat* renderTarget) {
    return layersCodeText(target, {{"back", back}, {"front", front}}, renderTarget);
}
