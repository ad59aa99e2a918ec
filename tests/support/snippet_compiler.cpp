#include "snippet_compiler.h"

#include "blend_cases.h"
#include "copy_as.h"

#include <fstream>

std::string everyCase(CodeTarget target, const std::function<std::string(int, const std::string&)>& wrap) {
    std::string all;
    const std::vector<BlendCase>& cases = blendCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        // The other layer plain, so two blocks side by side must not clash.
        std::string text = layersCodeText(target, LayerBlend{}, cases[i].blend);
        all += "// case " + std::to_string(i) + ": " + cases[i].name + "\n" + wrap(int(i), text);
    }
    // Each render target format beside a layer with a constant factor.
    for (int row = 1; row < targetFormatCount; ++row) {
        int i = int(cases.size()) + row - 1;
        std::string text = layersCodeText(target, LayerBlend{}, cases.back().blend, &TargetFormats[row]);
        all += std::string("// case ") + std::to_string(i) + ": render target " + TargetFormats[row].label + "\n" +
               wrap(i, text);
    }
    // Three layers, two of them with depth state of their own.
    int i = int(cases.size()) + targetFormatCount - 1;
    all += "// case " + std::to_string(i) + ": three layers with their depth state\n" +
           wrap(i, layersCodeText(target, layeredCase(), &TargetFormats[1]));
    // Two layers sampled off the defaults: a mipmap filter with anisotropy
    // and edge bleed, and nearest magnification clamped.
    std::vector<LayerCode> sampled = {{"back", LayerBlend{}}, {"front", cases[1].blend}};
    sampled[0].sampling = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, 1.0f, false};
    sampled[1].sampling = {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_MIRRORED_REPEAT, 8.0f, true};
    all += "// case " + std::to_string(i + 1) + ": two layers with their sampling\n" +
           wrap(i + 1, layersCodeText(target, sampled));
    // A layer drawn with alpha to coverage, over one without.
    std::vector<LayerCode> covering = {{"back", LayerBlend{}}, {"front", cases[1].blend}};
    covering[1].alphaToCoverage = true;
    all += "// case " + std::to_string(i + 2) + ": a layer with alpha to coverage\n" +
           wrap(i + 2, layersCodeText(target, covering));
    return all;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
