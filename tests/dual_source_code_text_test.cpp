// A layer whose factors read SRC1 is copied with a fragment shader that
// gives its second colour; each shading language glslang reads is handed to
// glslangValidator: GLSL 3.30 (OpenGL), GLSL 4.50 for SPIR-V (Vulkan), ESSL
// 3.00 with GL_EXT_blend_func_extended (WebGL 2) and HLSL (Direct3D 11 and
// 12), each with its second output at index 1 or SV_Target1. The WGSL of
// Copy as and of the WebGPU example goes to Dawn, on Mesa's OpenGL.
#include "copy_as.h"
#include "examples.h"
#include "snippet_compiler.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The text between the opening marker and the closing one.
std::string piece(const std::string& text, const std::string& open, const std::string& close) {
    std::size_t at = text.find(open);
    if (at == std::string::npos) return "";
    at += open.size();
    std::size_t end = text.find(close, at);
    return end == std::string::npos ? "" : text.substr(at, end - at);
}

LayerBlend subpixelBlend() {
    LayerBlend subpixel;
    subpixel.colourSource = subpixel.alphaSource = GL_SRC1_COLOR;
    subpixel.colourDestination = subpixel.alphaDestination = GL_ONE_MINUS_SRC1_COLOR;
    return subpixel;
}

TEST(DualSourceCodeText, EachShaderGivingTheSecondColourCompilesWithGlslang) {
    ASSERT_FALSE(programOnPath("glslangValidator").empty()) << "no glslangValidator: install Debian's glslang-tools";
    const LayerBlend subpixel = subpixelBlend();
    const struct {
        CodeTarget target;
        const char* open;
        const char* close;
        const char* file;
        const char* flags;
        const char* second;  // how the shader names its second output
    } languages[] = {
        {CodeTarget::OpenGL, "(GLSL):\n", "*/", "gl.frag", "", "index = 1"},
        {CodeTarget::Vulkan, "(GLSL for glslangValidator -V):\n", "*/", "vulkan.frag", "-V -o /dev/null", "index = 1"},
        {CodeTarget::WebGL, "dualSourceFragmentShader = `", "`;", "webgl.frag", "", "index = 1"},
        {CodeTarget::Direct3D11, "(HLSL, entry main):\n", "*/", "d3d11.hlsl", "-D -V -e main -o /dev/null", "SV_Target1"},
        {CodeTarget::Direct3D12, "(HLSL, entry main):\n", "*/", "d3d12.hlsl", "-D -V -e main -o /dev/null", "SV_Target1"},
    };
    TempFolder folder;
    for (const auto& language : languages) {
        SCOPED_TRACE(targetEntry(language.target).label);
        std::string text = codeText(language.target, subpixel, "front");
        std::string shader = piece(text, language.open, language.close);
        ASSERT_FALSE(shader.empty()) << text;
        EXPECT_NE(shader.find(language.second), std::string::npos) << shader;
        std::string file = folder.file(language.file);
        writeFile(file, shader);
        ToolRun run = runTool("glslangValidator -S frag " + std::string(language.flags) + " " + file);
        EXPECT_EQ(run.status, 0) << run.output << "\n" << shader;
        // Without SRC1 factors, no shader.
        EXPECT_EQ(piece(codeText(language.target, LayerBlend{}, "front"), language.open, language.close), "");
    }
    // A shader broken on purpose fails, so that a pass means something.
    writeFile(folder.file("broken.frag"), "#version 330 core\nlayout(location = 0, index = 1) out vec4 second;\nvoid main() { second = nope; }\n");
    EXPECT_NE(runTool("glslangValidator -S frag " + folder.file("broken.frag")).status, 0);
}

// Dawn on SwiftShader has no "dual-source-blending"; its OpenGL backend on
// Mesa has, so each module is compiled there whole.
TEST(DualSourceCodeText, DawnCompilesEachWgslShaderWithDualSourceBlending) {
    const std::string tools = PALVANE_NPM_TOOLS;
    ASSERT_TRUE(std::filesystem::exists(tools + "/node_modules/webgpu"))
        << "no npm test tools in " << tools << ": scripts/npm_tools.sh " << tools << " installs them";
    ExampleScene scene;
    ExampleLayer layer;
    layer.code.name = "front";
    layer.code.blend = subpixelBlend();
    layer.width = layer.height = layer.fileWidth = layer.fileHeight = 1;
    layer.texels = layer.straightTexels = {255, 255, 255, 255};
    scene.layers.push_back(layer);
    const struct {
        const char* what;
        std::string text;
        const char* open;
    } sources[] = {
        {"Copy as", codeText(CodeTarget::WebGPU, subpixelBlend(), "front"), "dualSourceShaderCode = `"},
        {"the example", exampleText(ExampleTarget::WebGPU, scene), "dualModule = device.createShaderModule({ code: `"},
    };
    std::vector<std::string> modules;
    for (const auto& source : sources) {
        SCOPED_TRACE(source.what);
        std::string code = piece(source.text, source.open, "`");
        ASSERT_FALSE(code.empty()) << source.text;
        EXPECT_NE(code.find("enable dual_source_blending;"), std::string::npos) << code;
        EXPECT_NE(code.find("@location(0) @blend_src(1)"), std::string::npos) << code;
        modules.push_back(code);
    }
    // Broken on purpose, so that a pass means something: a second output without the extension.
    modules.push_back("struct Out { @location(0) @blend_src(0) a: vec4f, @location(0) @blend_src(1) b: vec4f, }\n"
                      "@fragment fn f() -> Out { return Out(vec4f(1), vec4f(0)); }");
    std::string dawn = dawnCompileErrors(tools, modules, DawnDevice::DualSourceOnMesa);
    EXPECT_NE(dawn.find("compiled 3"), std::string::npos) << dawn;
    EXPECT_EQ(dawn.find("module "), dawn.find("module 2 line ")) << "only the broken module fails:\n" << dawn;
}

}  // namespace
