// Weighted blended OIT (McGuire and Bavoil 2013) in each target's terms: the
// accumulation (ONE, ONE) and revealage (ZERO, ONE_MINUS_SRC_COLOR) targets
// through per-attachment blend state, depth tested and not written, then the
// composite (ONE_MINUS_SRC_ALPHA, SRC_ALPHA) over the opaque scene.
#include "weighted_text.h"

#include "snippet_writing.h"

#include <string>

namespace {

// GL_RGBA32F as a number, the one accumulation format that formatsIn tells apart from the rest.
const GLenum rgba32f = 0x8814;

// Both point at string literals, so the struct can be copied and kept without owning anything.
struct Formats {
    const char* accumulation;
    const char* revealage;
};

// The accumulation's format and the revealage's (always 16-bit float).
Formats formatsIn(CodeTarget target, GLenum accumulation) {
    // Only 32-bit float is asked for by name: every other value, 0 included, ends up as 16-bit
    // float. Both can hold sums above 1, which an 8-bit target would cut off.
    bool single = accumulation == rgba32f;
    switch (target) {
    case CodeTarget::OpenGL: return {single ? "GL_RGBA32F" : "GL_RGBA16F", "GL_R16F"};
    case CodeTarget::WebGL: return {single ? "gl.RGBA32F" : "gl.RGBA16F", "gl.R16F"};
    case CodeTarget::Vulkan:
        return {single ? "VK_FORMAT_R32G32B32A32_SFLOAT" : "VK_FORMAT_R16G16B16A16_SFLOAT", "VK_FORMAT_R16_SFLOAT"};
    case CodeTarget::Direct3D11:
    case CodeTarget::Direct3D12:
        return {single ? "DXGI_FORMAT_R32G32B32A32_FLOAT" : "DXGI_FORMAT_R16G16B16A16_FLOAT", "DXGI_FORMAT_R16_FLOAT"};
    case CodeTarget::Metal: return {single ? "MTLPixelFormatRGBA32Float" : "MTLPixelFormatRGBA16Float", "MTLPixelFormatR16Float"};
    case CodeTarget::WebGPU: return {single ? "\"rgba32float\"" : "\"rgba16float\"", "\"r16float\""};
    case CodeTarget::ShaderLab: return {single ? "RenderTextureFormat.ARGBFloat" : "RenderTextureFormat.ARGBHalf", "RenderTextureFormat.RHalf"};
    // Covers three.js and the canvas, which weightedCodeText answers before it asks for formats.
    default: return {"", ""};
    }
}

// Joins the names with commas, as in "glass, smoke"; no layers give an empty string. The comma
// goes in front of each name but the first, so none is left hanging at the end.
std::string layerList(const std::vector<LayerCode>& layers) {
    std::string list;
    for (const LayerCode& layer : layers) list += (list.empty() ? "" : ", ") + layer.name;
    return list;
}

// The shaders use line comments only, so they can sit inside a block comment. A source containing
// the closing mark would end it early, as nothing is escaped.
std::string comment(const char* what, const char* language, const std::string& source) {
    return std::string("/* ") + what + " (" + language + "):\n" + source + "*/\n";
}

// Wraps the source in a JavaScript template literal. A backtick or a ${ in it would break the
// literal, as nothing is escaped.
std::string templateString(const std::string& name, const std::string& source) {
    return "const " + name + " = `\n" + source + "`;\n";
}

// Writes the whole sequence in the order it has to run: create the two textures, attach and clear
// them, blend the layers into them, then composite. The shaders come last, inside comments,
// because the C code does not refer to them by name.
void writeOpenGl(Snippet& s, const Formats& f, const WeightedCode& w) {
    s.line("GLuint oitAccumulation, oitRevealage, oitFramebuffer;  // width, height: the scene's");
    s.line("glGenTextures(1, &oitAccumulation);");
    s.line("glBindTexture(GL_TEXTURE_2D, oitAccumulation);");
    // The last three arguments describe pixel data that is not there (NULL): they only have to
    // suit the internal format, here four float channels and for the revealage one.
    s.line(std::string("glTexImage2D(GL_TEXTURE_2D, 0, ") + f.accumulation + ", width, height, 0, GL_RGBA, GL_FLOAT, NULL);");
    s.line("glGenTextures(1, &oitRevealage);");
    s.line("glBindTexture(GL_TEXTURE_2D, oitRevealage);");
    s.line(std::string("glTexImage2D(GL_TEXTURE_2D, 0, ") + f.revealage + ", width, height, 0, GL_RED, GL_FLOAT, NULL);");
    s.line("glGenFramebuffers(1, &oitFramebuffer);");
    s.line("glBindFramebuffer(GL_FRAMEBUFFER, oitFramebuffer);");
    s.line("glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, oitAccumulation, 0);");
    s.line("glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, oitRevealage, 0);");
    s.line("// Attach the opaque pass's depth buffer too (GL_DEPTH_ATTACHMENT), so that opaque surfaces hide the layers.");
    // A new framebuffer draws to attachment 0 alone. This list sends shader output 0 to the
    // accumulation and output 1 to the revealage; without it the second would be discarded.
    s.line("const GLenum oitBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};");
    s.line("glDrawBuffers(2, oitBuffers);");
    s.line("const GLfloat oitNone[4] = {0.0f, 0.0f, 0.0f, 0.0f}, oitAll[4] = {1.0f, 1.0f, 1.0f, 1.0f};");
    // Two separate clears because the targets start from different values: a sum starts at 0, a
    // product at 1. A single glClear would give both the same colour, and a revealage starting at
    // 0 would stay 0 and hide the background.
    s.line("glClearBufferfv(GL_COLOR, 0, oitNone);  // no colour summed yet");
    s.line("glClearBufferfv(GL_COLOR, 1, oitAll);   // all of the background revealed");
    s.line("glEnable(GL_DEPTH_TEST);");
    // Still tested, but not written: if a layer wrote its depth, layers behind it drawn later
    // would fail the test and be missing from the sums.
    s.line("glDepthMask(GL_FALSE);");
    s.line("glEnable(GL_BLEND);");
    s.line("glBlendEquation(GL_FUNC_ADD);");
    // The number is the draw buffer. Buffer 0 adds everything up. Buffer 1 drops the source and
    // scales what is there: two layers of alpha 0.5 take it from 1 to 0.5 to 0.25.
    s.line("glBlendFunci(0, GL_ONE, GL_ONE);");
    s.line("glBlendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);");
    s.line("// ... draw the layers here, in any order, with the layers' shader below ...");
    // Put back at once, because the mask also governs depth clears: left off, the next frame's
    // glClear would not touch the depth buffer.
    s.line("glDepthMask(GL_TRUE);");
    s.line("// The composite, into the opaque scene's framebuffer, over a full-screen triangle, with its shader below:");
    s.line("glBindFramebuffer(GL_FRAMEBUFFER, 0);");
    s.line("glDisable(GL_DEPTH_TEST);");
    // Without an index the call sets every draw buffer, so it also replaces the two separate
    // functions from the layers' pass. The source factor is 1 - revealage, the share the layers
    // cover.
    s.line("glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);");
    s.line("// ... draw the full-screen triangle ...");
    s.line("glDisable(GL_BLEND);");
    s.line("glEnable(GL_DEPTH_TEST);");
    s.text += comment("The layers' fragment shader", "GLSL", weightedLayerShader(ShadingLanguage::Glsl, w));
    s.text += comment("The composite's fragment shader", "GLSL", weightedCompositeShader(ShadingLanguage::Glsl));
}

// Follows the same steps as writeOpenGl, with a check in front, since the blending per target and
// the float targets both hang on extensions in WebGL 2.
void writeWebGl(Snippet& s, const Formats& f, const WeightedCode& w) {
    s.line("// WebGL 2 has one blend state for every draw buffer; OES_draw_buffers_indexed gives each its own.");
    s.line("// Without it, weighted blended OIT cannot be drawn in one pass: each target needs a pass of its own.");
    s.line("const oitIndexed = gl.getExtension(\"OES_draw_buffers_indexed\");");
    // Stops before anything is created. Asking for EXT_color_buffer_float also enables it, and
    // both textures need it: R16F is no more renderable without it than the accumulation's format.
    s.line("if (!gl.getExtension(\"EXT_color_buffer_float\") || !oitIndexed) throw new Error(\"no float targets or no indexed blending\");");
    s.line("// width, height: the scene's");
    s.line("const oitAccumulation = gl.createTexture();");
    s.line("gl.bindTexture(gl.TEXTURE_2D, oitAccumulation);");
    // texStorage2D fixes size and format for good with a single mip level, so a change of canvas
    // size calls for new textures, not a second call.
    s.line(std::string("gl.texStorage2D(gl.TEXTURE_2D, 1, ") + f.accumulation + ", width, height);");
    s.line("const oitRevealage = gl.createTexture();");
    s.line("gl.bindTexture(gl.TEXTURE_2D, oitRevealage);");
    s.line(std::string("gl.texStorage2D(gl.TEXTURE_2D, 1, ") + f.revealage + ", width, height);");
    s.line("const oitFramebuffer = gl.createFramebuffer();");
    s.line("gl.bindFramebuffer(gl.FRAMEBUFFER, oitFramebuffer);");
    s.line("gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, oitAccumulation, 0);");
    s.line("gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT1, gl.TEXTURE_2D, oitRevealage, 0);");
    s.line("// Attach the opaque pass's depth buffer too (gl.DEPTH_ATTACHMENT), so that opaque surfaces hide the layers.");
    // Names the attachments in the order of the shader's output locations, as the array index is
    // the location.
    s.line("gl.drawBuffers([gl.COLOR_ATTACHMENT0, gl.COLOR_ATTACHMENT1]);");
    s.line("gl.clearBufferfv(gl.COLOR, 0, [0, 0, 0, 0]);  // no colour summed yet");
    s.line("gl.clearBufferfv(gl.COLOR, 1, [1, 1, 1, 1]);  // all of the background revealed");
    s.line("gl.enable(gl.DEPTH_TEST);");
    s.line("gl.depthMask(false);");
    s.line("gl.enable(gl.BLEND);");
    s.line("gl.blendEquation(gl.FUNC_ADD);");
    // The indexed functions live on the extension object, not on gl. The blend equation above
    // needs no index since both targets add.
    s.line("oitIndexed.blendFunciOES(0, gl.ONE, gl.ONE);");
    s.line("oitIndexed.blendFunciOES(1, gl.ZERO, gl.ONE_MINUS_SRC_COLOR);");
    s.line("// ... draw the layers here, in any order, with oitLayerSource as their fragment shader ...");
    s.line("gl.depthMask(true);");
    s.line("// The composite, into the opaque scene's framebuffer, over a full-screen triangle:");
    s.line("gl.bindFramebuffer(gl.FRAMEBUFFER, null);");
    s.line("gl.disable(gl.DEPTH_TEST);");
    // The plain call covers all draw buffers, so nothing of the indexed state is carried into the
    // composite.
    s.line("gl.blendFunc(gl.ONE_MINUS_SRC_ALPHA, gl.SRC_ALPHA);");
    s.line("// ... draw the full-screen triangle with oitCompositeSource ...");
    s.line("gl.disable(gl.BLEND);");
    s.line("gl.enable(gl.DEPTH_TEST);");
    s.text += templateString("oitLayerSource", weightedLayerShader(ShadingLanguage::GlslEs, w));
    s.text += templateString("oitCompositeSource", weightedCompositeShader(ShadingLanguage::GlslEs));
}

// Writes one element of an attachment array. The same two factors go to colour and alpha, which
// the accumulation relies on: its alpha is the divisor for its colours and must be summed the same
// way.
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

// The attachments argument is C text for a pointer: the name of an array, or an address such as
// "&oitCompositeAttachment". The count must be the length of what it points to, as nothing here
// can check it.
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

// Vulkan keeps this state in pipelines and render passes, so the text is a set of structs and no
// draw sequence. Each struct is written before the one that points at it. The three parameters
// tell it apart from the writeVulkan that handles a single layer.
void writeVulkan(Snippet& s, const Formats& f, const WeightedCode& w) {
    s.line("// The layers' render pass: two colour attachments (the accumulation cleared to 0, the revealage to 1)");
    s.line("// and the opaque pass's depth attachment, loaded; the pipeline's independent blend state for each.");
    // Index 0 is the accumulation and 1 the revealage in all three arrays, formats, clears and
    // attachments, as in the shader's output locations. Swapping one array alone would blend or
    // clear the wrong target.
    s.line(std::string("const VkFormat oitFormats[2] = {") + f.accumulation + ", " + f.revealage + "};");
    s.line("const VkClearColorValue oitClears[2] = {{.float32 = {0.0f, 0.0f, 0.0f, 0.0f}}, {.float32 = {1.0f, 1.0f, 1.0f, 1.0f}}};");
    s.line("const VkPipelineColorBlendAttachmentState oitAttachments[2] = {");
    vulkanAttachment(s, "accumulation", "VK_BLEND_FACTOR_ONE", "VK_BLEND_FACTOR_ONE");
    vulkanAttachment(s, "revealage", "VK_BLEND_FACTOR_ZERO", "VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR");
    s.line("};");
    s.line("// Without the independentBlend feature every attachment must take the same state.");
    vulkanBlendState(s, "oitColorBlendState", "oitAttachments", 2);
    writeDepth(s, CodeTarget::Vulkan, false, true);  // tested against the opaque depth, not written
    s.line("// The composite's pipeline, into the opaque scene's colour attachment, no depth test:");
    // The composite is the "over" blend turned round: its alpha tells what shows through, not what
    // covers. A revealage of 0.25 keeps a quarter of the scene and adds three quarters of the
    // average colour.
    s.line("const VkPipelineColorBlendAttachmentState oitCompositeAttachment = {");
    s.line("    .blendEnable = VK_TRUE,");
    s.line("    .srcColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,");
    s.line("    .dstColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA,");
    s.line("    .colorBlendOp = VK_BLEND_OP_ADD,");
    s.line("    .srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,");
    s.line("    .dstAlphaBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA,");
    s.line("    .alphaBlendOp = VK_BLEND_OP_ADD,");
    s.line("    .colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |");
    s.line("                      VK_COLOR_COMPONENT_A_BIT,");
    s.line("};");
    // The address sign is needed here: this is a single struct, where the layers' array turns into
    // a pointer by itself.
    vulkanBlendState(s, "oitCompositeBlendState", "&oitCompositeAttachment", 1);
    // Both languages are named with the compiler switch because this GLSL, with its sets and
    // bindings, is meant for SPIR-V.
    s.text += comment("The layers' fragment shader", "GLSL for glslangValidator -V",
                      weightedLayerShader(ShadingLanguage::GlslVulkan, w));
    s.text += comment("The composite's fragment shader", "GLSL for glslangValidator -V",
                      weightedCompositeShader(ShadingLanguage::GlslVulkan));
}

// The factors come without their prefix, so one call serves both versions: "BLEND_ONE" becomes
// D3D11_BLEND_ONE or D3D12_BLEND_ONE. desc is an expression that ends in a blend description,
// either a variable or a member of a pipeline description.
void d3dTarget(Snippet& s, const std::string& desc, int index, const char* source, const char* destination,
               bool twelve) {
    const char* p = twelve ? "D3D12_" : "D3D11_";
    std::string target = desc + ".RenderTarget[" + std::to_string(index) + "]";
    s.line(target + ".BlendEnable = TRUE;");
    s.line(target + ".SrcBlend = " + p + source + ";");
    s.line(target + ".DestBlend = " + p + destination + ";");
    s.line(target + ".BlendOp = " + p + "BLEND_OP_ADD;");
    s.line(target + ".SrcBlendAlpha = " + p + source + ";");
    s.line(target + ".DestBlendAlpha = " + p + destination + ";");
    s.line(target + ".BlendOpAlpha = " + p + "BLEND_OP_ADD;");
    // Has to be written out: in a zeroed description the mask is 0, and the target would take no
    // channel at all.
    s.line(target + ".RenderTargetWriteMask = " + p + "COLOR_WRITE_ENABLE_ALL;");
}

// The versions part ways in how state is set: 11 creates blend state objects and binds them on the
// context, 12 fills in the blend part of two pipeline descriptions. The HLSL after the branch is
// the same for both.
void writeDirect3D(Snippet& s, const Formats& f, const WeightedCode& w, bool twelve) {
    if (!twelve) {
        s.line(std::string("// The two render targets: ") + f.accumulation + " (cleared to 0) and " + f.revealage +
               " (cleared to 1), with the opaque pass's depth-stencil view.");
        s.line("D3D11_BLEND_DESC oitBlendDesc = {};");
        // Without this flag Direct3D applies RenderTarget[0] to every target, and the revealage
        // would be summed up like the accumulation.
        s.line("oitBlendDesc.IndependentBlendEnable = TRUE;");
        d3dTarget(s, "oitBlendDesc", 0, "BLEND_ONE", "BLEND_ONE", false);
        d3dTarget(s, "oitBlendDesc", 1, "BLEND_ZERO", "BLEND_INV_SRC_COLOR", false);
        s.line("ID3D11BlendState* oitBlendState = nullptr;");
        s.line("device->CreateBlendState(&oitBlendDesc, &oitBlendState);");
        // The null pointer leaves the blend factor at its default, which none of these blends
        // reads, and the mask lets every sample through.
        s.line("context->OMSetBlendState(oitBlendState, nullptr, 0xFFFFFFFF);");
        writeDepth(s, CodeTarget::Direct3D11, false, true);
        s.line("// ... draw the layers here, in any order, with oitLayerMain below ...");
        s.line("// The composite, into the opaque scene's render target, with oitCompositeMain below:");
        // A fresh description, zeroed again: its IndependentBlendEnable stays false, so filling in
        // target 0 is enough.
        s.line("D3D11_BLEND_DESC compositeBlendDesc = {};");
        d3dTarget(s, "compositeBlendDesc", 0, "BLEND_INV_SRC_ALPHA", "BLEND_SRC_ALPHA", false);
        s.line("ID3D11BlendState* compositeBlendState = nullptr;");
        s.line("device->CreateBlendState(&compositeBlendDesc, &compositeBlendState);");
        s.line("context->OMSetBlendState(compositeBlendState, nullptr, 0xFFFFFFFF);");
    } else {
        // Assumes that the reader has both descriptions already, so only the members that matter
        // to the blending are set.
        s.line("// oitPipelineDesc, compositePipelineDesc: the layers' and the composite's D3D12_GRAPHICS_PIPELINE_STATE_DESC");
        s.line("oitPipelineDesc.BlendState.IndependentBlendEnable = TRUE;");
        d3dTarget(s, "oitPipelineDesc.BlendState", 0, "BLEND_ONE", "BLEND_ONE", true);
        d3dTarget(s, "oitPipelineDesc.BlendState", 1, "BLEND_ZERO", "BLEND_INV_SRC_COLOR", true);
        // The count and the two formats must agree with the targets bound when drawing. Slots 0
        // and 1 match SV_Target0 and SV_Target1 in the shader.
        s.line("oitPipelineDesc.NumRenderTargets = 2;");
        s.line(std::string("oitPipelineDesc.RTVFormats[0] = ") + f.accumulation + ";  // cleared to 0");
        s.line(std::string("oitPipelineDesc.RTVFormats[1] = ") + f.revealage + ";  // cleared to 1");
        writeDepth(s, CodeTarget::Direct3D12, false, true);  // against the opaque pass's depth buffer
        s.line("// The composite, into the opaque scene's render target, no depth test:");
        d3dTarget(s, "compositePipelineDesc.BlendState", 0, "BLEND_INV_SRC_ALPHA", "BLEND_SRC_ALPHA", true);
        s.line("compositePipelineDesc.DepthStencilState.DepthEnable = FALSE;");
    }
    s.text += comment("The layers' pixel shader", "HLSL, entry point oitLayerMain",
                      weightedLayerShader(ShadingLanguage::Hlsl, w));
    s.text += comment("The composite's pixel shader", "HLSL, entry point oitCompositeMain",
                      weightedCompositeShader(ShadingLanguage::Hlsl));
}

// Sets format and blending together, as Metal holds both in the pipeline's attachment. The
// attachment argument is the whole expression up to the dot, index included.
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

// Fills in the two pipeline descriptors first and leaves clearing to a comment, because in Metal
// load actions and clear values belong to the render pass, not to the pipeline.
void writeMetal(Snippet& s, const Formats& f, const WeightedCode& w) {
    s.line("// oitPipeline, compositePipeline: the layers' and the composite's MTLRenderPipelineDescriptor");
    metalAttachment(s, "oitPipeline.colorAttachments[0]", f.accumulation, "MTLBlendFactorOne", "MTLBlendFactorOne");
    metalAttachment(s, "oitPipeline.colorAttachments[1]", f.revealage, "MTLBlendFactorZero",
                    "MTLBlendFactorOneMinusSourceColor");
    s.line("// The pass's colorAttachments[0] cleared to 0, [1] to 1; the opaque pass's depth loaded, not written:");
    writeDepth(s, CodeTarget::Metal, false, true);
    s.line("// The composite, into the opaque scene's colour attachment:");
    // Set by hand without metalAttachment, which would also demand a pixel format: the opaque
    // scene's is not known here. The operations are left out since add is Metal's default.
    s.line("compositePipeline.colorAttachments[0].blendingEnabled = YES;");
    s.line("compositePipeline.colorAttachments[0].sourceRGBBlendFactor = MTLBlendFactorOneMinusSourceAlpha;");
    s.line("compositePipeline.colorAttachments[0].destinationRGBBlendFactor = MTLBlendFactorSourceAlpha;");
    s.line("compositePipeline.colorAttachments[0].sourceAlphaBlendFactor = MTLBlendFactorOneMinusSourceAlpha;");
    s.line("compositePipeline.colorAttachments[0].destinationAlphaBlendFactor = MTLBlendFactorSourceAlpha;");
    s.text += comment("The layers' fragment function", "Metal Shading Language", weightedLayerShader(ShadingLanguage::Msl, w));
    s.text += comment("The composite's fragment function", "Metal Shading Language",
                      weightedCompositeShader(ShadingLanguage::Msl));
}

// Builds one fragment state for the layers and one for the composite; the entry point names must
// match the functions in the WGSL sources.
void writeWebGpu(Snippet& s, const Formats& f, const WeightedCode& w) {
    // The sources come first here, unlike in the WebGL text: the fragment states below use the two
    // constants straight away, and a JavaScript const cannot be read before its declaration has
    // run.
    s.text += templateString("oitLayerCode", weightedLayerShader(ShadingLanguage::Wgsl, w));
    s.text += templateString("oitCompositeCode", weightedCompositeShader(ShadingLanguage::Wgsl));
    s.line("// The layers' pipeline: its fragment state's two targets, each blended its own way;");
    s.line("// the pass clears target 0 to 0 and target 1 to 1 and loads the opaque pass's depth.");
    s.line("/** @type {GPUFragmentState} */");
    s.line("const oitFragment = {");
    s.line("  module: device.createShaderModule({ code: oitLayerCode }),");
    s.line("  entryPoint: \"oitLayer\",");
    s.line("  targets: [");
    // The position in targets is the shader's @location, so the accumulation must stay ahead of
    // the revealage.
    s.line(std::string("    { format: ") + f.accumulation +
           ", blend: { color: { operation: \"add\", srcFactor: \"one\", dstFactor: \"one\" }, "
           "alpha: { operation: \"add\", srcFactor: \"one\", dstFactor: \"one\" } } },");
    s.line(std::string("    { format: ") + f.revealage +
           ", blend: { color: { operation: \"add\", srcFactor: \"zero\", dstFactor: \"one-minus-src\" }, "
           "alpha: { operation: \"add\", srcFactor: \"zero\", dstFactor: \"one-minus-src\" } } },");
    s.line("  ],");
    s.line("};");
    writeDepth(s, CodeTarget::WebGPU, false, true);
    s.line("// The composite's pipeline, into the opaque scene's colour target (its format: format):");
    s.line("/** @type {GPUFragmentState} */");
    s.line("const compositeFragment = {");
    s.line("  module: device.createShaderModule({ code: oitCompositeCode }),");
    s.line("  entryPoint: \"oitComposite\",");
    s.line("  targets: [");
    // Shorthand for format: format, so the reader's code must have a variable of that name holding
    // the scene's format, a replacement for which would be guesswork.
    s.line("    { format, blend: { color: { operation: \"add\", srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" }, "
           "alpha: { operation: \"add\", srcFactor: \"one-minus-src-alpha\", dstFactor: \"src-alpha\" } } },");
    s.line("  ],");
    s.line("};");
}

// ShaderLab states are commands within a pass, so two passes' worth are listed one after the
// other. Creating, binding and clearing the targets is left to the reader's script, as the first
// comment tells.
void writeShaderLab(Snippet& s, const Formats& f, const WeightedCode& w) {
    s.line(std::string("// The layers' pass, into two render targets: ") + f.accumulation + " cleared to 0 and " +
           f.revealage + " cleared to 1, with the opaque depth");
    // The number after Blend is the render target. Without it the command would apply to both, and
    // one of them would be blended the wrong way.
    s.line("Blend 0 One One");
    s.line("Blend 1 Zero OneMinusSrcColor");
    s.line("ZWrite Off");
    s.line("// The composite's pass, into the opaque scene's target:");
    s.line("Blend OneMinusSrcAlpha SrcAlpha");
    // The full-screen triangle has to cover every pixel, whatever depth the opaque scene left
    // there.
    s.line("ZTest Always");
    s.line("ZWrite Off");
    // The same HLSL as for Direct3D; only the way of naming the entry point differs.
    s.text += comment("The layers' fragment shader, for the pass's HLSLPROGRAM", "HLSL, #pragma fragment oitLayerMain",
                      weightedLayerShader(ShadingLanguage::Hlsl, w));
    s.text += comment("The composite's fragment shader", "HLSL, #pragma fragment oitCompositeMain",
                      weightedCompositeShader(ShadingLanguage::Hlsl));
}

}  // namespace

// Picks the writer for the target and frames its output: a heading that lists the layers, then the
// writer's text, then the render target's format if one is given. The layers may be drawn in any
// order because the accumulation only adds and the revealage only multiplies, and neither depends
// on order.
std::string weightedCodeText(CodeTarget target, const WeightedCode& weighted, const std::vector<LayerCode>& layers,
                             const TargetFormat* renderTarget) {
    const char* api = targetEntry(target).name;
    // These two cannot blend two targets in different ways, so they get the reason and then the
    // ordinary text for each layer. renderTarget is passed along, and the return skips the code at
    // the end that would add its format here.
    if (target == CodeTarget::ThreeJs || target == CodeTarget::Canvas) {
        std::string why = target == CodeTarget::ThreeJs
                              ? "// three.js has no per-attachment blend state: a material blends one way into every "
                                "target of a WebGLRenderTarget with count 2, so the revealage cannot take GL_ZERO, "
                                "GL_ONE_MINUS_SRC_COLOR while the accumulation takes GL_ONE, GL_ONE. Weighted blended "
                                "OIT needs raw WebGL 2 (the WebGL 2 text). Each layer as blended instead:\n"
                              : "// The canvas has one bitmap and no float one: it cannot hold two sums, and "
                                "globalCompositeOperation blends every channel one way. Weighted blended OIT needs "
                                "WebGL 2 (the WebGL 2 text). Each layer as blended instead:\n";
        return why + layersCodeText(target, layers, renderTarget);
    }
    // A blank LayerBlend is enough to fill the snippet: the writers above spell out their own
    // factors and take nothing from it. They all append to the empty text at the end.
    Snippet s{"oit", carryOver(target, LayerBlend()), ""};
    s.line(std::string("// Weighted blended OIT, ") + api +
           ": the layers " + layerList(layers) +
           " in any order into an accumulation and a revealage target, then composited over the opaque scene");
    // Chosen once here, so that the writers never look at the GL format themselves.
    Formats f = formatsIn(target, weighted.accumulationFormat);
    switch (target) {
    case CodeTarget::OpenGL: writeOpenGl(s, f, weighted); break;
    case CodeTarget::WebGL: writeWebGl(s, f, weighted); break;
    case CodeTarget::Vulkan: writeVulkan(s, f, weighted); break;
    case CodeTarget::Direct3D11: writeDirect3D(s, f, weighted, false); break;
    case CodeTarget::Direct3D12: writeDirect3D(s, f, weighted, true); break;
    case CodeTarget::Metal: writeMetal(s, f, weighted); break;
    case CodeTarget::WebGPU: writeWebGpu(s, f, weighted); break;
    case CodeTarget::ShaderLab: writeShaderLab(s, f, weighted); break;
    default: break;
    }
    // Describes the target the composite draws into, not the two float targets. Both a null
    // pointer and a format of 0 mean there is nothing to describe. The single name "composite"
    // gives Metal one pixel format line, as only that pipeline draws there.
    if (renderTarget != nullptr && renderTarget->internalFormat != 0)
        s.text += "\n" + renderTargetText(target, *renderTarget, {"composite"});
    return s.text;
}
