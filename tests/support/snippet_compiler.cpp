#include "snippet_compiler.h"

#include "blend_cases.h"
#include "code_text.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

ToolRun runTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string programOnPath(const std::string& name) {
    ToolRun run = runTool("command -v " + name);
    if (run.status != 0) return "";
    while (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
    return run.output;
}

std::string everyCase(CodeTarget target, const std::function<std::string(int, const std::string&)>& wrap) {
    std::string all;
    const std::vector<BlendCase>& cases = blendCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        // The other layer plain, so two blocks side by side must not clash.
        std::string text = layersCodeText(target, LayerBlend{}, cases[i].blend);
        all += "// case " + std::to_string(i) + ": " + cases[i].name + "\n" + wrap(int(i), text);
    }
    return all;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
