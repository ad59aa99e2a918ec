// Metal, in Objective-C: the colour attachment of the layer's pipeline
// descriptor, and the encoder's blend colour when a factor takes it; the
// depth-stencil descriptor; the attachment's pixel format; weighted blended
// OIT's passes; its descriptor's fields as the struct reader reads them.
#include "api_backend.h"
#include "copy_as.h"
#include "pasted_assignment.h"

#include <cctype>

namespace {

// The names written come ready from s.blend, so the second argument is unused. Attachment
// properties come first and the encoder's call last, because the first belong to building the
// pipeline and the second to drawing.
void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    // The suffix PipelineDescriptor also stands in writeRenderTarget and in metalApi's
    // alpha-to-coverage line; all three have to name the same variable.
    std::string attachment = s.name("Attachment");
    s.line("// " + s.name("PipelineDescriptor") + ": the layer's MTLRenderPipelineDescriptor, encoder: the "
           "id<MTLRenderCommandEncoder> that draws it");
    s.notes();
    s.line("MTLRenderPipelineColorAttachmentDescriptor *" + attachment + " = " + s.name("PipelineDescriptor") +
           ".colorAttachments[0];");
    s.line(attachment + ".blendingEnabled = YES;");
    s.line(attachment + ".sourceRGBBlendFactor = " + f[ColourSource] + ";");
    s.line(attachment + ".destinationRGBBlendFactor = " + f[ColourDestination] + ";");
    s.line(attachment + ".rgbBlendOperation = " + b.colourEquation + ";");
    s.line(attachment + ".sourceAlphaBlendFactor = " + f[AlphaSource] + ";");
    s.line(attachment + ".destinationAlphaBlendFactor = " + f[AlphaDestination] + ";");
    s.line(attachment + ".alphaBlendOperation = " + b.alphaEquation + ";");
    static const char* const channels[4] = {"MTLColorWriteMaskRed", "MTLColorWriteMaskGreen", "MTLColorWriteMaskBlue",
                                            "MTLColorWriteMaskAlpha"};
    s.line(attachment + ".writeMask = " + maskFlags(b, channels, "MTLColorWriteMaskAll", "MTLColorWriteMaskNone") + ";");
    // Metal keeps the blend colour on the encoder, not in the pipeline descriptor, and it matters
    // only to factors that read the constant.
    if (!b.usesConstant) return;
    const float* c = b.constant;
    s.line("[encoder setBlendColorRed:" + numberText(c[0]) + " green:" + numberText(c[1]) + " blue:" +
           numberText(c[2]) + " alpha:" + numberText(c[3]) + "];");
}

// Metal takes the depth comparison and the depth write as one state object, so both properties are
// written whatever their values. Without a depth test the comparison is Always: each fragment
// passes, and depthWrite still decides whether its depth is stored.
void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    auto onOff = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
    std::string descriptor = s.name("DepthDescriptor");
    s.line("// device: the MTLDevice");
    s.line("MTLDepthStencilDescriptor *" + descriptor + " = [MTLDepthStencilDescriptor new];");
    s.line(descriptor + ".depthCompareFunction = " +
           onOff(depthTest, "MTLCompareFunctionLess", "MTLCompareFunctionAlways") + ";");
    s.line(descriptor + ".depthWriteEnabled = " + onOff(depthWrite, "YES", "NO") + ";");
    s.line("[encoder setDepthStencilState:[device newDepthStencilStateWithDescriptor:" + descriptor + "]];");
}

// In Metal the pixel format belongs to each pipeline's attachment, so every layer gets a line of
// its own. An identifier of glyph gives glyphPipelineDescriptor.colorAttachments[0].pixelFormat;
// an empty list adds nothing.
void writeRenderTarget(std::string& text, const TargetFormat&, const char* name,
                       const std::vector<std::string>& layerNames) {
    for (const std::string& layer : layerNames)
        text += codeIdentifier(layer) + "PipelineDescriptor.colorAttachments[0].pixelFormat = " + name + ";\n";
}

// Accumulation first, then revealage. Only the accumulation follows single; the revealage stays at
// 16 bits.
OitFormats oitFormats(bool single) {
    return {single ? "MTLPixelFormatRGBA32Float" : "MTLPixelFormatRGBA16Float", "MTLPixelFormatR16Float"};
}

// Describes one target of the layers' pass, with the same factor pair for colour and alpha. In an
// alpha slot Metal reads OneMinusSourceColor as one minus the source's alpha, so one pair can
// serve both.
void metalAttachment(Snippet& s, const std::string& attachment, const char* format, const char* source,
                     const char* destination) {
    s.line(attachment + ".pixelFormat = " + format + ";");
    s.line(attachment + ".blendingEnabled = YES;");
    s.line(attachment + ".rgbBlendOperation = MTLBlendOperationAdd;");
    s.line(attachment + ".alphaBlendOperation = MTLBlendOperationAdd;");
    s.line(attachment + ".sourceRGBBlendFactor = " + source + ";");
    s.line(attachment + ".destinationRGBBlendFactor = " + destination + ";");
    s.line(attachment + ".sourceAlphaBlendFactor = " + source + ";");
    s.line(attachment + ".destinationAlphaBlendFactor = " + destination + ";");
}

void writeWeighted(Snippet& s, const OitFormats& f, const WeightedCode& w) {
    s.line("// oitPipeline, compositePipeline: the layers' and the composite's MTLRenderPipelineDescriptor");
    // One and One add each fragment to the sum, which makes the layers' order irrelevant here.
    metalAttachment(s, "oitPipeline.colorAttachments[0]", f.accumulation, "MTLBlendFactorOne", "MTLBlendFactorOne");
    // Zero and OneMinusSourceColor multiply what is stored by one minus the source. From the
    // cleared 1, sources of 0.25 and 0.5 leave 0.75 * 0.5 = 0.375, in either order.
    metalAttachment(s, "oitPipeline.colorAttachments[1]", f.revealage, "MTLBlendFactorZero",
                    "MTLBlendFactorOneMinusSourceColor");
    s.line("// The pass's colorAttachments[0] cleared to 0, [1] to 1; the opaque pass's depth loaded, not written:");
    // Tested but not written: opaque surfaces hide the layers, while one layer does not hide
    // another from the sums.
    writeDepth(s, false, true);
    s.line("// The composite, into the opaque scene's colour attachment:");
    // The composite shader's alpha is the share of the background that stays visible. With an
    // alpha of 0.375 the result is 0.625 of the shader's colour plus 0.375 of what the attachment
    // holds.
    s.line("compositePipeline.colorAttachments[0].blendingEnabled = YES;");
    s.line("compositePipeline.colorAttachments[0].sourceRGBBlendFactor = MTLBlendFactorOneMinusSourceAlpha;");
    s.line("compositePipeline.colorAttachments[0].destinationRGBBlendFactor = MTLBlendFactorSourceAlpha;");
    s.line("compositePipeline.colorAttachments[0].sourceAlphaBlendFactor = MTLBlendFactorOneMinusSourceAlpha;");
    s.line("compositePipeline.colorAttachments[0].destinationAlphaBlendFactor = MTLBlendFactorSourceAlpha;");
    // Metal Shading Language is not Objective-C, so both shaders go in as comment blocks after the
    // setup lines.
    s.text += commentBlock("The layers' fragment function", "Metal Shading Language", weightedLayerShader(ShadingLanguage::Msl, w));
    s.text += commentBlock("The composite's fragment function", "Metal Shading Language",
                      weightedCompositeShader(ShadingLanguage::Msl));
}

}  // namespace

// What the struct reader needs of its descriptors.
const StructApi metalStruct = {CodeTarget::Metal,
     {"RGBBlendFactor", "MTLRenderPipelineColorAttachmentDescriptor", "MTLBlend", "setBlendColorRed"},
     {{"blendingEnabled", Slot::Enable},
      {"isBlendingEnabled", Slot::Enable},
      {"sourceRGBBlendFactor", Slot::ColourSource},
      {"destinationRGBBlendFactor", Slot::ColourDestination},
      {"rgbBlendOperation", Slot::ColourOp},
      {"sourceAlphaBlendFactor", Slot::AlphaSource},
      {"destinationAlphaBlendFactor", Slot::AlphaDestination},
      {"alphaBlendOperation", Slot::AlphaOp},
      {"writeMask", Slot::WriteMask}},
     {"MTLColorWriteMaskRed", "MTLColorWriteMaskGreen", "MTLColorWriteMaskBlue", "MTLColorWriteMaskAlpha"},
     {},
     nullptr,
     nullptr,
     nullptr};

// The layer's sampler descriptor, Objective-C as the rest of the text.
static void writeSampling(Snippet& s, const LayerSampling& sampling) {
    // GL packs three choices into one min filter and Metal has two properties for them, so the
    // value is split first. GL_LINEAR_MIPMAP_NEAREST becomes a linear minFilter with a nearest
    // mipFilter.
    MinFilterParts min = minFilterParts(sampling.minFilter);
    auto filter = [](bool linear) { return std::string(linear ? "MTLSamplerMinMagFilterLinear" : "MTLSamplerMinMagFilterNearest"); };
    // One wrap value serves both axes, and a value other than the two tested here is written as
    // repeat.
    std::string address = sampling.wrap == GL_CLAMP_TO_EDGE      ? "MTLSamplerAddressModeClampToEdge"
                          : sampling.wrap == GL_MIRRORED_REPEAT ? "MTLSamplerAddressModeMirrorRepeat"
                                                                : "MTLSamplerAddressModeRepeat";
    std::string d = s.name("SamplerDescriptor");
    s.line("MTLSamplerDescriptor *" + d + " = [MTLSamplerDescriptor new];");
    s.line(d + ".magFilter = " + filter(sampling.magFilter == GL_LINEAR) + ";");
    s.line(d + ".minFilter = " + filter(min.linear) + ";");
    s.line(d + ".mipFilter = " +
           (!min.mipmapped ? "MTLSamplerMipFilterNotMipmapped" : min.linearBetween ? "MTLSamplerMipFilterLinear" : "MTLSamplerMipFilterNearest") +
           ";");
    s.line(d + ".sAddressMode = " + address + ";");
    s.line(d + ".tAddressMode = " + address + ";");
    // Metal's default is 1, so that value needs no line. The property is an integer: 2.5 is
    // written as 2.
    if (sampling.anisotropy > 1) s.line(d + ".maxAnisotropy = " + std::to_string(int(sampling.anisotropy)) + ";");
    s.line("// id<MTLSamplerState> sampler = [device newSamplerStateWithDescriptor:" + d + "];");
    if (min.mipmapped)
        s.line("// mipmaps: the texture made with mipmapLevelCount levels, then [blitEncoder generateMipmapsForTexture:] "
               "after the upload");
    if (sampling.edgeBleed)
        s.line("// before the upload: every texel of alpha 0 given the colour of its nearest texels with alpha");
}

// Swift's spelling of a Metal constant (.clampToEdge) as Objective-C's
// (MTLSamplerAddressModeClampToEdge), under the type's prefix.
static std::string objectiveC(const std::string& value, const char* prefix) {
    // With the prefix MTLSamplerMinMagFilter, .linear becomes MTLSamplerMinMagFilterLinear. Text
    // that does not start with a dot comes back unchanged, and so does an empty value, which
    // readSampling takes as a property not given.
    if (value.size() < 2 || value[0] != '.') return value;
    return prefix + std::string(1, char(std::toupper(static_cast<unsigned char>(value[1])))) + value.substr(2);
}

// A sampler descriptor's properties, by Objective-C's names or Swift's.
static bool readSampling(const std::string& text, PasteReading* out) {
    std::string mag = objectiveC(assignedValue(text, "magFilter"), "MTLSamplerMinMagFilter"),
                min = objectiveC(assignedValue(text, "minFilter"), "MTLSamplerMinMagFilter"),
                mip = objectiveC(assignedValue(text, "mipFilter"), "MTLSamplerMipFilter"),
                address = objectiveC(assignedValue(text, "sAddressMode"), "MTLSamplerAddressMode"),
                anisotropy = assignedValue(text, "maxAnisotropy");
    // No sampler in the text is not a refusal: the result is true and samplingRead stays as it
    // was. An anisotropy alone does not count as a sampler.
    if (mag.empty() && min.empty() && mip.empty() && address.empty()) return true;
    // The comma expression stores the refusal and then gives false to the return; the same form is
    // used for the other refusals below.
    auto filter = [&](const std::string& v, bool* linear) {
        if (v != "MTLSamplerMinMagFilterNearest" && v != "MTLSamplerMinMagFilterLinear")
            return out->refusal = v + " is no filter of Metal", false;
        *linear = v == "MTLSamplerMinMagFilterLinear";
        return true;
    };
    // Fields are set as they pass, so after a false return out->sampling may hold part of a
    // sampler.
    LayerSampling& t = out->sampling;
    bool linear = true, minLinear = true;
    if (!mag.empty()) {
        if (!filter(mag, &linear)) return false;
        t.magFilter = linear ? GL_LINEAR : GL_NEAREST;
    }
    if (!min.empty() && !filter(min, &minLinear)) return false;
    // Either property is enough to set GL's single min filter. A missing minFilter counts as
    // linear and a missing mipFilter as no mipmaps, so a nearest mipFilter alone asks for linear
    // within a level and nearest between levels.
    if (!min.empty() || !mip.empty()) {
        if (!mip.empty() && mip != "MTLSamplerMipFilterNotMipmapped" && mip != "MTLSamplerMipFilterNearest" &&
            mip != "MTLSamplerMipFilterLinear")
            return out->refusal = mip + " is no mip filter of Metal", false;
        bool mipmapped = !mip.empty() && mip != "MTLSamplerMipFilterNotMipmapped", mipLinear = mip == "MTLSamplerMipFilterLinear";
        t.minFilter = glMinFilter(minLinear, mipmapped, mipLinear);
    }
    if (!address.empty()) {
        // Metal has other modes, such as MTLSamplerAddressModeClampToZero, that none of these
        // three wraps can express; they are refused and not approximated.
        if (address == "MTLSamplerAddressModeClampToEdge") t.wrap = GL_CLAMP_TO_EDGE;
        else if (address == "MTLSamplerAddressModeRepeat") t.wrap = GL_REPEAT;
        else if (address == "MTLSamplerAddressModeMirrorRepeat") t.wrap = GL_MIRRORED_REPEAT;
        else return out->refusal = address + " is no address mode of Metal Palvane samples by", false;
    }
    if (!anisotropy.empty()) {
        double n = 0;
        // Written as a negated range so that NaN is refused too: a test for n < 1 or n > 16 would
        // let it pass.
        if (!pastedNumber(anisotropy, &n) || !(n >= 1 && n <= 16))
            return out->refusal = anisotropy + " is no anisotropy from 1 to 16", false;
        t.anisotropy = float(n);
    }
    // Reached only when each property given has been accepted, so samplingRead stands for a whole
    // sampler.
    out->samplingRead = true;
    out->taken.push_back("sampling " + samplingWords(t));
    markRead(&out->unread, {"MTLSamplerDescriptor", "magFilter", "minFilter", "mipFilter", "AddressMode", "maxAnisotropy",
                            "newSamplerState"});
    return true;
}

// A fragment function that gives the SRC1 factors their second colour.
const char* const dualSource =
    "// The fragment function gives the second colour at index 1, for instance (Metal Shading Language):\n"
    "// struct Outputs {\n"
    "//     float4 colour [[color(0), index(0)]];\n"
    "//     float4 second [[color(0), index(1)]];  // what the SRC1 factors read\n"
    "// };\n"
    "// fragment Outputs layerFragment(float2 uv [[stage_in]], texture2d<float> glyph [[texture(0)]],\n"
    "//                                texture2d<float> coverage [[texture(1)]], sampler linearSampler [[sampler(0)]]) {\n"
    "//     return {glyph.sample(linearSampler, uv), coverage.sample(linearSampler, uv)};\n"
    "// }\n";

// The values are positional and must keep the order of ApiBackend's fields. The null before
// metalStruct is the place of a paste reader for calls, which Metal leaves to its struct
// description; the null after it is the example writer's.
const ApiBackend metalApi = {CodeTarget::Metal, writeBlend,    writeDepth, writeRenderTarget,
                             oitFormats,        writeWeighted, "",         nullptr,          &metalStruct,
                             nullptr,           writeSampling, readSampling, dualSource,
                             "{layer}PipelineDescriptor.alphaToCoverageEnabled = YES;  // with a rasterSampleCount of 4",
                             "alphaToCoverageEnabled"};
