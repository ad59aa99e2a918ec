// The Vulkan text compiled against Debian's Vulkan headers: every blend case,
// both layers in one function, as C and again as C++20, whose designated
// initialisers must keep the fields' order and whose enums do not mix.
#include "snippet_compiler.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::string vulkanSource() {
    return "#include <vulkan/vulkan.h>\n" + everyCase(CodeTarget::Vulkan, [](int i, const std::string& text) {
               return "void blendCase" + std::to_string(i) + "(void) {\n" + text + "}\n";
           });
}

class CodeTextVulkan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runTool("test -f /usr/include/vulkan/vulkan.h").status, 0)
            << "no Vulkan headers: install Debian's libvulkan-dev";
    }
    ToolRun check(const std::string& compiler, const std::string& standard, const std::string& source) {
        std::string path = folder.file(compiler == "cc" ? "blend.c" : "blend.cpp");
        writeFile(path, source);
        return runTool(compiler + " -std=" + standard + " -fsyntax-only -Wall -Wextra -Werror -Wno-unused-variable " +
                       "-Wno-unused-but-set-variable " + path);
    }
    TempFolder folder;
};

TEST_F(CodeTextVulkan, EveryCaseCompilesAsCAndAsCpp) {
    std::string source = vulkanSource();
    ToolRun c = check("cc", "c99", source);
    EXPECT_EQ(c.status, 0) << c.output;
    ToolRun cpp = check("c++", "c++20", source);
    EXPECT_EQ(cpp.status, 0) << cpp.output;
}

// The checks would catch a wrong name, and an operation given for a factor.
TEST_F(CodeTextVulkan, TheCheckRefusesAMisspeltFactorAndAnOperationInAFactorField) {
    std::string source = vulkanSource();
    std::string misspelt = source;
    size_t at = misspelt.find("VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA");
    ASSERT_NE(at, std::string::npos);
    misspelt.replace(at, 35, "VK_BLEND_FACTOR_ONE_MINUS_DEST_ALPHA");
    EXPECT_NE(check("cc", "c99", misspelt).status, 0);

    std::string mixed = source;
    at = mixed.find(".srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA");
    ASSERT_NE(at, std::string::npos);
    mixed.replace(at, 48, ".srcColorBlendFactor = VK_BLEND_OP_ADD");
    EXPECT_NE(check("c++", "c++20", mixed).status, 0);
}

}  // namespace
