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
    return all;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
