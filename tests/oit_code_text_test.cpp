// Weighted blended OIT as Copy as writes it, handed to the real tools: the
// GLSL (OpenGL, WebGL 2, Vulkan) and HLSL (Direct3D, ShaderLab) shaders to
// glslangValidator, the state to the C compiler (OpenGL, Vulkan) and the
// MinGW-w64 cross compiler (Direct3D 11 and 12), the JavaScript to tsc, and
// the WGSL to Dawn (the npm webgpu package) on SwiftShader's Vulkan driver,
// for every weight, with and without premultiplied textures.
#include "copy_as.h"
#include "snippet_compiler.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// The directory that holds node_modules with tsc and webgpu. It must be writable, since the
// JavaScript test makes a temporary directory inside it.
const std::string tools = PALVANE_NPM_TOOLS;

// One list for every case. The last test writes its ordinary text from this same list, so that the
// two texts can be compared word for word.
const std::vector<LayerCode> threeLayers = {{"back", LayerBlend()}, {"front", LayerBlend()}, {"layer 3", LayerBlend()}};

// Ten cases: weight functions 0 to 4, each with straight and with premultiplied textures. The
// accumulation format changes along with the premultiplied flag, so both formats are covered
// without doubling the cases to twenty.
std::vector<WeightedCode> cases() {
    std::vector<WeightedCode> all;
    for (int function = 0; function < 5; ++function)
        for (bool premultiplied : {false, true}) {
            WeightedCode w;
            w.weightFunction = function;
            w.texturePremultiplied = premultiplied;
            w.accumulationFormat = premultiplied ? 0x8814 : 0x881A;  // GL_RGBA32F or GL_RGBA16F
            all.push_back(w);
        }
    return all;
}

std::string text(CodeTarget target, const WeightedCode& w) { return weightedCodeText(target, w, threeLayers); }

// Each piece of the text between an opening marker and the closing one.
std::vector<std::string> pieces(const std::string& text, const std::string& open, const std::string& close) {
    // The pieces come in the order of the text, without their markers, and callers rely on that
    // order. With " = `\n" and "`;" as markers, "a = `\nX`; b = `\nY`;" gives X, then Y.
    std::vector<std::string> found;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        std::size_t end = text.find(close, at);
        // An opening marker that is never closed gives no piece, so a shader cut short shows up as
        // a wrong count in the callers.
        if (end == std::string::npos) break;
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

// GoogleTest builds a new fixture for each test, so each has a folder of its own and fixed names
// such as compile.sh do not collide between tests.
class OitCodeText : public ::testing::Test {
protected:
    TempFolder folder;
    // Every command side by side; the files whose command failed, each with
    // what it printed.
    std::vector<std::string> failures(const std::vector<std::pair<std::string, std::string>>& commands) {
        // Each command runs in the background and leaves its output in file.log and its exit code
        // in file.status; the final wait holds the script until all have ended. Since the names
        // derive from the file, no two commands may share one. Paths go into the shell unquoted,
        // so they must hold no spaces.
        std::string script;
        for (const auto& [file, command] : commands)
            script += "{ " + command + " >" + file + ".log 2>&1; echo $? >" + file + ".status; } &\n";
        writeFile(folder.file("compile.sh"), script + "wait\n");
        runTool("sh " + folder.file("compile.sh"));
        std::vector<std::string> failed;
        for (const auto& command : commands) {
            ToolRun status = runTool("cat " + command.first + ".status " + command.first + ".log");
            // The status file is printed first, so a success starts with "0\n"; an exit code of 1
            // or 127 does not. Failures keep the order of the commands, which the broken shader's
            // check depends on.
            if (status.output.rfind("0\n", 0) != 0) failed.push_back(command.first + ": " + status.output);
        }
        return failed;
    }
};

TEST_F(OitCodeText, EveryShaderCompilesWithGlslang) {
    ASSERT_FALSE(programOnPath("glslangValidator").empty()) << "no glslangValidator: install Debian's glslang-tools";
    struct Language {
        CodeTarget target;
        const char* marker;  // what opens the shader in the text
        const char* close;
        const char* suffix;
        std::string flags;  // beyond the stage
    };
    // The markers follow the wording that introduces each shader in the copied text, so a change
    // of that wording must be made here too. With -V glslangValidator generates SPIR-V, which -o
    // /dev/null discards; -D makes it read HLSL.
    const Language languages[] = {
        {CodeTarget::OpenGL, "(GLSL):\n", "*/", "frag", ""},
        {CodeTarget::WebGL, " = `\n", "`;", "frag", ""},
        {CodeTarget::Vulkan, "(GLSL for glslangValidator -V):\n", "*/", "frag", "-V -o /dev/null"},
        {CodeTarget::Direct3D11, "):\n", "*/", "hlsl", "-D -V -o /dev/null"},
        {CodeTarget::Direct3D12, "):\n", "*/", "hlsl", "-D -V -o /dev/null"},
        {CodeTarget::ShaderLab, "):\n", "*/", "hlsl", "-D -V -o /dev/null"},
    };
    std::vector<std::pair<std::string, std::string>> commands;
    int index = 0;
    for (const WeightedCode& w : cases())
        for (const Language& language : languages) {
            std::vector<std::string> shaders = pieces(text(language.target, w), language.marker, language.close);
            // The count guards the markers: one that matched nothing, or something besides the two
            // shaders, stops the test here instead of compiling the wrong text.
            ASSERT_EQ(shaders.size(), 2u) << targetEntry(language.target).name << ": the layers' and the composite's";
            for (std::size_t s = 0; s < shaders.size(); ++s) {
                // The index runs on over cases and languages, so each shader has its own file: 10
                // cases of 6 languages with 2 shaders make shader0 to shader119.
                std::string file = folder.file("shader" + std::to_string(index++) + "." + language.suffix);
                writeFile(file, shaders[s]);
                bool hlsl = std::string(language.suffix) == "hlsl";
                // HLSL entry points have names of their own and must be given with -e; the GLSL
                // ones use main. The choice goes by position: the layers' shader is first in the
                // text, the composite's second.
                std::string entry = hlsl ? (s == 0 ? " -e oitLayerMain" : " -e oitCompositeMain") : "";
                commands.push_back({file, "glslangValidator -S frag " + language.flags + entry + " " + file});
            }
        }
    // And one broken on purpose, to show a failure is seen.
    writeFile(folder.file("broken.frag"), "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(nope); }\n");
    // It is added last so that its failure is the last one returned. It is then taken off the
    // list, and whatever remains is a real failure.
    commands.push_back({folder.file("broken.frag"), "glslangValidator -S frag " + folder.file("broken.frag")});
    std::vector<std::string> failed = failures(commands);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back().rfind(folder.file("broken.frag"), 0), 0u) << "the broken shader should fail";
    failed.pop_back();
    for (const std::string& failure : failed) ADD_FAILURE() << failure;
}

TEST_F(OitCodeText, TheStateCompilesInCAndCpp) {
    // Without GL_GLEXT_PROTOTYPES, glext.h declares no prototypes for the newer functions, and
    // calls to them would fail as implicit declarations.
    std::string gl = "#define GL_GLEXT_PROTOTYPES\n#include <GL/gl.h>\n#include <GL/glext.h>\n#include <stddef.h>\n";
    std::string vulkan = "#include <vulkan/vulkan.h>\n#include <stddef.h>\n";
    std::string d3d11 = "#include <d3d11.h>\n", d3d12 = "#include <d3d12.h>\n";
    int i = 0;
    // Each case gets a function of its own, so the names its text declares do not clash with those
    // of the other nine. The parameters stand for what the user's program must already have.
    for (const WeightedCode& w : cases()) {
        std::string n = std::to_string(i++);
        gl += "void oitCase" + n + "(GLsizei width, GLsizei height) {\n" + text(CodeTarget::OpenGL, w) + "}\n";
        vulkan += "void oitCase" + n + "(void) {\n" + text(CodeTarget::Vulkan, w) + "}\n";
        d3d11 += "void oitCase" + n + "(ID3D11Device* device, ID3D11DeviceContext* context) {\n" +
                 text(CodeTarget::Direct3D11, w) + "}\n";
        d3d12 += "void oitCase" + n +
                 "(D3D12_GRAPHICS_PIPELINE_STATE_DESC& oitPipelineDesc, D3D12_GRAPHICS_PIPELINE_STATE_DESC& "
                 "compositePipelineDesc) {\n" +
                 text(CodeTarget::Direct3D12, w) + "}\n";
    }
    writeFile(folder.file("gl.c"), gl);
    writeFile(folder.file("vulkan.c"), vulkan);
    writeFile(folder.file("d3d11.cpp"), d3d11);
    writeFile(folder.file("d3d12.cpp"), d3d12);
    // With -Wextra and -Werror a parameter the text no longer uses is an error as well, while a
    // variable it declares and leaves unused is let through.
    const std::string c = "cc -std=c11 -fsyntax-only -Wall -Wextra -Werror -Wno-unused-variable ";
    const std::string cross = "x86_64-w64-mingw32-g++ -std=c++17 -fsyntax-only -Wall -Wextra -Werror -Wno-unused-variable ";
    ASSERT_FALSE(programOnPath("x86_64-w64-mingw32-g++").empty()) << "install Debian's g++-mingw-w64-x86-64";
    // Side by side: the Direct3D headers take seconds to parse.
    for (const std::string& failure : failures({{folder.file("gl.c"), c + folder.file("gl.c")},
                                                {folder.file("vulkan.c"), c + folder.file("vulkan.c")},
                                                {folder.file("d3d11.cpp"), cross + folder.file("d3d11.cpp")},
                                                {folder.file("d3d12.cpp"), cross + folder.file("d3d12.cpp")}}))
        ADD_FAILURE() << failure;
}

TEST_F(OitCodeText, TheJavaScriptTypeChecksAndDawnCompilesTheWgsl) {
    ASSERT_TRUE(std::filesystem::exists(tools + "/node_modules/.bin/tsc") &&
                std::filesystem::exists(tools + "/node_modules/webgpu"))
        << "no npm test tools in " << tools << ": scripts/npm_tools.sh " << tools << " installs them";
    // Beside node_modules, so that 'webgpu' resolves as in a user's project.
    std::string pattern = tools + "/oit-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, not a literal.
    std::string here = mkdtemp(pattern.data());
    std::string webgl, webgpu;
    std::vector<std::string> wgsl;
    int i = 0;
    for (const WeightedCode& w : cases()) {
        std::string n = std::to_string(i++);
        // The JSDoc types are needed under --strict with --checkJs: an untyped parameter would be
        // an implicit any, which is an error.
        webgl += "/** @param {WebGL2RenderingContext} gl @param {number} width @param {number} height */\n"
                 "export function oitCase" + n + "(gl, width, height) {\n" + text(CodeTarget::WebGL, w) + "}\n";
        std::string gpuText = text(CodeTarget::WebGPU, w);
        // Returning the three names makes tsc fail if the text stops declaring any of them.
        webgpu += "/** @param {GPUDevice} device @param {GPUTextureFormat} format */\nexport function oitCase" + n +
                  "(device, format) {\n" + gpuText + "  return [oitFragment, compositeFragment, oitDepthStencil];\n}\n";
        for (const std::string& code : pieces(gpuText, " = `\n", "`;")) wgsl.push_back(code);
    }
    wgsl.push_back("@fragment fn broken() -> @location(0) vec4f { return vec4f(nope); }");
    writeFile(here + "/webgl.mjs", webgl);
    writeFile(here + "/webgpu.mjs", webgpu);
    ToolRun tsc = runTool(tools + "/node_modules/.bin/tsc --noEmit --strict --allowJs --checkJs --types \"\" "
                                  "--target es2022 --module nodenext --lib es2022,dom " +
                          here + "/webgl.mjs " + here + "/webgpu.mjs");
    EXPECT_EQ(tsc.status, 0) << tsc.output;
    std::string dawn = dawnCompileErrors(tools, wgsl);
    // Removed before the Dawn checks, and with no ASSERT since it was made, so a failed
    // expectation does not leave it behind in the tools directory.
    std::filesystem::remove_all(here);
    // Two shaders for each of the ten cases and the broken one: 21 modules, numbered from 0, so
    // the broken one is module 20. A shader that pieces missed would change the count.
    int modules = 2 * int(cases().size()) + 1;
    EXPECT_NE(dawn.find("compiled " + std::to_string(modules)), std::string::npos) << dawn;
    // Only the module broken on purpose has errors.
    std::string brokenOnly = "module " + std::to_string(modules - 1) + " line 1:";
    EXPECT_NE(dawn.find(brokenOnly), std::string::npos) << dawn;
    // The first module reported must be the broken one, so an error printed for a module before it
    // fails the test.
    EXPECT_EQ(dawn.find("module "), dawn.find(brokenOnly)) << dawn;
}

// three.js and the canvas have no state for it: they say why, then draw each
// layer as blended, as their ordinary text does.
TEST_F(OitCodeText, TargetsWithoutPerAttachmentBlendingSaySoAndBlendAsBefore) {
    for (CodeTarget target : {CodeTarget::ThreeJs, CodeTarget::Canvas}) {
        std::string written = text(target, WeightedCode());
        EXPECT_NE(written.find("Weighted blended OIT needs"), std::string::npos) << written;
        // The ordinary text must appear whole and unchanged within the weighted one.
        EXPECT_NE(written.find(layersCodeText(target, threeLayers)), std::string::npos) << written;
    }
}

}  // namespace
