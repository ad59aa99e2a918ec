#include "code_text.h"

#include "snippet_writing.h"

std::string codeText(CodeTarget target, const LayerBlend& blend, const char* layerName,
                     const TargetFormat* renderTarget) {
    Snippet s{layerName, carryOver(target, blend), ""};
    s.line(std::string("// ") + layerName + " layer, " + targetEntry(target).label);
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
    case CodeTarget::Canvas: writeCanvas(s, blend); break;
    }
    if (renderTarget != nullptr) s.text += renderTargetText(target, *renderTarget, layerName);
    return s.text;
}

std::string layersCodeText(CodeTarget target, const LayerBlend& back, const LayerBlend& front,
                           const TargetFormat* renderTarget) {
    std::string text = codeText(target, back, "back") + "\n" + codeText(target, front, "front");
    if (renderTarget != nullptr && renderTarget->internalFormat != 0)
        text += "\n" + renderTargetText(target, *renderTarget);
    return text;
}
