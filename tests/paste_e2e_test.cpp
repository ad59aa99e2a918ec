// Pasted blend code in the real binary: --paste FILE reads a Vulkan snippet
// into the front layer at start, which then blends by it, and says so.
#include "desktop_driver.h"
#include "drawer_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PasteCommandLine, AVulkanSnippetBlendsTheFrontLayerByItsState) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    const std::string snippet = "VkPipelineColorBlendAttachmentState additive = {\n"
                            "    .blendEnable = VK_TRUE,\n"
                            "    .srcColorBlendFactor = VK_BLEND_FACTOR_ONE, .dstColorBlendFactor = VK_BLEND_FACTOR_ONE,\n"
                            "    .colorBlendOp = VK_BLEND_OP_ADD,\n"
                            "    .srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE, .dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE,\n"
                            "    .alphaBlendOp = VK_BLEND_OP_ADD, .colorWriteMask = 0xf };\n"
                            "vkCmdDraw(commands, 4, 1, 0, 0);\n";
    folder.write("blend.c", std::vector<unsigned char>(snippet.begin(), snippet.end()));
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path(), {"--paste", "blend.c"});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    // The front added to the back: (200 + 40, 40 + 200, 40 + 40).
    std::vector<int> seen;
    EXPECT_TRUE(waitForPixel(
        window, layerX, layerY,
        [](const std::vector<int>& p) {
            return std::abs(p[0] - 240) <= 2 && std::abs(p[1] - 240) <= 2 && std::abs(p[2] - 80) <= 2;
        },
        10, &seen))
        << seen[0] << " " << seen[1] << " " << seen[2];
    stopProgram(program);
    std::string said = fileText(program.outputPath);
    EXPECT_NE(said.find("debug: pasted into front: Vulkan: colour GL_ONE, GL_ONE, GL_FUNC_ADD"), std::string::npos) << said;
    EXPECT_NE(said.find("debug: not read: vkCmdDraw(commands, 4, 1, 0, 0)"), std::string::npos) << said;
}

}  // namespace
