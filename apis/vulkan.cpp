// Vulkan: the colour attachment's blend state, and the constants of the
// pipeline's colour blend state when a factor takes them; the depth-stencil
// state; the colour attachment's format; weighted blended OIT's passes; its
// records' fields as the struct reader reads them.
#include "api_backend.h"
#include "copy_as.h"
#include "pasted_assignment.h"

#include "example_writing.h"
#include "vulkan_shader_words.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

namespace {

// Writes a layer's blending, depth and sampler state as Vulkan C structs, reads sampler fields
// back from pasted text, and builds a headless C program that draws the layers. The structs are
// named after the layer, and the example pastes the same copied lines into its main and refers to
// them by those names, so the names tie the writers and the example together. Blend structs are
// not parsed here: vulkanStruct describes their fields, by name and by position, to a shared
// struct reader. The table at the end passes these functions and texts on by position.
void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    std::string attachment = s.name("BlendAttachment");
    s.notes();
    // VUID-VkPipelineColorBlendAttachmentState-constantAlphaColorBlendFactors-04454
    for (int slot : {ColourSource, ColourDestination})
        if (b.factors[slot] == GL_CONSTANT_ALPHA || b.factors[slot] == GL_ONE_MINUS_CONSTANT_ALPHA) {
            s.line("// A portability-subset device (VK_KHR_portability_subset) whose constantAlphaColorBlendFactors "
                   "is VK_FALSE takes no constant-alpha colour factor.");
            // One note serves both slots. The alpha slots are not looked at, since the restriction
            // concerns colour factors.
            break;
        }
    // The fields follow the order in which Vulkan declares them. C does not mind the order of
    // designated initialisers, but C++ rejects one that differs from the declaration, so the lines
    // fit both languages.
    s.line("VkPipelineColorBlendAttachmentState " + attachment + " = {");
    s.line("    .blendEnable = VK_TRUE,");
    s.line(std::string("    .srcColorBlendFactor = ") + f[ColourSource] + ",");
    s.line(std::string("    .dstColorBlendFactor = ") + f[ColourDestination] + ",");
    s.line(std::string("    .colorBlendOp = ") + b.colourEquation + ",");
    s.line(std::string("    .srcAlphaBlendFactor = ") + f[AlphaSource] + ",");
    s.line(std::string("    .dstAlphaBlendFactor = ") + f[AlphaDestination] + ",");
    s.line(std::string("    .alphaBlendOp = ") + b.alphaEquation + ",");
    static const char* const bits[4] = {"VK_COLOR_COMPONENT_R_BIT", "VK_COLOR_COMPONENT_G_BIT",
                                        "VK_COLOR_COMPONENT_B_BIT", "VK_COLOR_COMPONENT_A_BIT"};
    // The full mask is long enough to need two lines. A partial one is put together by maskFlags
    // from the bit names in red, green, blue, alpha order, with 0 as the text given for an empty
    // mask.
    if (b.writesAll) {
        s.line("    .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
        s.line("                      VK_COLOR_COMPONENT_A_BIT,");
    } else {
        s.line("    .colorWriteMask = " + maskFlags(b, bits, "", "0") + ",");
    }
    s.line("};");
    bool logicOp = b.logicOpName != nullptr;
    // The attachment state is enough when neither a constant nor a logic op is in play.
    // writeExample relies on this: it looks for the struct below in the copied lines and writes a
    // plain one itself when it is not there, so a change to this condition needs no change there,
    // but a change of name does.
    if (!b.usesConstant && !logicOp) return;
    if (b.usesConstant)
        s.line("// Or leave blendConstants to vkCmdSetBlendConstants, with VK_DYNAMIC_STATE_BLEND_CONSTANTS.");
    s.line("VkPipelineColorBlendStateCreateInfo " + s.name("ColorBlendState") + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    // An enabled logic op takes the place of blending in Vulkan, even though the attachment above
    // says blendEnable VK_TRUE. When it is disabled the logicOp field is ignored, and
    // VK_LOGIC_OP_COPY merely fills it with a valid value.
    s.line(std::string("    .logicOpEnable = ") + (logicOp ? "VK_TRUE" : "VK_FALSE") + ",");
    s.line(std::string("    .logicOp = ") + (logicOp ? b.logicOpName : "VK_LOGIC_OP_COPY") + ",");
    s.line("    .attachmentCount = 1,");
    // Takes the address of the struct written first, so the two must stay in this order and in one
    // scope.
    s.line("    .pAttachments = &" + attachment + ",");
    s.line("    .blendConstants = {" + constantList(b, true) + "},");
    s.line("};");
}

// Serves both a layer's own depth lines and the weighted pass, which calls it with writing off and
// testing on. Both flags are written out whichever way they stand, since a Vulkan struct has no
// defaults to fall back on as three.js's material has.
void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    auto onOff = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
    s.line("VkPipelineDepthStencilStateCreateInfo " + s.name("DepthStencilState") + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line("    .depthTestEnable = " + onOff(depthTest, "VK_TRUE", "VK_FALSE") + ",");
    s.line("    .depthWriteEnable = " + onOff(depthWrite, "VK_TRUE", "VK_FALSE") + ",");
    // Fixed, because the two flags passed in say nothing of a comparison. It has no effect when
    // depthTestEnable is VK_FALSE.
    s.line("    .depthCompareOp = VK_COMPARE_OP_LESS,");
    s.line("    .depthBoundsTestEnable = VK_FALSE,");
    s.line("    .stencilTestEnable = VK_FALSE,");
    // With the stencil test disabled these values are not used. They are the neutral ones, keep on
    // every outcome and always pass, so that enabling the test by hand changes nothing by itself.
    s.line("    .front = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0},");
    s.line("    .back = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0},");
    s.line("    .minDepthBounds = 0.0f,");
    s.line("    .maxDepthBounds = 1.0f,");
    s.line("};");
}

// The layer's sampler. A GL min filter without mipmaps is Vulkan's with
// maxLod 0.25, as Vulkan's documentation advises, so that magnification and
// minification still part at a level of detail of 0.
void writeSampling(Snippet& s, const LayerSampling& sampling) {
    // Splits GL's single min filter into the three fields Vulkan has for it: minFilter for mixing
    // within a level, mipmapMode for mixing between levels, and maxLod for whether levels are
    // used. GL_LINEAR_MIPMAP_NEAREST becomes VK_FILTER_LINEAR, VK_SAMPLER_MIPMAP_MODE_NEAREST and
    // VK_LOD_CLAMP_NONE. readSampling puts the three together again.
    MinFilterParts min = minFilterParts(sampling.minFilter);
    auto filter = [](bool linear) { return std::string(linear ? "VK_FILTER_LINEAR" : "VK_FILTER_NEAREST"); };
    std::string address = sampling.wrap == GL_CLAMP_TO_EDGE      ? "VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE"
                          : sampling.wrap == GL_MIRRORED_REPEAT ? "VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT"
                                                                : "VK_SAMPLER_ADDRESS_MODE_REPEAT";
    s.line("VkSamplerCreateInfo " + s.name("Sampler") + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line("    .magFilter = " + filter(sampling.magFilter == GL_LINEAR) + ",");
    s.line("    .minFilter = " + filter(min.linear) + ",");
    s.line(std::string("    .mipmapMode = ") +
           (min.linearBetween ? "VK_SAMPLER_MIPMAP_MODE_LINEAR" : "VK_SAMPLER_MIPMAP_MODE_NEAREST") + ",");
    // The layer has one wrap for all directions. W is written too, though a 2D texture has no
    // third coordinate, so that no address mode is left to chance.
    for (const char* axis : {"U", "V", "W"}) s.line(std::string("    .addressMode") + axis + " = " + address + ",");
    s.line("    .mipLodBias = 0.0f,");
    // An anisotropy of 1 means none, so the feature is enabled from above 1 only; Vulkan wants
    // samplerAnisotropy enabled on the device before it accepts VK_TRUE. maxAnisotropy is written
    // either way and ignored when disabled.
    s.line(std::string("    .anisotropyEnable = ") + (sampling.anisotropy > 1 ? "VK_TRUE" : "VK_FALSE") + ",");
    s.line("    .maxAnisotropy = " + cFloatText(sampling.anisotropy) + ",");
    s.line("    .compareEnable = VK_FALSE,");
    s.line("    .compareOp = VK_COMPARE_OP_ALWAYS,");
    s.line("    .minLod = 0.0f,");
    // The value 0.25 is also the limit at which readSampling decides that a pasted sampler has no
    // mipmaps, so the two must change together for written text to read back as the same filter.
    s.line(std::string("    .maxLod = ") + (min.mipmapped ? "VK_LOD_CLAMP_NONE" : "0.25f") + ",");
    s.line("    .borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK,");
    s.line("    .unnormalizedCoordinates = VK_FALSE,");
    s.line("};");
    // A sampler that reads mipmaps is no use on an image with one level, and the struct cannot say
    // so; the reader is told how to build the rest.
    if (min.mipmapped)
        s.line("/* the image made with every level, each blitted from the one above (vkCmdBlitImage, VK_FILTER_LINEAR) "
               "after the upload */");
    if (sampling.edgeBleed)
        s.line("/* before the upload: every texel of alpha 0 given the colour of its nearest texels with alpha */");
}

// Neither the format nor the list is needed here: the caller has already picked the name, which
// goes in as it stands and must be a VkFormat constant.
void writeRenderTarget(std::string& text, const TargetFormat&, const char* name, const std::vector<std::string>&) {
    text += "// the format of the render pass's colour attachment and of its image\n";
    text += std::string("const VkFormat colorAttachmentFormat = ") + name + ";\n";
}

// The choice affects the accumulation alone, which sums several layers and so gains from the range
// and precision of 32-bit floats. The revealage stays between 0 and 1 when its sources do, and
// keeps 16 bits in both cases.
OitFormats oitFormats(bool single) {
    return {single ? "VK_FORMAT_R32G32B32A32_SFLOAT" : "VK_FORMAT_R16G16B16A16_SFLOAT", "VK_FORMAT_R16_SFLOAT"};
}

// Writes one element of an array, with its closing comma, so the caller must open and close the
// array around it. Colour and alpha get the same pair of factors, which suits both uses: the
// accumulation treats its four channels alike and the revealage format has just one.
void vulkanAttachment(Snippet& s, const char* name, const char* source, const char* destination) {
    s.line(std::string("    {   // ") + name);
    s.line("        .blendEnable = VK_TRUE,");
    s.line(std::string("        .srcColorBlendFactor = ") + source + ",");
    s.line(std::string("        .dstColorBlendFactor = ") + destination + ",");
    s.line("        .colorBlendOp = VK_BLEND_OP_ADD,");
    s.line(std::string("        .srcAlphaBlendFactor = ") + source + ",");
    s.line(std::string("        .dstAlphaBlendFactor = ") + destination + ",");
    s.line("        .alphaBlendOp = VK_BLEND_OP_ADD,");
    s.line("        .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
    s.line("                          VK_COLOR_COMPONENT_A_BIT,");
    s.line("    },");
}

// The attachments text is pasted as a C expression: the name of an array for two, an address for a
// single struct. The count must match the elements behind it, since Vulkan reads that many from
// the pointer.
void vulkanBlendState(Snippet& s, const char* name, const char* attachments, int count) {
    s.line(std::string("VkPipelineColorBlendStateCreateInfo ") + name + " = {");
    s.line("    .sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO,");
    s.line("    .pNext = NULL,");
    s.line("    .flags = 0,");
    s.line("    .logicOpEnable = VK_FALSE,");
    s.line("    .logicOp = VK_LOGIC_OP_COPY,");
    s.line("    .attachmentCount = " + std::to_string(count) + ",");
    s.line(std::string("    .pAttachments = ") + attachments + ",");
    s.line("    .blendConstants = {0.0f, 0.0f, 0.0f, 0.0f},");
    s.line("};");
}

// Writes the states in the order the passes run, the layers into two targets first, then the
// composite over the opaque scene. The formats go into the first part, and w reaches just the
// layers' shader, so the composite is the same whatever the weights. Names such as oitAttachments
// are fixed, not taken from the layer, so two such texts cannot share a scope.
void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line("// The layers' render pass: two colour attachments (the accumulation cleared to 0, the revealage to 1)");
    s.line("// and the opaque pass's depth attachment, loaded; the pipeline's independent blend state for each.");
    s.line(std::string("const VkFormat oitFormats[2] = {") + f.accumulation + ", " + f.revealage + "};");
    // Each target is cleared to the value that leaves its blend unchanged: 0 for the sum in the
    // accumulation, 1 for the product in the revealage. A revealage cleared to 0 would stay 0
    // whatever is drawn.
    s.line("const VkClearColorValue oitClears[2] = {{.float32 = {0.0f, 0.0f, 0.0f, 0.0f}}, {.float32 = {1.0f, 1.0f, 1.0f, 1.0f}}};");
    s.line("const VkPipelineColorBlendAttachmentState oitAttachments[2] = {");
    vulkanAttachment(s, "accumulation", "VK_BLEND_FACTOR_ONE", "VK_BLEND_FACTOR_ONE");
    // Multiplies the stored value by 1 minus the source. From the clear value 1, two layers that
    // write 0.5 leave 1 * 0.5 * 0.5 = 0.25, in whichever order they are drawn.
    vulkanAttachment(s, "revealage", "VK_BLEND_FACTOR_ZERO", "VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR");
    s.line("};");
    s.line("// Without the independentBlend feature every attachment must take the same state.");
    vulkanBlendState(s, "oitColorBlendState", "oitAttachments", 2);
    writeDepth(s, false, true);  // tested against the opaque depth, not written
    s.line("// The composite's pipeline, into the opaque scene's colour attachment, no depth test:");
    s.line("const VkPipelineColorBlendAttachmentState oitCompositeAttachment = {");
    s.line("    .blendEnable = VK_TRUE,");
    // The usual factors the other way round: the source's alpha is the share of the background
    // that stays. A fragment of alpha 0.25 adds three quarters of its own colour to a quarter of
    // the opaque scene's.
    s.line("    .srcColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,");
    s.line("    .dstColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA,");
    s.line("    .colorBlendOp = VK_BLEND_OP_ADD,");
    s.line("    .srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,");
    s.line("    .dstAlphaBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA,");
    s.line("    .alphaBlendOp = VK_BLEND_OP_ADD,");
    s.line("    .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
    s.line("                      VK_COLOR_COMPONENT_A_BIT,");
    s.line("};");
    vulkanBlendState(s, "oitCompositeBlendState", "&oitCompositeAttachment", 1);
    // The shaders go in as comment blocks, so that the snippet remains valid C with the GLSL
    // beside it.
    s.text += commentBlock("The layers' fragment shader", "GLSL for glslangValidator -V",
                      weightedLayerShader(ShadingLanguage::GlslVulkan, w));
    s.text += commentBlock("The composite's fragment shader", "GLSL for glslangValidator -V",
                      weightedCompositeShader(ShadingLanguage::GlslVulkan));
}

}  // namespace

// What the struct reader needs of its descriptors.
const StructApi vulkanStruct = {CodeTarget::Vulkan,
     {"VK_BLEND_", "VkPipelineColorBlend", "VK_LOGIC_OP_"},
     {{"blendEnable", Slot::Enable},
      {"srcColorBlendFactor", Slot::ColourSource},
      {"dstColorBlendFactor", Slot::ColourDestination},
      {"colorBlendOp", Slot::ColourOp},
      {"srcAlphaBlendFactor", Slot::AlphaSource},
      {"dstAlphaBlendFactor", Slot::AlphaDestination},
      {"alphaBlendOp", Slot::AlphaOp},
      {"colorWriteMask", Slot::WriteMask},
      {"logicOpEnable", Slot::LogicOpEnable},
      {"logicOp", Slot::LogicOp},
      {"blendConstants", Slot::Constants}},
     {"VK_COLOR_COMPONENT_R_BIT", "VK_COLOR_COMPONENT_G_BIT", "VK_COLOR_COMPONENT_B_BIT", "VK_COLOR_COMPONENT_A_BIT"},
     {{"VkPipelineColorBlendAttachmentState", blendFieldOrder()},
      {"VkPipelineColorBlendStateCreateInfo",
       {notRead, notRead, notRead, structSlot(Slot::LogicOpEnable), structSlot(Slot::LogicOp), notRead, notRead,
        structSlot(Slot::Constants)}}},
     "VK_BLEND_FACTOR_ZERO",
     "VK_BLEND_OP_ADD",
     "VK_LOGIC_OP_CLEAR"};

// The runnable example: the Vulkan example: one C file for `cc FILE -lvulkan`, headless: no window and no surface,
// an image of the target's format rendered into on the first device with a graphics queue, copied to a buffer and
// read. Each layer's pipeline takes the colour blend attachment state (and, where its lines declare one, the colour
// blend state) of its Copy as lines.
namespace {

// The program sizes its read-back buffer and finds the centre pixel by bytesPerPixel, and prints
// that pixel by half, so both must agree with the format named: 4 bytes for 8-bit channels, 8 for
// half floats. The note is empty, not null, where there is nothing to say.
struct VulkanFormat {
    const char* name;
    int bytesPerPixel;
    bool half;
    const char* note;
};

// A format without a case of its own, GL_RGBA32F among them, is drawn as 8-bit with a note that
// says so. Adding one means more than a name here: the printing at the end of the program knows
// bytes and half floats and nothing else.
VulkanFormat vulkanFormatOf(const TargetFormat& format) {
    switch (format.internalFormat) {
    case GL_SRGB8_ALPHA8: return {"VK_FORMAT_R8G8B8A8_SRGB", 4, false, ""};
    case GL_RGBA16F: return {"VK_FORMAT_R16G16B16A16_SFLOAT", 8, true, ""};
    case 0: return {"VK_FORMAT_R8G8B8A8_UNORM", 4, false, "The scene is drawn into the window; VK_FORMAT_R8G8B8A8_UNORM stands in for it."};
    case GL_RGBA8: return {"VK_FORMAT_R8G8B8A8_UNORM", 4, false, ""};
    default:
        return {"VK_FORMAT_R8G8B8A8_UNORM", 4, false,
                "This example renders to 8-bit, sRGB or half-float images: VK_FORMAT_R8G8B8A8_UNORM stands in."};
    }
}

template <std::size_t count>
std::string words(const char* name, const uint32_t (&code)[count]) {
    // The length comes from the array's type, so it cannot disagree with the data; a plain pointer
    // would not match the template.
    std::string text = "static const uint32_t " + std::string(name) + "[] = {";
    char word[24];
    for (std::size_t i = 0; i < count; ++i) {
        // Eight words go on a row. The longest piece is a line break, four spaces, ten characters
        // of number and a comma, 16 in all, which fits the buffer of 24 with its terminator.
        std::snprintf(word, sizeof word, "%s0x%08x,", i % 8 == 0 ? "\n    " : "", code[i]);
        text += word;
    }
    return text + "\n};\n";
}

// What every example of this kind does, whatever the layers: the device, the
// target, the shaders, and the calls a layer's texture and pipeline need.
const char* const support = R"(
#define CHECK(call) do { VkResult result = (call); if (result != VK_SUCCESS) { \
    fprintf(stderr, "%s failed: %d\n", #call, (int)result); exit(1); } } while (0)

static VkPhysicalDevice gpu;
static VkDevice device;

static uint32_t memoryType(uint32_t allowed, VkMemoryPropertyFlags wanted) {
    VkPhysicalDeviceMemoryProperties memory;
    vkGetPhysicalDeviceMemoryProperties(gpu, &memory);
    for (uint32_t i = 0; i < memory.memoryTypeCount; ++i)
        if ((allowed & (1u << i)) && (memory.memoryTypes[i].propertyFlags & wanted) == wanted) return i;
    fprintf(stderr, "no memory of the kind needed\n");
    exit(1);
}

static VkDeviceMemory bound(VkMemoryRequirements needs, VkMemoryPropertyFlags wanted) {
    VkMemoryAllocateInfo allocation = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO, NULL, needs.size,
                                       memoryType(needs.memoryTypeBits, wanted)};
    VkDeviceMemory memory;
    CHECK(vkAllocateMemory(device, &allocation, NULL, &memory));
    return memory;
}

static VkBuffer hostBuffer(VkDeviceSize size, VkBufferUsageFlags usage, VkDeviceMemory* memory) {
    VkBufferCreateInfo info = {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO, NULL, 0, size, usage, VK_SHARING_MODE_EXCLUSIVE, 0, NULL};
    VkBuffer buffer;
    CHECK(vkCreateBuffer(device, &info, NULL, &buffer));
    VkMemoryRequirements needs;
    vkGetBufferMemoryRequirements(device, buffer, &needs);
    *memory = bound(needs, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    CHECK(vkBindBufferMemory(device, buffer, *memory, 0));
    return buffer;
}

static VkImage image(VkFormat format, uint32_t width, uint32_t height, uint32_t levels, VkSampleCountFlagBits samples,
                     VkImageUsageFlags usage) {
    VkImageCreateInfo info = {VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO, NULL, 0, VK_IMAGE_TYPE_2D, format, {width, height, 1},
                              levels, 1, samples, VK_IMAGE_TILING_OPTIMAL, usage, VK_SHARING_MODE_EXCLUSIVE,
                              0, NULL, VK_IMAGE_LAYOUT_UNDEFINED};
    VkImage made;
    CHECK(vkCreateImage(device, &info, NULL, &made));
    VkMemoryRequirements needs;
    vkGetImageMemoryRequirements(device, made, &needs);
    CHECK(vkBindImageMemory(device, made, bound(needs, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT), 0));
    return made;
}

static VkImageView viewOf(VkImage of, VkFormat format, uint32_t levels) {
    VkImageViewCreateInfo info = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO, NULL, 0, of, VK_IMAGE_VIEW_TYPE_2D, format,
                                  {VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY,
                                   VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY},
                                  {VK_IMAGE_ASPECT_COLOR_BIT, 0, levels, 0, 1}};
    VkImageView view;
    CHECK(vkCreateImageView(device, &info, NULL, &view));
    return view;
}

/* Levels first to first + count - 1 of an image from one layout to another. */
static void barrier(VkCommandBuffer commands, VkImage of, uint32_t first, uint32_t count, VkImageLayout from,
                    VkImageLayout to, VkAccessFlags before, VkAccessFlags after) {
    VkImageMemoryBarrier b = {VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER, NULL, before, after, from, to,
                              VK_QUEUE_FAMILY_IGNORED, VK_QUEUE_FAMILY_IGNORED, of,
                              {VK_IMAGE_ASPECT_COLOR_BIT, first, count, 0, 1}};
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, NULL,
                         0, NULL, 1, &b);
}

/* A texture's levels below the first, each blitted from the one above with
   VK_FILTER_LINEAR, as GL's glGenerateMipmap builds them; every level left
   ready for sampling. */
static void buildLevels(VkCommandBuffer commands, VkImage texture, uint32_t width, uint32_t height, uint32_t levels) {
    for (uint32_t level = 1; level < levels; ++level) {
        barrier(commands, texture, level - 1, 1, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT);
        int32_t w = (int32_t)(width >> (level - 1)), h = (int32_t)(height >> (level - 1));
        VkImageBlit blit = {{VK_IMAGE_ASPECT_COLOR_BIT, level - 1, 0, 1}, {{0, 0, 0}, {w > 1 ? w : 1, h > 1 ? h : 1, 1}},
                            {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1},
                            {{0, 0, 0}, {w > 1 ? w / 2 : 1, h > 1 ? h / 2 : 1, 1}}};
        vkCmdBlitImage(commands, texture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, texture,
                       VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &blit, VK_FILTER_LINEAR);
        barrier(commands, texture, level - 1, 1, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_SHADER_READ_BIT);
    }
    barrier(commands, texture, levels - 1, 1, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
            VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT);
}

static VkShaderModule shader(const uint32_t* code, size_t size) {
    VkShaderModuleCreateInfo info = {VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO, NULL, 0, size, code};
    VkShaderModule module;
    CHECK(vkCreateShaderModule(device, &info, NULL, &module));
    return module;
}

static float half(uint16_t h) {
    int exponent = (h >> 10) & 31, fraction = h & 1023;
    float sign = (h & 0x8000) ? -1.0f : 1.0f;
    if (exponent == 0) return sign * ldexpf((float)fraction, -24);
    if (exponent == 31) return fraction ? NAN : sign * INFINITY;
    return sign * ldexpf(1.0f + (float)fraction / 1024.0f, exponent - 15);
}
)";

// A layer's advanced blend operation needs the device's extension.
const char* const advancedDevice = R"(    const char* advancedExtension = "VK_EXT_blend_operation_advanced";
    const char* const* extensions = &advancedExtension;
    uint32_t extensionCount = 1, offered = 0;
    vkEnumerateDeviceExtensionProperties(gpu, NULL, &offered, NULL);
    VkExtensionProperties* offers = calloc(offered ? offered : 1, sizeof *offers);
    vkEnumerateDeviceExtensionProperties(gpu, NULL, &offered, offers);
    int found = 0;
    for (uint32_t i = 0; i < offered; ++i) found |= strcmp(offers[i].extensionName, advancedExtension) == 0;
    free(offers);
    if (!found) {
        fprintf(stderr, "this device has no VK_EXT_blend_operation_advanced, which a layer's blend operation needs\n");
        return 1;
    }
)";

}  // namespace

namespace {

// The second texture's levels, as the first's: all of them where its filter reads mipmaps.
int secondLevels(const ExampleLayer& layer) {
    // Depends on the first texture's min filter, because the program binds one sampler to both
    // textures. Sizes halve and round down as Vulkan's levels do: a longer side of 5 goes 5, 2, 1
    // and gives 3 levels. Without mipmaps the answer is 1.
    int levels = 1;
    for (int side = std::max(layer.secondWidth, layer.secondHeight);
         minFilterParts(layer.code.sampling.minFilter).mipmapped && side > 1; side /= 2)
        ++levels;
    return levels;
}

// Builds the C program front to back in one string: includes, shader words, helpers, arrays, then
// main. The helpers read gpu and device as globals of that program, so main must set both before
// it calls them. There is room for 8 layers: pipelines[8], sets[8], and a pool of 16 image
// descriptors at 2 a layer. A scene with more than one sample is drawn with 4, the number the
// copied multisample state names too.
std::string writeExample(const ExampleScene& scene) {
    VulkanFormat format = vulkanFormatOf(*scene.format);
    // In the target's samples where it has more than one, resolved at the pass's end.
    bool multisampled = scene.samples > 1;
    std::string side = std::to_string(exampleSide);
    std::string text = "/* Palvane example, Vulkan: the layers " + layerList(scene);
    text += std::string(" blended over the background into a ") + format.name +
            " image, each by the lines Copy as writes, on the first device with a graphics queue; no window.\n"
            "   Build and run: cc palvane-example.c -lvulkan -lm && ./a.out */\n";
    // Put in a comment of its own and left out when there is nothing to tell, so the program has
    // no blank comment at its head.
    std::string notes = notCarriedOverText(CodeTarget::Vulkan, scene, "   ");
    if (!notes.empty()) text += "/*\n" + notes + "*/\n";
    if (format.note[0] != '\0') text += std::string("/* ") + format.note + " */\n";
    text += "#include <vulkan/vulkan.h>\n#include <math.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n";
    // The shaders go in as words ready for vkCreateShaderModule, so building the example takes a C
    // compiler and no shader compiler.
    text += words("quadVertex", quadVertex) + words("texelFragment", texelFragment);
    // One layer with SRC1 factors is enough to add the second fragment shader. The flag is used
    // again in main, which then checks the device's dualSrcBlend and stops with a message instead
    // of failing when the pipeline is made.
    bool dual = false;
    for (const ExampleLayer& layer : scene.layers) dual |= usesDualSource(layer.code.blend);
    if (dual) text += words("texelDualFragment", texelDualFragment);
    text += support;
    // These arrays carry the layer's index in their names, as in layer0Texels and layer0Corners.
    // The code below builds the same names from i, so both sides must count the layers alike.
    text += cTexelArrays(scene) + cCornerArrays(scene);
    // Looking at the colour equation is enough: Vulkan wants an advanced operation to be the same
    // for colour and alpha. If any layer has one, main checks for the extension and enables it on
    // the device; otherwise it enables none.
    bool advanced = false;
    for (const ExampleLayer& layer : scene.layers) advanced |= isAdvancedEquation(layer.code.blend.colourEquation);
    const float* b = scene.background;
    // Recording begins before any texture exists, because uploads, level blits, drawing and the
    // final copy all go into one command buffer, submitted once at the end. The staging buffers
    // must therefore live until then, and the program frees none of them. The device query asks
    // for one device; where there are more it answers VK_INCOMPLETE, a positive code, which the
    // test for less than 0 lets pass.
    text += "\nint main(void) {\n"
            "    const uint32_t side = " + side + ";\n"
            "    const VkFormat format = " + format.name + ";\n"
            "    VkApplicationInfo application = {VK_STRUCTURE_TYPE_APPLICATION_INFO, NULL, \"Palvane example\", 1, NULL, 0, VK_API_VERSION_1_0};\n"
            "    VkInstanceCreateInfo instanceInfo = {VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO, NULL, 0, &application, 0, NULL, 0, NULL};\n"
            "    VkInstance instance;\n"
            "    CHECK(vkCreateInstance(&instanceInfo, NULL, &instance));\n"
            "    uint32_t count = 1;\n"
            "    if (vkEnumeratePhysicalDevices(instance, &count, &gpu) < 0 || count == 0) {\n"
            "        fprintf(stderr, \"no Vulkan device\\n\");\n"
            "        return 1;\n"
            "    }\n"
            "    VkQueueFamilyProperties families[16];\n"
            "    uint32_t familyCount = 16, family = 0;\n"
            "    vkGetPhysicalDeviceQueueFamilyProperties(gpu, &familyCount, families);\n"
            "    while (family < familyCount && !(families[family].queueFlags & VK_QUEUE_GRAPHICS_BIT)) ++family;\n"
            "    float priority = 1.0f;\n"
            "    VkDeviceQueueCreateInfo queueInfo = {VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO, NULL, 0, family, 1, &priority};\n"
            "    VkPhysicalDeviceFeatures features;  /* all the device has: a logic op needs logicOp */\n"
            "    vkGetPhysicalDeviceFeatures(gpu, &features);\n" +
            std::string(dual ? "    if (!features.dualSrcBlend) {\n"
                               "        fprintf(stderr, \"this device has no dualSrcBlend, which a layer's SRC1 factors need\\n\");\n"
                               "        return 1;\n"
                               "    }\n"
                             : "") +
            std::string(advanced ? advancedDevice : "    const char* const* extensions = NULL;\n    uint32_t extensionCount = 0;\n") +
            "    VkDeviceCreateInfo deviceInfo = {VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO, NULL, 0, 1, &queueInfo, 0, NULL, extensionCount, extensions, &features};\n"
            "    CHECK(vkCreateDevice(gpu, &deviceInfo, NULL, &device));\n"
            "    VkQueue queue;\n"
            "    vkGetDeviceQueue(device, family, 0, &queue);\n"
            "    VkCommandPoolCreateInfo poolInfo = {VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO, NULL, 0, family};\n"
            "    VkCommandPool pool;\n"
            "    CHECK(vkCreateCommandPool(device, &poolInfo, NULL, &pool));\n"
            "    VkCommandBufferAllocateInfo commandInfo = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO, NULL, pool, VK_COMMAND_BUFFER_LEVEL_PRIMARY, 1};\n"
            "    VkCommandBuffer commands;\n"
            "    CHECK(vkAllocateCommandBuffers(device, &commandInfo, &commands));\n"
            "    VkCommandBufferBeginInfo begin = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO, NULL, VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT, NULL};\n"
            "    CHECK(vkBeginCommandBuffer(commands, &begin));\n"
            "\n"
            "    /* The target, its render pass and framebuffer. */\n"
            "    VkImage target = image(format, side, side, 1, VK_SAMPLE_COUNT_1_BIT, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT);\n"
            "    VkImageView targetView = viewOf(target, format, 1);\n" +
            (multisampled
                 ? std::string(
                       "    /* Drawn in the target's 4 samples a pixel, resolved into it at the pass's end. */\n"
                       "    VkImage samples = image(format, side, side, 1, VK_SAMPLE_COUNT_4_BIT, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT);\n"
                       "    VkImageView views[2] = {viewOf(samples, format, 1), targetView};\n"
                       "    VkAttachmentDescription attachments[2] = {\n"
                       "        {0, format, VK_SAMPLE_COUNT_4_BIT, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,\n"
                       "         VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL},\n"
                       "        {0, format, VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_STORE,\n"
                       "         VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL}};\n"
                       "    VkAttachmentReference colourReference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};\n"
                       "    VkAttachmentReference resolveReference = {1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};\n"
                       "    VkSubpassDescription subpass = {0, VK_PIPELINE_BIND_POINT_GRAPHICS, 0, NULL, 1, &colourReference, &resolveReference, NULL, 0, NULL};\n"
                       "    VkRenderPassCreateInfo passInfo = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO, NULL, 0, 2, attachments, 1, &subpass, 0, NULL};\n"
                       "    VkRenderPass renderPass;\n"
                       "    CHECK(vkCreateRenderPass(device, &passInfo, NULL, &renderPass));\n"
                       "    VkFramebufferCreateInfo framebufferInfo = {VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO, NULL, 0, renderPass, 2, views, side, side, 1};\n")
                 : std::string(
                       "    VkAttachmentDescription attachment = {0, format, VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_STORE,\n"
                       "        VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL};\n"
                       "    VkAttachmentReference colourReference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};\n"
                       "    VkSubpassDescription subpass = {0, VK_PIPELINE_BIND_POINT_GRAPHICS, 0, NULL, 1, &colourReference, NULL, NULL, 0, NULL};\n"
                       "    VkRenderPassCreateInfo passInfo = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO, NULL, 0, 1, &attachment, 1, &subpass, 0, NULL};\n"
                       "    VkRenderPass renderPass;\n"
                       "    CHECK(vkCreateRenderPass(device, &passInfo, NULL, &renderPass));\n"
                       "    VkFramebufferCreateInfo framebufferInfo = {VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO, NULL, 0, renderPass, 1, &targetView, side, side, 1};\n")) +
            "    VkFramebuffer framebuffer;\n"
            "    CHECK(vkCreateFramebuffer(device, &framebufferInfo, NULL, &framebuffer));\n"
            "\n"
            "    /* What every layer's pipeline shares: the shaders, a sampled texture, the fixed stages; and\n"
            "       Palvane's sampling for a layer whose lines set none: linear, repeated, no mipmaps. */\n"
            "    VkSamplerCreateInfo samplerInfo = {VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};\n"
            "    samplerInfo.magFilter = samplerInfo.minFilter = VK_FILTER_LINEAR;\n"
            "    samplerInfo.addressModeU = samplerInfo.addressModeV = samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;\n"
            "    samplerInfo.maxLod = 0.25f;\n"
            "    VkSampler sampler;\n"
            "    CHECK(vkCreateSampler(device, &samplerInfo, NULL, &sampler));\n"
            "    /* The layer's texture, and its second (itself where it has none). */\n"
            "    VkDescriptorSetLayoutBinding bindings[2] = {{0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, NULL},\n"
            "                                                {1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, NULL}};\n"
            "    VkDescriptorSetLayoutCreateInfo setLayoutInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO, NULL, 0, 2, bindings};\n"
            "    VkDescriptorSetLayout setLayout;\n"
            "    CHECK(vkCreateDescriptorSetLayout(device, &setLayoutInfo, NULL, &setLayout));\n"
            "    /* The quad's corners; and a layer's second colour, and whether its second texture takes its place. */\n"
            "    VkPushConstantRange ranges[2] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, 16 * sizeof(float)},\n"
            "                                     {VK_SHADER_STAGE_FRAGMENT_BIT, 16 * sizeof(float), 5 * sizeof(float)}};\n"
            "    VkPipelineLayoutCreateInfo layoutInfo = {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO, NULL, 0, 1, &setLayout, 2, ranges};\n"
            "    VkPipelineLayout pipelineLayout;\n"
            "    CHECK(vkCreatePipelineLayout(device, &layoutInfo, NULL, &pipelineLayout));\n"
            "    VkDescriptorPoolSize poolSize = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 16};\n"
            "    VkDescriptorPoolCreateInfo descriptorPoolInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO, NULL, 0, 8, 1, &poolSize};\n"
            "    VkDescriptorPool descriptorPool;\n"
            "    CHECK(vkCreateDescriptorPool(device, &descriptorPoolInfo, NULL, &descriptorPool));\n"
            "    VkPipelineShaderStageCreateInfo stages[2] = {\n"
            "        {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, NULL, 0, VK_SHADER_STAGE_VERTEX_BIT, shader(quadVertex, sizeof quadVertex), \"main\", NULL},\n"
            "        {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, NULL, 0, VK_SHADER_STAGE_FRAGMENT_BIT, shader(texelFragment, sizeof texelFragment), \"main\", NULL}};\n"
            "    VkPipelineVertexInputStateCreateInfo vertexInput = {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};\n"
            "    VkPipelineInputAssemblyStateCreateInfo assembly = {VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO, NULL, 0, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_FALSE};\n"
            "    VkViewport viewport = {0, 0, (float)side, (float)side, 0, 1};\n"
            "    VkRect2D scissor = {{0, 0}, {side, side}};\n"
            "    VkPipelineViewportStateCreateInfo viewportState = {VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO, NULL, 0, 1, &viewport, 1, &scissor};\n"
            "    VkPipelineRasterizationStateCreateInfo rasterization = {VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};\n"
            "    rasterization.polygonMode = VK_POLYGON_MODE_FILL;\n"
            "    rasterization.cullMode = VK_CULL_MODE_NONE;\n"
            "    rasterization.lineWidth = 1.0f;\n"
            "    VkPipelineMultisampleStateCreateInfo multisample = {VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};\n"
            "    multisample.rasterizationSamples = " + (multisampled ? "VK_SAMPLE_COUNT_4_BIT" : "VK_SAMPLE_COUNT_1_BIT") + ";\n"
            "\n"
            "    /* Each layer: its texture uploaded, its pipeline from its own lines. */\n"
            "    VkPipeline pipelines[8];\n"
            "    VkDescriptorSet sets[8];\n";
    // Fills slot i of the program's pipelines and sets, which the drawing loop later reads by the
    // same index. The block around each layer's code lets names such as texture and staging
    // repeat; the two arrays are declared outside it because they are needed after it ends.
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        std::string n = std::to_string(i), id = codeIdentifier(layer.code.name);
        // Fetched once, then both searched and pasted, so the tests that follow judge exactly the
        // text the program will contain.
        std::string copied = copiedLines(CodeTarget::Vulkan, layer, "        ");
        // Found by searching the text, so the rule for when writeBlend declares this struct is not
        // repeated here. The spelling must match what writeBlend produces: if it did not, a second
        // struct of the same name would be written below and the C would not compile.
        bool ownState = copied.find("VkPipelineColorBlendStateCreateInfo " + id + "ColorBlendState") != std::string::npos;
        MinFilterParts min = minFilterParts(layer.code.sampling.minFilter);
        // The same kind of search for the name writeSampling gives. Without a match the layer uses
        // the program's shared sampler, linear and repeating.
        bool ownSampler = copied.find("VkSamplerCreateInfo " + id + "Sampler") != std::string::npos;
        // Counts down to a longer side of 1 when the filter reads mipmaps: 64 by 16 goes 64, 32,
        // 16, 8, 4, 2, 1 and gives 7 levels. Otherwise the image has its first level alone.
        int levels = 1;
        for (int side = std::max(layer.width, layer.height); min.mipmapped && side > 1; side /= 2) ++levels;
        text += "    {\n"
                "        const uint32_t width = " + std::to_string(layer.width) + ", height = " +
                std::to_string(layer.height) + ", levels = " + std::to_string(levels) + ";\n";
        // Stands ahead of the code that takes the addresses of its structs. They last until the
        // block closes, by which time the sampler and the pipeline have been created from them.
        text += copied;
        // The barrier moves every level to the transfer destination layout, since buildLevels
        // expects to find each one in it; the copy then fills level 0 only. TRANSFER_SRC is among
        // the usages because the blits read from the image itself. With one level buildLevels
        // makes no blit, but its last barrier is still needed to make the texture ready for
        // sampling.
        text += "        VkDeviceMemory stagingMemory;\n"
                "        VkBuffer staging = hostBuffer(sizeof layer" + n + "Texels, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &stagingMemory);\n"
                "        void* mapped;\n"
                "        CHECK(vkMapMemory(device, stagingMemory, 0, sizeof layer" + n + "Texels, 0, &mapped));\n"
                "        memcpy(mapped, layer" + n + "Texels, sizeof layer" + n + "Texels);\n"
                "        VkImage texture = image(VK_FORMAT_R8G8B8A8_UNORM, width, height, levels, VK_SAMPLE_COUNT_1_BIT,\n"
                "                                VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT);\n"
                "        barrier(commands, texture, 0, levels, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT);\n"
                "        VkBufferImageCopy region = {0, 0, 0, {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1}, {0, 0, 0}, {width, height, 1}};\n"
                "        vkCmdCopyBufferToImage(commands, staging, texture, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);\n"
                "        buildLevels(commands, texture, width, height, levels);\n";
        // Made from the copied struct as it stands, so the example samples with precisely the
        // state the lines describe.
        if (ownSampler)
            text += "        VkSampler layerSampler;\n"
                    "        CHECK(vkCreateSampler(device, &" + id + "Sampler, NULL, &layerSampler));\n";
        // A second texture matters only to a layer whose factors read a second colour, so texels
        // given for another layer are not uploaded.
        bool layerDual = usesDualSource(layer.code.blend), secondTextured = layerDual && !layer.secondTexels.empty();
        std::string samplerName = ownSampler ? "layerSampler" : "sampler";
        // The second view starts as the first one, because the descriptor set has two bindings and
        // both are written for every layer. Without this a layer with no second texture would
        // leave binding 1 with no view to write.
        text += "        VkImageView textureView = viewOf(texture, VK_FORMAT_R8G8B8A8_UNORM, levels), secondView = textureView;\n";
        // The inner block declares its own width, height and levels, which hide the first
        // texture's, so the two textures can differ in size. The view it makes is assigned to the
        // outer secondView and so outlasts the block.
        if (secondTextured)
            text += "        {  /* the second texture, sampled as the first */\n"
                    "            const uint32_t width = " + std::to_string(layer.secondWidth) + ", height = " +
                    std::to_string(layer.secondHeight) + ", levels = " + std::to_string(secondLevels(layer)) + ";\n"
                    "            VkDeviceMemory secondMemory;\n"
                    "            VkBuffer secondStaging = hostBuffer(sizeof layer" + n + "SecondTexels, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &secondMemory);\n"
                    "            void* secondMapped;\n"
                    "            CHECK(vkMapMemory(device, secondMemory, 0, sizeof layer" + n + "SecondTexels, 0, &secondMapped));\n"
                    "            memcpy(secondMapped, layer" + n + "SecondTexels, sizeof layer" + n + "SecondTexels);\n"
                    "            VkImage second = image(VK_FORMAT_R8G8B8A8_UNORM, width, height, levels, VK_SAMPLE_COUNT_1_BIT,\n"
                    "                                   VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT);\n"
                    "            barrier(commands, second, 0, levels, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT);\n"
                    "            VkBufferImageCopy secondRegion = {0, 0, 0, {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1}, {0, 0, 0}, {width, height, 1}};\n"
                    "            vkCmdCopyBufferToImage(commands, secondStaging, second, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &secondRegion);\n"
                    "            buildLevels(commands, second, width, height, levels);\n"
                    "            secondView = viewOf(second, VK_FORMAT_R8G8B8A8_UNORM, levels);\n"
                    "        }\n";
        // Both descriptors name the same sampler, so the second texture is filtered and wrapped as
        // the first. The layout given must be the one buildLevels leaves the images in. Binding 0
        // is the layer's texture, binding 1 the second.
        text += "        VkDescriptorSetAllocateInfo setInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO, NULL, descriptorPool, 1, &setLayout};\n"
                "        CHECK(vkAllocateDescriptorSets(device, &setInfo, &sets[" + n + "]));\n"
                "        VkDescriptorImageInfo textureInfos[2] = {{" + samplerName + ", textureView, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},\n"
                "                                                 {" + samplerName + ", secondView, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL}};\n"
                "        VkWriteDescriptorSet writes[2] = {\n"
                "            {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET, NULL, sets[" + n + "], 0, 0, 1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, &textureInfos[0], NULL, NULL},\n"
                "            {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET, NULL, sets[" + n + "], 1, 0, 1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, &textureInfos[1], NULL, NULL}};\n"
                "        vkUpdateDescriptorSets(device, 2, writes, 0, NULL);\n";
        // Reached by a layer without blend constants or a logic op, so zeros and a disabled op
        // lose nothing. It points at the attachment state among the copied lines, which has to be
        // in the same block, and takes the name the pipeline refers to, so what follows need not
        // know who wrote it.
        if (!ownState)
            text += "        VkPipelineColorBlendStateCreateInfo " + id +
                    "ColorBlendState = {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO, NULL, 0, VK_FALSE,\n"
                    "            VK_LOGIC_OP_COPY, 1, &" + id + "BlendAttachment, {0.0f, 0.0f, 0.0f, 0.0f}};\n";
        // Works on a copy of the stages, so that the layers after this one still get the plain
        // fragment shader. Just the module changes; the entry point and stage stay the same.
        if (layerDual)
            text += "        /* Its SRC1 factors read the second colour the dual-source shader writes. */\n"
                    "        VkPipelineShaderStageCreateInfo layerStages[2] = {stages[0], stages[1]};\n"
                    "        layerStages[1].module = shader(texelDualFragment, sizeof texelDualFragment);\n";
        // The layer's own multisample state is used only in a multisampled scene: it names 4
        // samples, and Vulkan wants a pipeline's count to equal that of the pass's attachments. No
        // depth state is passed, as the render pass has no depth attachment.
        text += std::string("        VkGraphicsPipelineCreateInfo pipelineInfo = {VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO, NULL, 0, 2, ") +
                (layerDual ? "layerStages" : "stages") + ",\n"
                "            &vertexInput, &assembly, NULL, &viewportState, &rasterization, " +
                (multisampled && copied.find(id + "MultisampleState") != std::string::npos ? "&" + id + "MultisampleState"
                                                                                             : std::string("&multisample")) +
                ", NULL, &" + id +
                "ColorBlendState,\n"
                "            NULL, pipelineLayout, renderPass, 0, VK_NULL_HANDLE, -1};\n"
                "        CHECK(vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &pipelineInfo, NULL, &pipelines[" + n + "]));\n"
                "    }\n";
    }
    // Vulkan's copy puts the top row first while GL counts from the bottom, so the row is mirrored
    // and the column is not. With a side of 8, GL's pixel (4, 4) lies in row 8 - 1 - 4 = 3 at
    // column 4.
    std::string row = std::to_string(exampleSide - 1 - exampleSide / 2), column = std::to_string(exampleSide / 2);
    // Both lists become initialisers of C arrays read with the layer's index, so they must get one
    // entry for every layer, in the order of the pipelines.
    std::string cornerNames, secondList;
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        cornerNames += (i > 0 ? ", layer" : "layer") + std::to_string(i) + "Corners";
        const float* c = layer.secondColour;
        // Each entry is the colour and then 1 or 0 for whether the second texture replaces it. The
        // condition is the one that decided on the upload, so the flag is 1 just where a second
        // texture was made.
        secondList += std::string(i > 0 ? ", " : "") + "{{" + cFloatText(c[0]) + ", " + cFloatText(c[1]) + ", " +
                      cFloatText(c[2]) + ", " + cFloatText(c[3]) + "}, " +
                      (usesDualSource(layer.code.blend) && !layer.secondTexels.empty() ? "1" : "0") + "}";
    }
    // An entry of seconds is four floats and an int, 20 bytes, which is the fragment range of 5
    // floats that follows the 64 bytes of corners. Two clear values are ready, but the resolve
    // attachment of a multisampled pass is not cleared and ignores the second. The pass leaves the
    // target in the layout the copy needs, and the wait for the queue must come before the mapping
    // is read, or the pixels might not be there yet.
    text += "\n    /* The layers, in order, over the background. */\n"
            "    VkClearValue clear = {.color = {.float32 = {" + cFloatText(b[0]) + ", " + cFloatText(b[1]) + ", " +
            cFloatText(b[2]) + ", 1.0f}}};\n"
            "    VkClearValue clears[2] = {clear, clear};\n"
            "    VkRenderPassBeginInfo passBegin = {VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO, NULL, renderPass, framebuffer, {{0, 0}, {side, side}}, " +
            (multisampled ? "2" : "1") + ", clears};\n"
            "    vkCmdBeginRenderPass(commands, &passBegin, VK_SUBPASS_CONTENTS_INLINE);\n"
            "    const float* corners[] = {" + cornerNames + "};\n"
            "    /* Each layer's second colour, and whether its second texture takes its place. */\n"
            "    const struct { float colour[4]; int textured; } seconds[] = {" + secondList + "};\n"
            "    for (int layer = 0; layer < " + std::to_string(scene.layers.size()) + "; ++layer) {\n"
            "        vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelines[layer]);\n"
            "        vkCmdPushConstants(commands, pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, 16 * sizeof(float), corners[layer]);\n"
            "        vkCmdPushConstants(commands, pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 16 * sizeof(float), sizeof seconds[layer], &seconds[layer]);\n"
            "        vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelineLayout, 0, 1, &sets[layer], 0, NULL);\n"
            "        vkCmdDraw(commands, 6, 1, 0, 0);\n"
            "    }\n"
            "    vkCmdEndRenderPass(commands);\n"
            "    const VkDeviceSize bytes = (VkDeviceSize)side * side * " + std::to_string(format.bytesPerPixel) + ";\n"
            "    VkDeviceMemory readMemory;\n"
            "    VkBuffer readBack = hostBuffer(bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &readMemory);\n"
            "    VkBufferImageCopy whole = {0, 0, 0, {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1}, {0, 0, 0}, {side, side, 1}};\n"
            "    vkCmdCopyImageToBuffer(commands, target, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readBack, 1, &whole);\n"
            "    CHECK(vkEndCommandBuffer(commands));\n"
            "    VkSubmitInfo submit = {VK_STRUCTURE_TYPE_SUBMIT_INFO, NULL, 0, NULL, NULL, 1, &commands, 0, NULL};\n"
            "    CHECK(vkQueueSubmit(queue, 1, &submit, VK_NULL_HANDLE));\n"
            "    CHECK(vkQueueWaitIdle(queue));\n"
            "    void* stored;\n"
            "    CHECK(vkMapMemory(device, readMemory, 0, bytes, 0, &stored));\n"
            "    /* The pixel GL calls (" + column + ", " + column + "), its rows counted from the bottom. */\n"
            "    size_t at = ((size_t)" + row + " * side + " + column + ") * " + std::to_string(format.bytesPerPixel) + ";\n";
    // The offset counts bytes, so it is added to a byte pointer before the cast to 16-bit words.
    // The program's own half() turns those into floats, while 8-bit channels are printed as the
    // integers stored.
    if (format.half)
        text += "    const uint16_t* c = (const uint16_t*)((const unsigned char*)stored + at);\n"
                "    printf(\"centre: %.9g %.9g %.9g %.9g\\n\", half(c[0]), half(c[1]), half(c[2]), half(c[3]));\n";
    else
        text += "    const unsigned char* c = (const unsigned char*)stored + at;\n"
                "    printf(\"centre: %d %d %d %d\\n\", c[0], c[1], c[2], c[3]);\n";
    text += "    return 0;\n}\n";
    return text;
}

}  // namespace

// The sampler record's fields, wherever the text sets them.
static bool readSampling(const std::string& text, PasteReading* out) {
    // The fields are looked up in the text as a whole, not within one struct. Those the text does
    // not assign come back empty, which the tests below take as absent.
    std::string mag = assignedValue(text, "magFilter"), min = assignedValue(text, "minFilter"),
                mip = assignedValue(text, "mipmapMode"), address = assignedValue(text, "addressModeU"),
                anisotropy = assignedValue(text, "maxAnisotropy"), enable = assignedValue(text, "anisotropyEnable"),
                maxLod = assignedValue(text, "maxLod");
    // Returning true without samplingRead means there was no sampler to read, which is no failure.
    // A maxLod or an anisotropy alone does not make one.
    if (mag.empty() && min.empty() && mip.empty() && address.empty()) return true;
    auto filter = [&](const std::string& v, bool* linear) {
        // The comma operator stores the reason and then yields false, which the callers pass on as
        // their own result.
        if (v != "VK_FILTER_NEAREST" && v != "VK_FILTER_LINEAR") return out->refusal = v + " is no filter of Vulkan", false;
        *linear = v == "VK_FILTER_LINEAR";
        return true;
    };
    LayerSampling& t = out->sampling;
    // These stand in for fields the text leaves out. With mipmapMode NEAREST alone, the min filter
    // comes out linear within a level, nearest between levels, with mipmaps.
    bool linear = true, minLinear = true, mipLinear = false;
    if (!mag.empty()) {
        // A refusal further down can come after this field has been stored, so the sampling is to
        // be relied on only when samplingRead is set, which happens at the very end.
        if (!filter(mag, &linear)) return false;
        t.magFilter = linear ? GL_LINEAR : GL_NEAREST;
    }
    // Checked here but not stored yet: GL's single value also depends on mipmapMode and maxLod,
    // which are still to be read.
    if (!min.empty() && !filter(min, &minLinear)) return false;
    if (!mip.empty()) {
        if (mip != "VK_SAMPLER_MIPMAP_MODE_NEAREST" && mip != "VK_SAMPLER_MIPMAP_MODE_LINEAR")
            return out->refusal = mip + " is no mipmap mode of Vulkan", false;
        mipLinear = mip == "VK_SAMPLER_MIPMAP_MODE_LINEAR";
    }
    // GL's filters without mipmaps are Vulkan's with maxLod 0.25 or less.
    double lod = 1000;
    // The test for empty comes first because back() on an empty string is undefined. 0.25f loses
    // its suffix, reads as 0.25 and means no mipmaps. VK_LOD_CLAMP_NONE, a missing maxLod and one
    // that is not a number all count as mipmapped.
    bool levelZero = !maxLod.empty() && maxLod != "VK_LOD_CLAMP_NONE" &&
                     pastedNumber(maxLod.back() == 'f' ? maxLod.substr(0, maxLod.size() - 1) : maxLod, &lod) && lod <= 0.25;
    // When both fields are missing, the layer keeps the min filter it had, whatever maxLod says.
    // VK_FILTER_LINEAR with a linear mipmap mode and VK_LOD_CLAMP_NONE reads as linear within and
    // between levels; with 0.25f it reads as plain linear.
    if (!min.empty() || !mip.empty())
        t.minFilter = glMinFilter(minLinear, !levelZero, mipLinear);
    if (!address.empty()) {
        // The U direction speaks for all of them, since the layer has a single wrap; V and W are
        // not compared with it. Clamping to a border has no counterpart among the three and is
        // refused.
        if (address == "VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE") t.wrap = GL_CLAMP_TO_EDGE;
        else if (address == "VK_SAMPLER_ADDRESS_MODE_REPEAT") t.wrap = GL_REPEAT;
        else if (address == "VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT") t.wrap = GL_MIRRORED_REPEAT;
        else return out->refusal = address + " is no address mode of Vulkan Palvane samples by", false;
    }
    // Vulkan ignores maxAnisotropy unless it is enabled, so the number is taken with VK_TRUE
    // alone, and VK_FALSE sets 1, which is none. When the text has no enable field, the layer
    // keeps its value.
    if (enable == "VK_TRUE" && !anisotropy.empty()) {
        double n = 0;
        std::string written = anisotropy.back() == 'f' ? anisotropy.substr(0, anisotropy.size() - 1) : anisotropy;
        // Written as a negated range so that NaN is refused as well. The refusal quotes the text
        // as pasted, with its suffix.
        if (!pastedNumber(written, &n) || !(n >= 1 && n <= 16))
            return out->refusal = anisotropy + " is no anisotropy from 1 to 16", false;
        t.anisotropy = float(n);
    } else if (enable == "VK_FALSE") {
        t.anisotropy = 1;
    }
    // Reached when no field was refused, so the flag vouches for the sampling as a whole.
    out->samplingRead = true;
    out->taken.push_back("sampling " + samplingWords(t));
    markRead(&out->unread, {"VkSamplerCreateInfo", "magFilter", "minFilter", "mipmapMode", "addressMode", "maxLod"});
    return true;
}

// A fragment shader that gives the SRC1 factors their second colour.
const char* const dualSource = R"(/* The fragment shader gives the second colour at index 1, with the device's dualSrcBlend
   enabled, for instance (GLSL for glslangValidator -V):
#version 450
layout(set = 0, binding = 0) uniform sampler2D glyph;
layout(set = 0, binding = 1) uniform sampler2D coverage;
layout(location = 0) in vec2 uv;
layout(location = 0, index = 0) out vec4 colour;
layout(location = 0, index = 1) out vec4 second;
void main() {
    colour = texture(glyph, uv);
    second = texture(coverage, uv);  // what the SRC1 factors read
}
*/
)";

// Filled by position, so the order must follow ApiBackend's. The nullptr stands where three.js's
// table has its paste reader; Vulkan gives the description in vulkanStruct instead, since its
// blending is pasted as structs. In the multisample text, {layer} has to become the layer's
// identifier: writeExample searches the copied lines for that identifier followed by
// MultisampleState, and otherwise falls back to the shared state without alpha to coverage.
const ApiBackend vulkanApi = {CodeTarget::Vulkan, writeBlend,    writeDepth, writeRenderTarget,
                              oitFormats,         writeWeighted, "",         nullptr,          &vulkanStruct,
                              writeExample,       writeSampling,     readSampling, dualSource,
                              "// the layer's pipeline's pMultisampleState, in a 4-sample render pass:\n"
                              "VkPipelineMultisampleStateCreateInfo {layer}MultisampleState = {\n"
                              "    .sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO,\n"
                              "    .pNext = NULL,\n"
                              "    .flags = 0,\n"
                              "    .rasterizationSamples = VK_SAMPLE_COUNT_4_BIT,\n"
                              "    .sampleShadingEnable = VK_FALSE,\n"
                              "    .minSampleShading = 0.0f,\n"
                              "    .pSampleMask = NULL,\n"
                              "    .alphaToCoverageEnable = VK_TRUE,\n"
                              "    .alphaToOneEnable = VK_FALSE,\n"
                              "};",
                              "alphaToCoverageEnable"};
