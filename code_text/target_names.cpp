// The render target formats in every target's terms, as one table: a column
// a target, with the usual replacement and its note where a target has no
// such renderable format.
#define GL_GLEXT_PROTOTYPES
#include "target_names.h"

#include <GL/glext.h>

#include <initializer_list>
#include <string>

namespace {

// One format in every target: its name, or where the target renders to no
// such format the usual replacement, which the note then names; and the note
// to say beside it ("" for none).
struct FormatIn {
    // Pasted into code as it stands, so WebGPU's names carry their own quotes. The rows fill nine
    // of the ten entries, which leaves the canvas, last in CodeTarget, with null here and in the
    // note.
    const char* name;
    // A note does not always mean a replacement: gl.RGBA16F for GL_RGBA16F is the same format with
    // a condition, while gl.RGBA16F for GL_RGBA16 stands in for another. Code that needs to tell
    // them apart cannot go by whether the note is empty.
    const char* note;
};

// The entries are matched to targets by position alone. As they all have one type, two swapped
// entries would still compile and give one API the other's name, so a new target needs its column
// at the same place in every row.
struct FormatRow {
    // The key the lookup compares exactly. The rows hold sized internal formats, so the unsized
    // GL_RGBA finds nothing even though GL_RGBA8 has a row.
    GLenum gl;
    FormatIn in[codeTargetCount];  // in CodeTarget's order
};

// Shared by the five targets whose GL_RGB8 entry is a four-channel format. The added alpha matters
// to blending: GL reads a missing destination alpha as 1, whereas the replacement gives back
// whatever was stored, so factors that use destination alpha can give another result.
const char* const noRgb8 = "No renderable three-channel 8-bit format: the usual replacement has alpha, which the "
                           "layers then write too.";

// OpenGL, WebGL 2, Vulkan, Direct3D 11, Direct3D 12, Metal, WebGPU, ShaderLab
// (RenderTextureFormat), three.js (WebGLRenderTarget's type).
const FormatRow FormatRows[] = {
    {GL_RGBA8,
     {{"GL_RGBA8", ""}, {"gl.RGBA8", ""}, {"VK_FORMAT_R8G8B8A8_UNORM", ""}, {"DXGI_FORMAT_R8G8B8A8_UNORM", ""},
      {"DXGI_FORMAT_R8G8B8A8_UNORM", ""}, {"MTLPixelFormatRGBA8Unorm", ""}, {"\"rgba8unorm\"", ""},
      {"RenderTextureFormat.ARGB32", ""}, {"THREE.UnsignedByteType", ""}}},
    {GL_SRGB8_ALPHA8,
     {{"GL_SRGB8_ALPHA8", ""},
      {"gl.SRGB8_ALPHA8", "WebGL 2 always encodes into an sRGB attachment: there is no GL_FRAMEBUFFER_SRGB switch."},
      {"VK_FORMAT_R8G8B8A8_SRGB", ""}, {"DXGI_FORMAT_R8G8B8A8_UNORM_SRGB", ""},
      {"DXGI_FORMAT_R8G8B8A8_UNORM_SRGB", ""}, {"MTLPixelFormatRGBA8Unorm_sRGB", ""}, {"\"rgba8unorm-srgb\"", ""},
      {"RenderTextureFormat.ARGB32", "with RenderTextureReadWrite.sRGB"}, {"THREE.UnsignedByteType", ""}}},
    {GL_RGBA16F,
     {{"GL_RGBA16F", ""}, {"gl.RGBA16F", "Renderable only with EXT_color_buffer_float."},
      {"VK_FORMAT_R16G16B16A16_SFLOAT", ""}, {"DXGI_FORMAT_R16G16B16A16_FLOAT", ""},
      {"DXGI_FORMAT_R16G16B16A16_FLOAT", ""}, {"MTLPixelFormatRGBA16Float", ""}, {"\"rgba16float\"", ""},
      {"RenderTextureFormat.ARGBHalf", ""}, {"THREE.HalfFloatType", ""}}},
    {GL_RGBA32F,
     {{"GL_RGBA32F", ""},
      {"gl.RGBA32F", "Renderable only with EXT_color_buffer_float, and blended only with EXT_float_blend."},
      {"VK_FORMAT_R32G32B32A32_SFLOAT", ""}, {"DXGI_FORMAT_R32G32B32A32_FLOAT", ""},
      {"DXGI_FORMAT_R32G32B32A32_FLOAT", ""}, {"MTLPixelFormatRGBA32Float", ""},
      {"\"rgba32float\"", "Blended only on a device with the \"float32-blendable\" feature."},
      {"RenderTextureFormat.ARGBFloat", ""}, {"THREE.FloatType", ""}}},
    {GL_RGB10_A2,
     {{"GL_RGB10_A2", ""}, {"gl.RGB10_A2", ""}, {"VK_FORMAT_A2B10G10R10_UNORM_PACK32", ""},
      {"DXGI_FORMAT_R10G10B10A2_UNORM", ""}, {"DXGI_FORMAT_R10G10B10A2_UNORM", ""}, {"MTLPixelFormatRGB10A2Unorm", ""},
      {"\"rgb10a2unorm\"", ""}, {"RenderTextureFormat.ARGB2101010", ""},
      {"THREE.HalfFloatType", "A render target's type here is 8-bit, half or full float: THREE.HalfFloatType comes closest."}}},
    {GL_R11F_G11F_B10F,
     {{"GL_R11F_G11F_B10F", ""}, {"gl.R11F_G11F_B10F", "Renderable only with EXT_color_buffer_float."},
      {"VK_FORMAT_B10G11R11_UFLOAT_PACK32", ""}, {"DXGI_FORMAT_R11G11B10_FLOAT", ""},
      {"DXGI_FORMAT_R11G11B10_FLOAT", ""}, {"MTLPixelFormatRG11B10Float", ""},
      {"\"rg11b10ufloat\"", "Renderable only on a device with the \"rg11b10ufloat-renderable\" feature."},
      {"RenderTextureFormat.RGB111110Float", ""},
      {"THREE.HalfFloatType", "A render target's type here is 8-bit, half or full float: THREE.HalfFloatType comes closest."}}},
    {GL_RGB565,
     {{"GL_RGB565", ""}, {"gl.RGB565", ""}, {"VK_FORMAT_R5G6B5_UNORM_PACK16", ""},
      {"DXGI_FORMAT_B5G6R5_UNORM", "Its channels are stored blue first."},
      {"DXGI_FORMAT_B5G6R5_UNORM", "Its channels are stored blue first."},
      {"MTLPixelFormatB5G6R5Unorm", "Apple-family GPUs only."},
      {"\"rgba8unorm\"", "No 16-bit 5/6/5 format: \"rgba8unorm\" is the usual replacement."}, {"RenderTextureFormat.RGB565", ""},
      {"THREE.UnsignedByteType", "A render target's type here is 8-bit, half or full float: "
                                   "THREE.UnsignedByteType is the usual replacement."}}},
    {GL_RGB8,
     {{"GL_RGB8", ""}, {"gl.RGB8", ""},
      {"VK_FORMAT_R8G8B8_UNORM", "Few devices render to it (VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT): "
                                 "VK_FORMAT_R8G8B8A8_UNORM is the usual replacement."},
      {"DXGI_FORMAT_R8G8B8A8_UNORM", noRgb8}, {"DXGI_FORMAT_R8G8B8A8_UNORM", noRgb8},
      {"MTLPixelFormatRGBA8Unorm", noRgb8}, {"\"rgba8unorm\"", noRgb8}, {"RenderTextureFormat.ARGB32", noRgb8},
      {"THREE.UnsignedByteType", "It renders with alpha (RGBA8)."}}},
    {GL_RGBA16,
     {{"GL_RGBA16", ""}, {"gl.RGBA16F", "WebGL 2 renders to no 16-bit normalized format: gl.RGBA16F comes closest."},
      {"VK_FORMAT_R16G16B16A16_UNORM", ""}, {"DXGI_FORMAT_R16G16B16A16_UNORM", ""},
      {"DXGI_FORMAT_R16G16B16A16_UNORM", ""}, {"MTLPixelFormatRGBA16Unorm", ""},
      {"\"rgba16float\"", "No renderable 16-bit normalized format: \"rgba16float\" comes closest."},
      {"RenderTextureFormat.ARGB64", ""},
      {"THREE.HalfFloatType", "A render target's type here is 8-bit, half or full float: THREE.HalfFloatType comes closest."}}},
    {GL_RGBA4,
     {{"GL_RGBA4", ""}, {"gl.RGBA4", ""}, {"VK_FORMAT_R4G4B4A4_UNORM_PACK16", ""},
      {"DXGI_FORMAT_B4G4R4A4_UNORM", "Needs DXGI 1.2 (Windows 8); its channels are stored blue first."},
      {"DXGI_FORMAT_B4G4R4A4_UNORM", "Its channels are stored blue first."},
      {"MTLPixelFormatABGR4Unorm", "Apple-family GPUs only."},
      {"\"rgba8unorm\"", "No 4-bit format: \"rgba8unorm\" is the usual replacement."}, {"RenderTextureFormat.ARGB4444", ""},
      {"THREE.UnsignedByteType", "A render target's type here is 8-bit, half or full float: "
                                   "THREE.UnsignedByteType is the usual replacement."}}},
};

}  // namespace

// Searches the rows in order and hands out pointers to string literals, which last for the whole
// run and are not to be freed. For WebGPU and GL_RGB565 it finds the 5/6/5 row, takes entry 6 and
// gives "rgba8unorm" in its quotes, with the note that there is no such 16-bit format. Both output
// pointers must be valid, as they are written without a test.
bool formatNamedIn(CodeTarget target, GLenum internalFormat, const char** name, const char** note) {
    for (const FormatRow& r : FormatRows)
        if (r.gl == internalFormat) {
            // The enumerator's value is the index, so reordering CodeTarget without reordering the
            // columns would pick another API's name.
            const FormatIn& in = r.in[int(target)];
            *name = in.name != nullptr ? in.name : "";
            *note = in.note != nullptr ? in.note : "";
            // True says only that the format has a row. For the canvas the name is then empty, so
            // a caller about to write it has to check the text as well as the result.
            return true;
        }
    // Here name and note are left as the caller had them, so they must not be read after false
    // unless they were set beforehand.
    return false;
}
