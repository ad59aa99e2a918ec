// "Copy as" in the real binary: C over the scene copies both layers as OpenGL
// calls at start; in the drawer, the front layer's colour equation set to
// GL_MAX and "Copy as" Vulkan chosen for it, the clipboard holds a
// VkPipelineColorBlendAttachmentState whose fields are the front layer's
// state; C then copies both layers as Vulkan, the target chosen last.
#include "drawer_session.h"

#include <map>
#include <regex>

namespace {

class CopyAsEndToEnd : public BlendDrawerEndToEnd {};

// The designated fields of the named initialiser: ".srcColorBlendFactor = X,".
std::map<std::string, std::string> fieldsOf(const std::string& text, const std::string& variable) {
    std::map<std::string, std::string> fields;
    size_t start = text.find("VkPipelineColorBlendAttachmentState " + variable + " = {");
    if (start == std::string::npos) return fields;
    std::string body = text.substr(start, text.find("};", start) - start);
    std::regex field("\\.(\\w+) = ([A-Z_ |\\n]+[A-Z_]),");
    for (std::sregex_iterator m(body.begin(), body.end(), field), end; m != end; ++m) fields[(*m)[1]] = (*m)[2];
    return fields;
}

TEST_F(CopyAsEndToEnd, TheFrontLayerCopiedAsVulkanThenBothLayersByC) {
    move(layerX, layerY);
    pressKeys(window, "C");
    std::string openGl = clipboardWith("// front layer, OpenGL (C)");
    EXPECT_NE(openGl.find("// back layer, OpenGL (C)\nglEnable(GL_BLEND);\nglBlendFunc(GL_ONE, GL_ONE);"),
              std::string::npos) << openGl;
    EXPECT_NE(openGl.find("glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);"), std::string::npos) << openGl;

    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    ASSERT_TRUE(chooseInDrawer(drawer, "front colour equation", "item GL_MAX")) << "the equation list did not open";
    ASSERT_TRUE(chooseInDrawer(drawer, "front copy as", "item Vulkan (C)")) << "the Copy as list did not open";

    std::string vulkan = clipboardWith("VkPipelineColorBlendAttachmentState frontBlendAttachment");
    std::map<std::string, std::string> want = {
        {"blendEnable", "VK_TRUE"},
        {"srcColorBlendFactor", "VK_BLEND_FACTOR_SRC_ALPHA"},
        {"dstColorBlendFactor", "VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA"},
        {"colorBlendOp", "VK_BLEND_OP_MAX"},
        {"srcAlphaBlendFactor", "VK_BLEND_FACTOR_SRC_ALPHA"},
        {"dstAlphaBlendFactor", "VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA"},
        {"alphaBlendOp", "VK_BLEND_OP_ADD"},
        {"colorWriteMask",
         "VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |\n"
         "                      VK_COLOR_COMPONENT_A_BIT"},
    };
    EXPECT_EQ(fieldsOf(vulkan, "frontBlendAttachment"), want) << vulkan;
    EXPECT_EQ(vulkan.find("backBlendAttachment"), std::string::npos) << "one layer chosen, one copied";

    move(layerX, layerY);
    pressKeys(window, "C");
    std::string both = clipboardWith("VkPipelineColorBlendAttachmentState backBlendAttachment");
    EXPECT_EQ(fieldsOf(both, "backBlendAttachment")["srcColorBlendFactor"], "VK_BLEND_FACTOR_ONE") << both;
    EXPECT_EQ(fieldsOf(both, "backBlendAttachment")["dstColorBlendFactor"], "VK_BLEND_FACTOR_ONE") << both;
    EXPECT_EQ(fieldsOf(both, "frontBlendAttachment"), want) << both;
}

}  // namespace
