/*
 * Gathers generated code for many blend, format, depth and sampling cases into one text, and has
 * WGSL modules compiled by Dawn under Node. everyCase() leaves the wrapping to its caller and
 * gives each case a number of its own. dawnCompileErrors() writes the modules and a small script
 * into a temporary folder, runs the script and returns what it printed, so errors come back as
 * text for the caller to read.
 */
#include "snippet_compiler.h"

#include "blend_cases.h"
#include "copy_as.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

// Case numbers run on from part to part without repeating, so a wrapper can build unique function
// names from them. With 10 blend cases and 4 target formats, the blend cases take 0 to 9, format
// rows 1 to 3 take 10 to 12, the depth case 13, the sampling case 14 and the coverage case 15.
std::string everyCase(CodeTarget target, const std::function<std::string(int, const std::string&)>& wrap) {
    std::string all;
    // At least two cases are needed, as cases[1] is used further down.
    const std::vector<BlendCase>& cases = blendCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        // The other layer plain, so two blocks side by side must not clash.
        std::string text = layersCodeText(target, LayerBlend{}, cases[i].blend);
        all += "// case " + std::to_string(i) + ": " + cases[i].name + "\n" + wrap(int(i), text);
    }
    // Each render target format beside a layer with a constant factor.
    for (int row = 1; row < targetFormatCount; ++row) {
        // Row 0 is left out, hence the - 1: row 1 takes the number right after the last blend
        // case.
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
    // Binary mode keeps line ends as given, and the stream closes on return, so a tool started
    // next can read the text.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string dawnCompileErrors(const std::string& tools, const std::vector<std::string>& modules, DawnDevice on) {
    std::string json = "[\n";
    for (const std::string& code : modules) {
        std::string quoted;
        // Only newlines and double quotes are escaped for JSON, so a module must hold no
        // backslash, tab or other control character.
        for (char ch : code) quoted += ch == '\n' ? std::string("\\n") : ch == '"' ? std::string("\\\"") : std::string(1, ch);
        // The opening "[\n" is two characters, so a longer string already holds a module and needs
        // a comma first.
        json += std::string(json.size() > 2 ? ",\n" : "") + "  \"" + quoted + "\"";
    }
    json += "\n]\n";
    std::string pattern = tools + "/wgsl-XXXXXX";  // beside node_modules, so that 'webgpu' resolves
    // mkdtemp() overwrites the XXXXXX in place, so it needs a writable buffer, and `pattern` then
    // holds the real folder's path. On failure the message is returned where the compiler's output
    // would be.
    if (mkdtemp(pattern.data()) == nullptr) return "no folder in " + tools;
    const std::string here = pattern;
    writeFile(here + "/wgsl.json", json);
    // The .mjs ending makes Node read the script as an ES module, which its imports and top-level
    // awaits need. Modules are numbered from 0 in the order given. Without a fitting adapter the
    // script prints that and exits with 3, so the closing "compiled" line is absent; a caller
    // should look for that line as well as for errors.
    writeFile(here + "/compile.mjs",
              "import { create, globals } from 'webgpu';\n"
              "import { readFileSync } from 'node:fs';\n"
              "Object.assign(globalThis, globals);\n"
              + std::string(on == DawnDevice::SwiftShader
                                ? "const adapter = await create([]).requestAdapter();\n"
                                  "if (!adapter) { console.log('no adapter'); process.exit(3); }\n"
                                  "const device = await adapter.requestDevice();\n"
                                : "const adapter = await create(['backend=opengles'])\n"
                                  "  .requestAdapter({ featureLevel: 'compatibility' });\n"
                                  "if (!adapter || !adapter.features.has('dual-source-blending')) {\n"
                                  "  console.log('no adapter with dual-source-blending');\n"
                                  "  process.exit(3);\n"
                                  "}\n"
                                  "const device = await adapter.requestDevice({ requiredFeatures: ['dual-source-blending'] });\n") +
              "const sources = JSON.parse(readFileSync(process.argv[2], 'utf8'));\n"
              "for (const [i, code] of sources.entries()) {\n"
              "  const info = await device.createShaderModule({ code }).getCompilationInfo();\n"
              "  for (const m of info.messages) if (m.type === 'error') console.log(`module ${i} line ${m.lineNum}: ${m.message}`);\n"
              "}\n"
              "console.log(`compiled ${sources.length}`);\n"
              "process.exit(0);\n");
    // Mesa's EGL without a display: it needs none to compile.
    const char* driver = on == DawnDevice::SwiftShader ? "VK_ICD_FILENAMES=/usr/lib/chromium/vk_swiftshader_icd.json"
                                                       : "EGL_PLATFORM=surfaceless";
    // The variable is set for this one command. The paths are not quoted, so `tools` must contain
    // no spaces, and Node's error stream is dropped to keep driver chatter out of the result.
    ToolRun dawn = runTool(std::string(driver) +
                           " node " + here + "/compile.mjs " + here + "/wgsl.json 2>/dev/null");
    // The output is already held in `dawn`, so the folder can go.
    std::filesystem::remove_all(here);
    return dawn.output;
}
