// Unity ShaderLab: the Blend, BlendOp and ColorMask commands of the layer's
// Pass; ZWrite and ZTest; the camera's render texture format; weighted
// blended OIT's passes.
#include "api_backend.h"

namespace {

void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    s.line("// In the layer's Pass");
    s.notes();
    if (!b.writable()) {
        s.line("// No Blend command gives this state.");
    } else if (b.alphaFactorsAsColour()) {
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
    if (b.writesAll) return;
    std::string channels;
    for (int c = 0; c < 4; ++c)
        if (b.writeMask[c]) channels += "RGBA"[c];
    s.line("ColorMask " + (channels.empty() ? std::string("0") : channels));
}

void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    if (!depthWrite) s.line("ZWrite Off");
    if (!depthTest) s.line("ZTest Always");
}

void writeRenderTarget(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    text += std::string("// the camera's target: new RenderTexture(width, height, 24, ") + name + ")\n";
}

OitFormats oitFormats(bool single) {
    return {single ? "RenderTextureFormat.ARGBFloat" : "RenderTextureFormat.ARGBHalf", "RenderTextureFormat.RHalf"};
}

void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line(std::string("// The layers' pass, into two render targets: ") + f.accumulation + " cleared to 0 and " +
           f.revealage + " cleared to 1, with the opaque depth");
    s.line("Blend 0 One One");
    s.line("Blend 1 Zero OneMinusSrcColor");
    s.line("ZWrite Off");
    s.line("// The composite's pass, into the opaque scene's target:");
    s.line("Blend OneMinusSrcAlpha SrcAlpha");
    s.line("ZTest Always");
    s.line("ZWrite Off");
    s.text += commentBlock("The layers' fragment shader, for the pass's HLSLPROGRAM", "HLSL, #pragma fragment oitLayerMain",
                      weightedLayerShader(ShadingLanguage::Hlsl, w));
    s.text += commentBlock("The composite's fragment shader", "HLSL, #pragma fragment oitCompositeMain",
                      weightedCompositeShader(ShadingLanguage::Hlsl));
}

}  // namespace

const ApiBackend shaderLabApi = {CodeTarget::ShaderLab, writeBlend, writeDepth, writeRenderTarget,
                                 oitFormats,            writeWeighted, ""};
