// Pasted blend code in the real binary: a Vulkan snippet, from the command
// line or from the clipboard with ctrl+v over the scene, blends the front
// layer by its state and says so over the scene; ctrl+z takes it back.
#include "desktop_driver.h"
#include "drawer_session.h"
#include "shot_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace {

const std::string vulkanSnippet =
    "VkPipelineColorBlendAttachmentState additive = {\n"
    "    .blendEnable = VK_TRUE,\n"
    "    .srcColorBlendFactor = VK_BLEND_FACTOR_ONE, .dstColorBlendFactor = VK_BLEND_FACTOR_ONE,\n"
    "    .colorBlendOp = VK_BLEND_OP_ADD,\n"
    "    .srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE, .dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE,\n"
    "    .alphaBlendOp = VK_BLEND_OP_ADD, .colorWriteMask = 0xf };\n"
    "vkCmdDraw(commands, 4, 1, 0, 0);\n";
const std::string vulkanWords = "Vulkan: colour GL_ONE, GL_ONE, GL_FUNC_ADD; alpha GL_ONE, GL_ONE, GL_FUNC_ADD";
// The line wraps before "mask" at 700 pixels; brackets reach past the font's
// box, so the text read off the shot stops before them.
const std::string vulkanWriteMask = "mask RGBA; 1 line not read: vkCmdDraw";

// The front added to the back: (200 + 40, 40 + 200, 40 + 40).
bool additive(const std::vector<int>& p) {
    return std::abs(p[0] - 240) <= 2 && std::abs(p[1] - 240) <= 2 && std::abs(p[2] - 80) <= 2;
}
// The front over the back by its alpha, as at start.
bool overByAlpha(const std::vector<int>& p) { return std::abs(p[0] - 120) <= 3 && std::abs(p[1] - 120) <= 3; }

std::string rgb(const std::vector<int>& p) {
    return p.size() < 3 ? "none" : std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

TEST(PasteCommandLine, AVulkanSnippetBlendsTheFrontLayerByItsState) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    folder.write("blend.c", std::vector<unsigned char>(vulkanSnippet.begin(), vulkanSnippet.end()));
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path(), {"--paste", "blend.c"});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    std::vector<int> seen;
    EXPECT_TRUE(waitForPixel(window, layerX, layerY, additive, 10, &seen)) << rgb(seen);
    stopProgram(program);
    std::string said = fileText(program.outputPath);
    EXPECT_NE(said.find("debug: pasted into front: " + vulkanWords), std::string::npos) << said;
    EXPECT_NE(said.find("debug: not read: vkCmdDraw(commands, 4, 1, 0, 0)"), std::string::npos) << said;
}

// A FIFO is refused, never waited on, as a folder or a missing file is.
TEST(PasteCommandLine, AFileThatIsNoRegularOneIsRefusedWithItsReason) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    const struct {
        const char* file;
        std::string reason;
    } refused[] = {
        {"fifo", "palvane: fifo: it is not a regular file (a FIFO, a device or a socket)\n"},
        {".", "palvane: .: it is a folder\n"},
        {"missing.c", "palvane: missing.c: it cannot be read: No such file or directory\n"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file);
        std::string said = commandOutput("cd " + folder.path() + " && timeout 60 " + PALVANE_BINARY + " --paste " +
                                         r.file + " 2>&1 >/dev/null; echo exit $?");
        EXPECT_EQ(said, r.reason + "exit 2\n");
    }
}

// The program up on the two textures, the inspector's readout hidden.
using PasteOverTheScene = BlendDrawerEndToEnd;

TEST_F(PasteOverTheScene, AVulkanSnippetOnTheClipboardBlendsTheFrontByItNamesVulkanAndUndoes) {
    // xclip owns the clipboard from a folder of its own, where its output goes.
    TempFolder clip;
    clip.write("blend.c", std::vector<unsigned char>(vulkanSnippet.begin(), vulkanSnippet.end()));
    RunningProgram server = startProgram("/usr/bin/xclip", clip.path(),
                                         {"-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", "-i", "blend.c"});
    ASSERT_TRUE(waitFor([] {
        return commandOutput("timeout 10 xclip -o -selection clipboard -t TARGETS 2>/dev/null").find("UTF8_STRING") !=
               std::string::npos;
    }, 30)) << "xclip never held the snippet";

    move(layerX, layerY);
    pressKeys(window, "ctrl+v");
    // The words come with the frame that blends by them, for a few seconds:
    // the first shot of the new pixel shows them.
    std::vector<int> seen;
    bool named = false;
    EXPECT_TRUE(waitFor([&] {
        Screenshot shot = screenshotOf(window);
        if (shot.width != 700) return false;
        const unsigned char* p = shot.at(layerX, layerY);
        seen = {p[0], p[1], p[2]};
        if (!additive(seen)) return false;
        named = shotShowsText(shot, "Into front: " + vulkanWords) && shotShowsText(shot, vulkanWriteMask);
        return true;
    }, 20)) << rgb(seen);
    EXPECT_TRUE(named) << "no line over the scene names the layer, Vulkan, the state and what it did not read";
    EXPECT_TRUE(waitFor([&] { return !shotShowsText(screenshotOf(window), "Vulkan:"); }, 30))
        << "the line over the scene stayed";

    pressKeys(window, "ctrl+z");
    EXPECT_TRUE(waitForPixel(window, layerX, layerY, overByAlpha, 20, &seen)) << "after ctrl+z: " << rgb(seen);
    stopProgram(server);
}

}  // namespace
