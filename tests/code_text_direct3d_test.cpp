// The Direct3D text compiled by the MinGW-w64 cross compiler against its
// d3d11.h and d3d12.h: every blend case, both layers in one function.
#include "snippet_compiler.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

const char* const crossCompiler = "x86_64-w64-mingw32-g++";

std::string direct3dSource(CodeTarget target) {
    bool eleven = target == CodeTarget::Direct3D11;
    std::string parameters = eleven ? "ID3D11Device* device, ID3D11DeviceContext* context"
                                    : "D3D12_GRAPHICS_PIPELINE_STATE_DESC& backPipelineDesc, "
                                      "D3D12_GRAPHICS_PIPELINE_STATE_DESC& frontPipelineDesc, "
                                      "ID3D12GraphicsCommandList* commandList";
    return std::string(eleven ? "#include <d3d11.h>\n" : "#include <d3d12.h>\n") +
           everyCase(target, [&](int i, const std::string& text) {
               return "void blendCase" + std::to_string(i) + "(" + parameters + ") {\n" + text + "}\n";
           });
}

class CodeTextDirect3D : public ::testing::TestWithParam<CodeTarget> {
protected:
    void SetUp() override {
        ASSERT_FALSE(programOnPath(crossCompiler).empty())
            << "no " << crossCompiler << ": install Debian's g++-mingw-w64-x86-64 and mingw-w64-x86-64-dev";
    }
    ToolRun check(const std::string& source) {
        writeFile(folder.file("blend.cpp"), source);
        return runTool(std::string(crossCompiler) + " -std=c++17 -fsyntax-only -Wall -Wextra -Werror " +
                       "-Wno-unused-variable -Wno-unused-parameter " + folder.file("blend.cpp"));
    }
    TempFolder folder;
};

TEST_P(CodeTextDirect3D, EveryCaseCompiles) {
    ToolRun run = check(direct3dSource(GetParam()));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_P(CodeTextDirect3D, TheCheckRefusesAMisspeltBlend) {
    std::string source = direct3dSource(GetParam());
    std::string name = "_BLEND_INV_SRC_ALPHA";
    size_t at = source.find(name);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, name.size(), "_BLEND_ONE_MINUS_SRC_ALPHA");
    EXPECT_NE(check(source).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, CodeTextDirect3D, ::testing::Values(CodeTarget::Direct3D11, CodeTarget::Direct3D12),
                         [](const auto& info) { return info.param == CodeTarget::Direct3D11 ? "D3D11" : "D3D12"; });

}  // namespace
