/*
 * Turns a scene into the text of a runnable example through the chosen target's backend, and
 * writes that text to disk. The line helpers give one layer's code or sampler text with an indent
 * before each line, for backends that embed it in a larger program. A write goes in order through
 * target name, scene, text and file, and the first step that fails ends it with false.
 */
#include "examples.h"

#include "api_backend.h"
#include "copy_as.h"
#include "replace_file.h"

#include <sstream>

std::string exampleText(ExampleTarget target, const ExampleScene& scene) {
    // The example writer is called without a null check, so each entry's backend must have one.
    for (const ExampleTargetEntry& entry : ExampleTargets)
        if (entry.target == target) return apiBackend(entry.code).example(scene);
    return "";
}

std::string copiedLines(CodeTarget target, const ExampleLayer& layer, const std::string& indent) {
    std::istringstream lines(layersCodeText(target, {layer.code}));
    std::string line, text;
    while (std::getline(lines, line)) text += indent + line + "\n";
    return text;
}

std::string samplingLines(CodeTarget target, const ExampleLayer& layer, const std::string& indent) {
    const ApiBackend& api = apiBackend(target);
    if (layer.code.sampling.isDefault() || api.sampling == nullptr) return "";
    Snippet s;
    s.layer = codeIdentifier(layer.code.name);
    api.sampling(s, layer.code.sampling);
    std::istringstream lines(s.text);
    std::string line, text;
    while (std::getline(lines, line)) text += indent + line + "\n";
    return text;
}

std::string exampleTargetNames() {
    std::string names;
    // Three names a, b and c give "a, b or c".
    for (int i = 0; i < exampleTargetCount; ++i)
        names += std::string(i == 0 ? "" : i + 1 == exampleTargetCount ? " or " : ", ") + ExampleTargets[i].name;
    return names;
}

bool writeExampleFile(const std::string& target, const Setup& setup, const std::string& path, std::string* problem) {
    const ExampleTargetEntry* entry = exampleTargetNamed(target);
    if (entry == nullptr) {
        *problem = "no example target " + target + ": " + exampleTargetNames();
        return false;
    }
    ExampleScene scene;
    if (!exampleSceneOf(setup, &scene, problem)) return false;
    std::string text = exampleText(entry->target, scene);
    std::string reason;
    if (!replaceFile(path, reinterpret_cast<const unsigned char*>(text.data()), text.size(), &reason)) {
        *problem = path + ": " + reason;
        return false;
    }
    return true;
}
