// The Direct3D text compiled by the MinGW-w64 cross compiler against its
// d3d11_1.h (Direct3D 11.1, for the logic op) and d3d12.h: every blend case,
// both layers in one function.
#include "snippet_compiler.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The compiler is looked up by this name on the path, both before the headers are precompiled and
// again before each test.
const char* const crossCompiler = "x86_64-w64-mingw32-g++";

// Builds one translation unit for a target: its API header, then a function for each blend case.
// What the generated text uses without declaring, such as the device and the pipeline
// descriptions, comes in as parameters.
std::string direct3dSource(CodeTarget target) {
    bool eleven = target == CodeTarget::Direct3D11;
    std::string parameters = eleven ? "ID3D11Device* device, ID3D11Device1* device1, ID3D11DeviceContext* context"
                                    : "D3D12_GRAPHICS_PIPELINE_STATE_DESC& backPipelineDesc, "
                                      "D3D12_GRAPHICS_PIPELINE_STATE_DESC& frontPipelineDesc, "
                                      "D3D12_GRAPHICS_PIPELINE_STATE_DESC& layer3PipelineDesc, "
                                      "ID3D12GraphicsCommandList* commandList, ID3D12Device* device";
    return std::string(eleven ? "#include <d3d11_1.h>\n" : "#include <d3d12.h>\n") +
           everyCase(target, [&](int i, const std::string& text) {
               // A function for each case gives it a scope of its own, so the names the texts
               // declare again and again do not collide; the index keeps the function names apart.
               return "void blendCase" + std::to_string(i) + "(" + parameters + ") {\n" + text + "}\n";
           });
}

// MinGW-w64 10's d3d12.h ends D3D12_LOGIC_OP at D3D12_LOGIC_OP_NOOP; the
// other eleven as Microsoft's d3d12.h numbers them (the same as D3D11_LOGIC_OP).
const char* const d3d12Header = R"(#include <d3d12.h>
#if __MINGW64_VERSION_MAJOR <= 10
#define D3D12_LOGIC_OP_INVERT D3D12_LOGIC_OP(5)
#define D3D12_LOGIC_OP_AND D3D12_LOGIC_OP(6)
#define D3D12_LOGIC_OP_NAND D3D12_LOGIC_OP(7)
#define D3D12_LOGIC_OP_OR D3D12_LOGIC_OP(8)
#define D3D12_LOGIC_OP_NOR D3D12_LOGIC_OP(9)
#define D3D12_LOGIC_OP_XOR D3D12_LOGIC_OP(10)
#define D3D12_LOGIC_OP_EQUIV D3D12_LOGIC_OP(11)
#define D3D12_LOGIC_OP_AND_REVERSE D3D12_LOGIC_OP(12)
#define D3D12_LOGIC_OP_AND_INVERTED D3D12_LOGIC_OP(13)
#define D3D12_LOGIC_OP_OR_REVERSE D3D12_LOGIC_OP(14)
#define D3D12_LOGIC_OP_OR_INVERTED D3D12_LOGIC_OP(15)
#endif
)";

// Warnings fail a check, except for unused names: each function receives every parameter though
// its case may need few. The precompiled headers and the checks must share these flags, or GCC
// rejects the precompiled file.
const std::string flags = " -std=c++17 -Wall -Wextra -Werror -Wno-unused-variable -Wno-unused-parameter ";

// d3d11_1.h and d3d12.h take seconds to parse: each is precompiled once, both
// at the same time, and every check starts from its header.
struct Headers {
    TempFolder folder;
    ToolRun built;
    // Gives the header's own path, without .gch: GCC looks for the precompiled file beside a
    // header included by that name.
    std::string of(CodeTarget target) const {
        return folder.file(target == CodeTarget::Direct3D11 ? "d3d11_first.h" : "d3d12_first.h");
    }
};

class CodeTextDirect3D : public ::testing::TestWithParam<CodeTarget> {
protected:
    static void SetUpTestSuite() {
        // Made before the early return, since SetUp and TearDownTestSuite run even when the
        // compiler is absent.
        headers = new Headers;
        if (programOnPath(crossCompiler).empty()) return;
        std::string command;
        for (CodeTarget target : {CodeTarget::Direct3D11, CodeTarget::Direct3D12}) {
            std::string header = headers->of(target);
            writeFile(header, target == CodeTarget::Direct3D11 ? "#include <d3d11_1.h>\n" : d3d12Header);
            // The closing ampersand puts each compile in the background; the final wait holds the
            // shell until both have ended.
            command += std::string(crossCompiler) + flags + "-x c++-header " + header + " -o " + header + ".gch & ";
        }
        headers->built = runTool(command + "wait");
    }
    static void TearDownTestSuite() { delete headers; }
    void SetUp() override {
        ASSERT_FALSE(programOnPath(crossCompiler).empty())
            << "no " << crossCompiler << ": install Debian's g++-mingw-w64-x86-64 and mingw-w64-x86-64-dev";
        // A bare wait returns zero even when a compile failed, so success is judged by the .gch
        // file being there.
        ASSERT_TRUE(std::filesystem::exists(headers->of(GetParam()) + ".gch")) << headers->built.output;
    }
    // With -Werror, -Winvalid-pch makes an unusable precompiled header an error instead of a
    // silent, slow parse.
    ToolRun check(const std::string& source) {
        writeFile(folder.file("blend.cpp"), source);
        return runTool(std::string(crossCompiler) + flags + "-fsyntax-only -Winvalid-pch -include " +
                       headers->of(GetParam()) + " " + folder.file("blend.cpp"));
    }
    TempFolder folder;
    static Headers* headers;
};

Headers* CodeTextDirect3D::headers = nullptr;

TEST_P(CodeTextDirect3D, EveryCaseCompiles) {
    ToolRun run = check(direct3dSource(GetParam()));
    EXPECT_EQ(run.status, 0) << run.output;
}

// Guards the test above: a check that accepted everything would pass there and fail here.
TEST_P(CodeTextDirect3D, TheCheckRefusesAMisspeltBlend) {
    std::string source = direct3dSource(GetParam());
    std::string name = "_BLEND_INV_SRC_ALPHA";
    size_t at = source.find(name);
    ASSERT_NE(at, std::string::npos);
    // Only the first occurrence changes, for instance D3D11_BLEND_INV_SRC_ALPHA to
    // D3D11_BLEND_ONE_MINUS_SRC_ALPHA, which the header does not declare; one such error is enough
    // for a nonzero status.
    source.replace(at, name.size(), "_BLEND_ONE_MINUS_SRC_ALPHA");
    EXPECT_NE(check(source).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, CodeTextDirect3D, ::testing::Values(CodeTarget::Direct3D11, CodeTarget::Direct3D12),
                         [](const auto& info) { return info.param == CodeTarget::Direct3D11 ? "D3D11" : "D3D12"; });

}  // namespace
