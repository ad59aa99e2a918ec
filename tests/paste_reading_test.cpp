// Blend code read back into a layer's stage: the copied text of every
// factor, equation and the constant gives back the same stage; snippets
// written by hand in real code's styles give theirs; bad text is refused
// with its reason and the layer unchanged.
#include "carry_over.h"
#include "copy_as.h"
#include "compositing_operators.h"
#include "paste_generator.h"
#include "paste.h"
#include "paste_reading.h"

#include <gtest/gtest.h>

#include <GL/glext.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The stage most tests here start from: the front over the back by its alpha, with the same factor
// pair for colour and alpha. Whatever it does not set keeps LayerBlend's defaults, so equations,
// write mask, logic op and constant in an expected stage built on it are those defaults.
LayerBlend straight() {
    LayerBlend b;
    b.colourSource = b.alphaSource = GL_SRC_ALPHA;
    b.colourDestination = b.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    return b;
}

// Compares what the blend does, field by field. Neither alphaLinked nor premultipliedSource is
// looked at, so a test that cares about one of them has to check it itself. The constant is
// compared exactly and even when no factor uses it, so the two stages must agree on an unused
// constant too; values such as 0.25 and 0.75 are exact in binary and survive being written and
// read.
bool sameStage(const LayerBlend& a, const LayerBlend& b) {
    return a.colourSource == b.colourSource && a.colourDestination == b.colourDestination &&
           a.alphaSource == b.alphaSource && a.alphaDestination == b.alphaDestination &&
           a.colourEquation == b.colourEquation && a.alphaEquation == b.alphaEquation && a.logicOp == b.logicOp &&
           std::equal(a.writeMask, a.writeMask + 4, b.writeMask) && std::equal(a.constant, a.constant + 4, b.constant);
}

// The stage as the target's text says it: its own factors where it renames one.
LayerBlend asWritten(CodeTarget target, LayerBlend b) {
    // The expectation comes from carryOver, not from the stage passed in, since a target may name
    // another factor than the one asked for. The round trip therefore holds the reader to
    // carryOver's account of the text.
    TargetBlend written = carryOver(target, b);
    b.colourSource = written.factors[ColourSource];
    b.colourDestination = written.factors[ColourDestination];
    b.alphaSource = written.factors[AlphaSource];
    b.alphaDestination = written.factors[AlphaDestination];
    // Worked out again because a renamed factor can make the alpha pair equal to the colour pair,
    // or part them. sameStage does not look at it; it keeps the returned stage consistent in
    // itself.
    b.alphaLinked = b.alphaSource == b.colourSource && b.alphaDestination == b.colourDestination;
    // A constant that no factor uses stays the stage's own here. That matches a reading only when
    // the layer pasted onto held the same constant, which the caller has to arrange.
    if (written.usesConstant) std::copy(written.constant, written.constant + 4, b.constant);
    if (written.logicOpName == nullptr) b.logicOp = 0;  // the target has none: the text blends instead
    // All channels or none where the target masks no single one.
    if (!targetEntry(target).masksEachChannel) std::fill(b.writeMask, b.writeMask + 4, !written.writesNone);
    // With channel 1 alone masked off, a target that masks no single channel has by now turned the
    // mask into four times true. Where carryOver reports writesNone it is four times false.
    return b;
}

// Takes 43 stages through nine targets: 18 factors as source and again as destination, four
// equations, one separate alpha, one logic op and one mask. The canvas is not among the targets,
// since it names whole operators instead of factors; it has its own test below.
TEST(PasteReading, TheCopiedTextGivesBackItsStage) {
    std::vector<LayerBlend> states;
    const GLenum factors[] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                              GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                              GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_CONSTANT_ALPHA,
                              GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR, GL_SRC1_ALPHA,
                              GL_ONE_MINUS_SRC1_ALPHA};
    // Each factor is tried on one side at a time with the other side left as in straight(), so a
    // failure points at the side that was misread.
    for (GLenum f : factors) {
        LayerBlend b = straight();
        // Two channels with different values, so a constant whose channels were swapped or dropped
        // in the text would show. The destination variant below starts again from straight() and
        // so has the default constant.
        b.constant[0] = 0.25f, b.constant[3] = 0.5f;
        b.colourSource = b.alphaSource = f;
        states.push_back(b);
        b = straight();
        b.colourDestination = b.alphaDestination = f;
        states.push_back(b);
    }
    // The colour equation alone changes and the alpha equation keeps its default, so the text has
    // to carry the two halves apart.
    for (GLenum e : {GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX}) {
        LayerBlend b = straight();
        b.colourEquation = e;
        states.push_back(b);
    }
    // Colour and alpha with different factors, which a text that writes one pair for both would
    // lose.
    LayerBlend separate = straight();
    separate.alphaLinked = false;
    separate.alphaSource = GL_ONE;
    separate.alphaDestination = GL_ZERO;
    states.push_back(separate);
    // A target without logic ops writes the blend instead; asWritten then expects a logicOp of 0,
    // not GL_XOR.
    LayerBlend logic = straight();
    logic.logicOp = GL_XOR;
    states.push_back(logic);
    LayerBlend masked = straight();
    masked.writeMask[1] = false;
    states.push_back(masked);
    for (CodeTarget target : {CodeTarget::OpenGL, CodeTarget::WebGL, CodeTarget::Vulkan, CodeTarget::Direct3D11,
                              CodeTarget::Direct3D12, CodeTarget::Metal, CodeTarget::WebGPU, CodeTarget::ThreeJs,
                              CodeTarget::ShaderLab}) {
        for (const LayerBlend& state : states) {
            std::string text = codeText(target, state, "front");
            if (!carryOver(target, state).writable()) continue;  // no factors written: nothing of them to read
            // A constant no factor uses is not written: the layer keeps its own.
            LayerBlend onto;
            // Take the stage with source GL_ONE and constant 0.25, 0, 0, 0.5: no factor uses the
            // constant, so the text leaves it out and the reading has to return the one already on
            // the layer. Without this copy sameStage would fail on it. When the constant is used,
            // onto keeps its defaults instead, so the right values can come from the text alone.
            if (!carryOver(target, state).usesConstant) std::copy(state.constant, state.constant + 4, onto.constant);
            PasteReading read = readPastedBlend(text, onto);
            SCOPED_TRACE(text);
            ASSERT_TRUE(read.found) << read.refusal;
            // The reader is given the text and a layer but not the target, so this checks that it
            // tells the API from the text by itself.
            EXPECT_EQ(read.api, target);
            EXPECT_TRUE(sameStage(read.blend, asWritten(target, state)));
        }
    }
}

// Alpha to coverage as each API's Copy as writes it reads back on, in the
// same reading as the blend; a text that turns it off reads off; one that
// says nothing of it leaves the layer's as it is.
TEST(PasteReading, AlphaToCoverageReadsBackInEveryApiThatHasIt) {
    // The same nine targets as in the round trip above. Each text is pasted onto a default
    // LayerBlend, so the stage checked at the end has to come out of the text.
    for (CodeTarget target : {CodeTarget::OpenGL, CodeTarget::WebGL, CodeTarget::Vulkan, CodeTarget::Direct3D11,
                              CodeTarget::Direct3D12, CodeTarget::Metal, CodeTarget::WebGPU, CodeTarget::ThreeJs,
                              CodeTarget::ShaderLab}) {
        SCOPED_TRACE(targetEntry(target).label);
        LayerCode layer{"front", straight()};
        layer.alphaToCoverage = true;
        std::string text = layersCodeText(target, {layer});
        PasteReading read = readPastedBlend(text, LayerBlend{});
        ASSERT_TRUE(read.found) << read.refusal << "\n" << text;
        EXPECT_EQ(read.api, target);
        // Two flags, because "off" and "not mentioned" are different answers: coverageRead says
        // that the text spoke of it, alphaToCoverage says what it said.
        EXPECT_TRUE(read.coverageRead && read.alphaToCoverage) << text;
        EXPECT_TRUE(sameStage(read.blend, asWritten(target, straight()))) << text;
        // The same layer without coverage: its text must not count as having set it, or pasting it
        // would switch off the coverage of the layer it lands on.
        PasteReading plain = readPastedBlend(layersCodeText(target, {LayerCode{"front", straight()}}), LayerBlend{});
        EXPECT_FALSE(plain.coverageRead);
    }
    // The coverage statement stands after the blend in three of these and before it in one, so its
    // place in the text must not matter.
    const struct {
        std::string text;
        bool on;
    } offs[] = {{"glBlendFunc(GL_ONE, GL_ZERO); glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);", false},
                {"glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); glBlendFunc(GL_ONE, GL_ZERO);", true},
                {"desc.RenderTarget[0].SrcBlend = D3D11_BLEND_ONE; desc.AlphaToCoverageEnable = FALSE;", false},
                {"Blend One Zero\nAlphaToMask Off", false}};
    for (const auto& c : offs) {
        SCOPED_TRACE(c.text);
        PasteReading read = readPastedBlend(c.text, LayerBlend{});
        ASSERT_TRUE(read.found) << read.refusal;
        // Holds for the three that turn coverage off as well: switching it off is something read,
        // not something left out.
        EXPECT_TRUE(read.coverageRead);
        EXPECT_EQ(read.alphaToCoverage, c.on);
    }
}

// Each operator's canvas text gives back the operator's own stage.
// A layer's sampling as OpenGL's and WebGL's Copy as write it reads back
// whole; a text that sets one parameter keeps the layer's others; an unknown
// filter refuses the text; another API's text leaves the sampling alone.
TEST(PasteReading, TheCopiedSamplingGivesBackItsParameters) {
    LayerCode layer{"front", LayerBlend{}};
    layer.blend.colourSource = layer.blend.alphaSource = GL_SRC_ALPHA;
    layer.blend.colourDestination = layer.blend.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    // WebGPU takes an anisotropy only with every filter linear: the others' at 1 there.
    const LayerSampling samplings[] = {{GL_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE, 1.0f, false},
                                       {GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_MIRRORED_REPEAT, 1.0f, false},
                                       {GL_NEAREST, GL_NEAREST, GL_REPEAT, 1.0f, false},
                                       {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT, 16.0f, false}};
    // ShaderLab is left out here. The samplings differ from one another in filters and wrap, and
    // the last one alone asks for an anisotropy above 1, with linear filters throughout so that
    // WebGPU can take it as well.
    for (CodeTarget target : {CodeTarget::OpenGL, CodeTarget::WebGL, CodeTarget::WebGPU, CodeTarget::ThreeJs, CodeTarget::Vulkan,
                              CodeTarget::Direct3D11, CodeTarget::Direct3D12, CodeTarget::Metal})
        for (const LayerSampling& sampling : samplings) {
            layer.sampling = sampling;
            std::string text = layersCodeText(target, {layer});
            SCOPED_TRACE(text);
            PasteReading read = readPastedBlend(text, LayerBlend());
            ASSERT_TRUE(read.found) << read.refusal;
            EXPECT_TRUE(read.samplingRead);
            EXPECT_EQ(read.sampling.magFilter, sampling.magFilter);
            EXPECT_EQ(read.sampling.minFilter, sampling.minFilter);
            EXPECT_EQ(read.sampling.wrap, sampling.wrap);
            EXPECT_EQ(read.sampling.anisotropy, sampling.anisotropy);
            // The sampling must not crowd out the blend: both come from one reading. One factor is
            // enough to show that here, as the whole stage is compared in the round trip above.
            EXPECT_EQ(read.blend.colourSource, GLenum(GL_SRC_ALPHA));
        }
    // Unlike what the next text sets: its magnifying filter is GL_LINEAR and the text asks for
    // 0x2600, which is GL_NEAREST written as a number, so a line that was skipped would show. The
    // text has no blend call at all and still has to count as found.
    const LayerSampling current{GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_MIRRORED_REPEAT, 2.0f, false};
    PasteReading one = readPastedBlend("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, 0x2600);", LayerBlend(),
                                       current);
    ASSERT_TRUE(one.found) << one.refusal;
    EXPECT_EQ(one.sampling.magFilter, GLenum(GL_NEAREST));
    EXPECT_EQ(one.sampling.minFilter, current.minFilter);
    EXPECT_EQ(one.sampling.wrap, current.wrap);
    PasteReading bad = readPastedBlend(
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_CUBIC); glBlendFunc(GL_ONE, GL_ONE);", LayerBlend(),
        current);
    // One bad name refuses the whole text, although the glBlendFunc after it is well formed, and
    // the sampling handed back is the one passed in.
    EXPECT_FALSE(bad.found);
    EXPECT_EQ(bad.refusal, "GL_CUBIC is no min filter of OpenGL");
    EXPECT_EQ(bad.sampling.minFilter, current.minFilter);
    // The first sampling magnifies with GL_NEAREST, so the Vulkan text names VK_FILTER_NEAREST for
    // the replacement below to find. A sampling without a nearest filter would make find return
    // npos, and replace would then throw.
    layer.sampling = samplings[0];
    std::string vulkan = layersCodeText(CodeTarget::Vulkan, {layer});
    // Swaps the first VK_FILTER_NEAREST and nothing else, so the refusal can come from this one
    // name in a text that otherwise reads.
    vulkan.replace(vulkan.find("VK_FILTER_NEAREST"), std::strlen("VK_FILTER_NEAREST"), "VK_FILTER_CUBIC_EXT");
    PasteReading cubic = readPastedBlend(vulkan, LayerBlend(), current);
    EXPECT_FALSE(cubic.found);
    EXPECT_EQ(cubic.refusal, "VK_FILTER_CUBIC_EXT is no filter of Vulkan");
    EXPECT_EQ(cubic.sampling.magFilter, current.magFilter) << "a refused text changed the sampling";
    // Metal's descriptors as Swift writes them.
    PasteReading swift = readPastedBlend(
        "let attachment = descriptor.colorAttachments[0]!\n"
        "attachment.isBlendingEnabled = true\n"
        "attachment.sourceRGBBlendFactor = .sourceAlpha\n"
        "attachment.destinationRGBBlendFactor = .oneMinusSourceAlpha\n"
        "let sampler = MTLSamplerDescriptor()\n"
        "sampler.magFilter = .nearest\n"
        "sampler.minFilter = .linear\n"
        "sampler.mipFilter = .linear\n"
        "sampler.sAddressMode = .mirrorRepeat\n",
        LayerBlend(), current);
    ASSERT_TRUE(swift.found) << swift.refusal;
    EXPECT_EQ(swift.api, CodeTarget::Metal);
    EXPECT_EQ(swift.sampling.magFilter, GLenum(GL_NEAREST));
    // Metal sets the minifying filter and the mip filter apart, where GL has one enum for the
    // pair: .linear with .linear becomes GL_LINEAR_MIPMAP_LINEAR.
    EXPECT_EQ(swift.sampling.minFilter, GLenum(GL_LINEAR_MIPMAP_LINEAR));
    // The text gives an address mode for s alone, and that is enough to set the layer's one wrap
    // value.
    EXPECT_EQ(swift.sampling.wrap, GLenum(GL_MIRRORED_REPEAT));
    PasteReading other = readPastedBlend("ShaderLab { Blend One One }", LayerBlend(), current);
    // False tells the caller to leave the layer's sampling as it is. The sampling in the reading
    // cannot tell it that, as it may simply equal the one passed in.
    EXPECT_FALSE(other.samplingRead);
}

TEST(PasteReading, EveryCanvasOperatorGivesBackItsRecipe) {
    for (const CompositingOperator& op : CompositingOperators) {
        SCOPED_TRACE(op.name);
        std::string text = std::string("ctx.globalCompositeOperation = \"") + op.name + "\";";
        PasteReading read = readPastedBlend(text, LayerBlend());
        ASSERT_TRUE(read.found) << read.refusal;
        EXPECT_EQ(read.api, CodeTarget::Canvas);
        // The operator is found again from the stage that was read, and has to be the same row of
        // the table, which the pointer difference gives as an index. Two rows whose stages
        // operatorOf cannot tell apart would fail here, so a new operator needs a recipe of its
        // own.
        EXPECT_EQ(operatorOf(read.blend), int(&op - CompositingOperators));
        // Checked by itself because the recipes expect a source with its colour already multiplied
        // by alpha, and neither the factors nor sameStage would show that it is missing.
        EXPECT_TRUE(read.blend.premultipliedSource);
    }
    // CSS names its blend modes as the canvas does, so the stylesheet line ends in the same table.
    PasteReading css = readPastedBlend("div { mix-blend-mode: screen; }", LayerBlend());
    ASSERT_TRUE(css.found) << css.refusal;
    EXPECT_STREQ(CompositingOperators[operatorOf(css.blend)].name, "screen");
}

TEST(PasteReading, SnippetsInRealCodesStylesGiveTheirStage) {
    LayerBlend additive;
    additive.colourSource = additive.alphaSource = GL_ONE;
    additive.colourDestination = additive.alphaDestination = GL_ONE;
    // Each text goes onto a default LayerBlend, so want must hold that default wherever the text
    // sets nothing. GL's enums may be given as numbers in either base, even in one call: 0x0302 is
    // 770, GL_SRC_ALPHA, and 771 is GL_ONE_MINUS_SRC_ALPHA.
    const struct {
        const char* what;
        const char* text;
        LayerBlend want;
    } cases[] = {
        {"variables", "GLenum src = GL_SRC_ALPHA;\nGLenum dst = GL_ONE_MINUS_SRC_ALPHA;\nglEnable(GL_BLEND);\nglBlendFunc(src, dst);",
         straight()},
        {"a macro", "#define ADD GL_ONE\nglBlendFunc( ADD , ADD ) ;", additive},
        {"several on a line, comments", "glEnable(GL_BLEND); /* additive */ glBlendFunc(GL_ONE, GL_ONE); // glow", additive},
        {"minified WebGL, any context name", "c.enable(c.BLEND),c.blendFunc(c.SRC_ALPHA,c.ONE_MINUS_SRC_ALPHA)", straight()},
        {"WebGL's constants on the class", "gl.blendFunc(WebGL2RenderingContext.ONE, WebGL2RenderingContext.ONE);", additive},
        {"Vulkan, designated", "VkPipelineColorBlendAttachmentState a = { .blendEnable = VK_TRUE,\n"
                               "  .srcColorBlendFactor = VK_BLEND_FACTOR_ONE, .dstColorBlendFactor = VK_BLEND_FACTOR_ONE,\n"
                               "  .colorBlendOp = VK_BLEND_OP_ADD, .srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE,\n"
                               "  .dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE, .alphaBlendOp = VK_BLEND_OP_ADD,\n"
                               "  .colorWriteMask = 0xF };", additive},
        {"Direct3D 11, member assignments", "rt.BlendEnable = TRUE; rt.SrcBlend = D3D11_BLEND_SRC_ALPHA;\n"
                                            "rt.DestBlend = D3D11_BLEND_INV_SRC_ALPHA; rt.SrcBlendAlpha = D3D11_BLEND_SRC_ALPHA;\n"
                                            "rt.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;", straight()},
        {"WebGPU minified, the mask's flags summed",
         "targets:[{format:f,blend:{color:{srcFactor:\"src-alpha\",dstFactor:\"one-minus-src-alpha\"},"
         "alpha:{srcFactor:\"src-alpha\",dstFactor:\"one-minus-src-alpha\"}},writeMask:0x7}]",
         [] {
             // WebGPU's mask flags are red 1, green 2, blue 4 and alpha 8. The text's 0x7 is 1 + 2
             // + 4, so alpha is the one channel not written.
             LayerBlend b = straight();
             b.writeMask[3] = false;
             return b;
         }()},
        {"WebGPU, its defaults left out", "const blend = {color: {srcFactor: 'one', dstFactor: 'one'}, alpha: {dstFactor: 'one'}};",
         additive},
        {"three.js additive, premultiplied", "const m = new THREE.MeshBasicMaterial({ blending: THREE.AdditiveBlending,\n"
                                             "  transparent: true, premultipliedAlpha: true });", additive},
        {"three.js normal, imported names", "material.transparent = true; material.blending = NormalBlending;",
         [] {
             // NormalBlending in three.js blends colour by the source's alpha but takes the source
             // alpha itself whole, so the alpha pair differs from straight() in its source factor.
             LayerBlend b = straight();
             b.alphaSource = GL_ONE;
             b.alphaLinked = false;
             return b;
         }()},
        {"Vulkan, by place", "VkPipelineColorBlendAttachmentState att = {VK_TRUE, VK_BLEND_FACTOR_SRC_ALPHA,\n"
                             "  VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_OP_ADD, VK_BLEND_FACTOR_SRC_ALPHA,\n"
                             "  VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_OP_ADD, 0xf};", straight()},
        {"Vulkan, an array of them: the first", "VkPipelineColorBlendAttachmentState attachments[2] = {\n"
                                                "  {VK_TRUE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_OP_ADD,\n"
                                                "   VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_OP_ADD, 0xF},\n"
                                                "  {VK_FALSE, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ZERO}};", additive},
        {"Vulkan, C++ braces, the rest left zero",
         "auto att = VkPipelineColorBlendAttachmentState{VK_TRUE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE};",
         [] {
             // C++ sets the members left out of the braces to zero, and in Vulkan zero has a
             // meaning for each: VK_BLEND_FACTOR_ZERO for the alpha factors, VK_BLEND_OP_ADD for
             // the equations, and a colorWriteMask that writes no channel. The mask must therefore
             // come back empty, not at its default.
             LayerBlend b;
             b.colourSource = b.colourDestination = GL_ONE;
             b.alphaSource = b.alphaDestination = GL_ZERO;
             std::fill(b.writeMask, b.writeMask + 4, false);
             return b;
         }()},
        {"Vulkan, the colour blend state by place",
         "VkPipelineColorBlendStateCreateInfo info = {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO,\n"
         "  NULL, 0, VK_TRUE, VK_LOGIC_OP_XOR, 1, &att, {0.0f, 0.5f, 0.0f, 1.0f}};",
         [] {
             // This record holds no factors, just a pointer to them, so the factors expected are
             // those of the layer pasted onto. The logic op and the four constants are what the
             // text adds.
             LayerBlend b;
             b.logicOp = GL_XOR;
             b.constant[1] = 0.5f, b.constant[3] = 1.0f;
             return b;
         }()},
        {"Direct3D 11, the blend desc by place",
         "D3D11_BLEND_DESC desc = { FALSE, FALSE, { { TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA,\n"
         "  D3D11_BLEND_OP_ADD, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,\n"
         "  D3D11_COLOR_WRITE_ENABLE_ALL } } };", straight()},
        {"Direct3D 11, cleared, then its fields",
         "D3D11_BLEND_DESC desc = {};\ndesc.RenderTarget[0].BlendEnable = TRUE;\n"
         "desc.RenderTarget[0].SrcBlend = desc.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;\n"
         "desc.RenderTarget[0].DestBlend = D3D11_BLEND_ONE; desc.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ONE;",
         additive},
        {"Direct3D 12, the render-target desc by place",
         "const D3D12_RENDER_TARGET_BLEND_DESC rt = { TRUE, FALSE, D3D12_BLEND_ONE, D3D12_BLEND_ONE,\n"
         "  D3D12_BLEND_OP_ADD, D3D12_BLEND_ONE, D3D12_BLEND_ONE, D3D12_BLEND_OP_ADD, D3D12_LOGIC_OP_NOOP,\n"
         "  D3D12_COLOR_WRITE_ENABLE_ALL };", additive},
        {"Metal, Objective-C", "MTLRenderPipelineColorAttachmentDescriptor *a = desc.colorAttachments[0];\n"
                               "a.blendingEnabled = YES;\n"
                               "a.sourceRGBBlendFactor = a.sourceAlphaBlendFactor = MTLBlendFactorOne;\n"
                               "a.destinationRGBBlendFactor = MTLBlendFactorOne;\n"
                               "a.destinationAlphaBlendFactor = MTLBlendFactorOne;\n"
                               "a.rgbBlendOperation = MTLBlendOperationAdd;", additive},
        {"ShaderLab, in its pass", "SubShader { Tags { \"Queue\"=\"Transparent\" }\n  Pass {\n    ZWrite Off\n"
                                   "    Blend SrcAlpha OneMinusSrcAlpha\n    BlendOp Add\n  }\n}", straight()},
        {"GL's enums as numbers, as traces write them", "glEnable(0x0BE2); glBlendFunc(0x0302, 771);", straight()},
        {"minified WebGL with numbers", "e.enable(3042),e.blendFunc(770,771)", straight()},
        {"a chain of names", "GLenum a, b; a = b = GL_ONE; glBlendFunc(a, b);", additive},
        {"Metal, its own defaults where the layer had others", "a.destinationRGBBlendFactor = MTLBlendFactorOne;",
         [] {
             // One property is set in the text, so all the other fields of the reading have to
             // equal a default LayerBlend.
             LayerBlend b;
             b.colourDestination = GL_ONE;
             return b;
         }()},
        {"Direct3D's constant from the array OMSetBlendFactor names",
         "D3D12_RENDER_TARGET_BLEND_DESC rt = {TRUE, FALSE, D3D12_BLEND_BLEND_FACTOR, D3D12_BLEND_ZERO,\n"
         "  D3D12_BLEND_OP_ADD, D3D12_BLEND_ONE, D3D12_BLEND_ZERO, D3D12_BLEND_OP_ADD, D3D12_LOGIC_OP_NOOP,\n"
         "  D3D12_COLOR_WRITE_ENABLE_ALL};\nconst FLOAT tint[4] = {0.25f, 0.5f, 0.75f, 1.0f};\n"
         "commandList->OMSetBlendFactor(tint);",
         [] {
             // The constant is not in the call but in the array it names, so the reader has to
             // look tint up; four different values show that their order is kept.
             // D3D12_BLEND_BLEND_FACTOR in the colour half is GL_CONSTANT_COLOR. The destinations
             // stay at LayerBlend's defaults, which have to agree with the text's
             // D3D12_BLEND_ZERO.
             LayerBlend b;
             b.colourSource = GL_CONSTANT_COLOR;
             b.alphaSource = GL_ONE;
             b.alphaLinked = false;
             b.constant[0] = 0.25f, b.constant[1] = 0.5f, b.constant[2] = 0.75f, b.constant[3] = 1.0f;
             return b;
         }()},
        {"Metal, Swift", "let a = descriptor.colorAttachments[0]!\na.isBlendingEnabled = true\n"
                         "a.sourceRGBBlendFactor = .sourceAlpha\na.destinationRGBBlendFactor = .oneMinusSourceAlpha\n"
                         "a.sourceAlphaBlendFactor = .sourceAlpha\na.destinationAlphaBlendFactor = .oneMinusSourceAlpha\n"
                         "a.writeMask = .all", straight()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PasteReading read = readPastedBlend(c.text, LayerBlend());
        // A text that is not found ends the whole test, so the cases after it do not run; a wrong
        // stage is reported and the loop goes on.
        ASSERT_TRUE(read.found) << read.refusal;
        EXPECT_TRUE(sameStage(read.blend, c.want));
    }
}

TEST(PasteReading, BadTextIsRefusedWithItsReasonAndChangesNothing) {
    // The refusals quote the name or number as the text has it. 1e400 is beyond a double and 1e39f
    // beyond a float, whose largest value is about 3.4e38, so both are reported as not finite,
    // while 0x7fffffff is a proper number that is far above 1. The Direct3D list with DestBlend
    // left out is refused where a short Vulkan list above is read, because Direct3D's blend values
    // start at 1 and zero names none of them.
    const struct {
        const char* what;
        // A std::string and not a char pointer, since one case starts with a zero byte: built with
        // its length of 5, it keeps all its bytes.
        std::string text;
        std::string reason;  // "" for no blend state at all
    } cases[] = {
        {"an unknown factor", "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_MAGIC);",
         "GL_ONE_MINUS_SRC_MAGIC is no blend factor of OpenGL"},
        {"another API's name", "glBlendFunc(GL_SRC_ALPHA, VK_BLEND_FACTOR_ONE);", "VK_BLEND_FACTOR_ONE is no blend factor of OpenGL"},
        {"too few arguments", "glBlendFuncSeparate(GL_ONE, GL_ZERO);", "glBlendFuncSeparate takes 4 arguments, not 2"},
        {"a Direct3D list that leaves its blends out", "D3D11_RENDER_TARGET_BLEND_DESC rt = {TRUE, D3D11_BLEND_ONE};",
         "D3D11_RENDER_TARGET_BLEND_DESC leaves DestBlend out, and its zero is no value of Direct3D 11"},
        {"a Vulkan list with a factor of another API's",
         "VkPipelineColorBlendAttachmentState a = {VK_TRUE, GL_ONE, VK_BLEND_FACTOR_ONE};",
         "GL_ONE is no blend factor of Vulkan"},
        {"a truncated call", "glBlendFunc(GL_SRC_ALPHA, GL_ONE", ""},
        {"no blend code", "int main() { return 0; }", ""},
        {"binary bytes", std::string("\x00\xff\xfe(\x01", 5), ""},
        {"1 MiB of text", std::string(1 << 20, '('), ""},
        // Constants a setup would refuse.
        {"an infinite constant", "glBlendColor(1e400, 0, 0, 0);", "1e400 is not a finite number for glBlendColor"},
        {"a constant past one", "glBlendColor(0, 0, 0, 0x7fffffff);", "0x7fffffff is out of range (0 to 1) for glBlendColor"},
        {"a constant below zero", "glBlendColor(-0.5f, 0, 0, 0);", "-0.5f is out of range (0 to 1) for glBlendColor"},
        {"a constant that is no number", "glBlendColor(NAN, 0, 0, 0);", "NAN is no number for glBlendColor"},
        {"Vulkan's constants", "VkPipelineColorBlendStateCreateInfo i = {};\ni.blendConstants = {0.0f, 2.0f, 0.0f, 0.0f};",
         "2.0f is out of range (0 to 1) for blendConstants"},
        {"Direct3D's", "D3D11_BLEND_DESC d = {}; float BlendFactor[4] = {0, 0, 1e39f, 0};",
         "1e39f is not a finite number for BlendFactor"},
        {"Metal's", "MTLRenderPipelineColorAttachmentDescriptor *a;\n[encoder setBlendColorRed:0 green:0 blue:1.5 alpha:1];",
         "1.5 is out of range (0 to 1) for setBlendColor"},
        {"WebGPU's", "pass.setBlendConstant([0, 0, 0, 1e400]);", "1e400 is not a finite number for setBlendConstant"},
        {"three.js's", "m.blending = THREE.NormalBlending; m.blendAlpha = 3;", "3 is out of range (0 to 1) for blendAlpha"},
        {"a Direct3D 12 desc given Direct3D 11's names",
         "D3D12_RENDER_TARGET_BLEND_DESC rt = {TRUE, FALSE, D3D11_BLEND_ONE, D3D12_BLEND_ONE};",
         "D3D11_BLEND_ONE is no blend factor of Direct3D 12 but of Direct3D 11"},
    };
    // Set apart from a default LayerBlend in its factors and in one constant channel, so a refusal
    // that hands back a fresh stage, or one already partly changed, would fail the comparison
    // below.
    LayerBlend before = straight();
    before.constant[2] = 0.75f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PasteReading read = readPastedBlend(c.text, before);
        EXPECT_FALSE(read.found);
        // An empty reason is a result of its own: the text held no blend state, which is not the
        // same as a state with something wrong in it.
        EXPECT_EQ(read.refusal, c.reason);
        EXPECT_TRUE(sameStage(read.blend, before));
    }
}

// A text that sets the same part of the state again, or sets one after a
// draw, holds one state a layer: each API's, and the whole scene as Copy as
// writes it, give its states in order.
TEST(PasteReading, SeveralStatesAreReadInOrder) {
    LayerBlend additive;
    additive.colourSource = additive.alphaSource = GL_ONE;
    additive.colourDestination = additive.alphaDestination = GL_ONE;
    // The source times the colour behind it. Its factors differ from those of the other two
    // stages, so states that came back in the wrong order would show.
    LayerBlend multiply;
    multiply.colourSource = multiply.alphaSource = GL_DST_COLOR;
    multiply.colourDestination = multiply.alphaDestination = GL_ZERO;
    // A new state begins when a part is set again or when any part is set after a draw, and it
    // starts from the state before it. In the second GL case the text after the draw sets nothing
    // but the equation, so the second state keeps GL_ONE, GL_ONE and both are additive.
    const struct {
        const char* what;
        std::string text;
        std::vector<LayerBlend> states;
    } cases[] = {
        {"GL, a func again", "glEnable(GL_BLEND);\nglBlendFunc(GL_ONE, GL_ONE);\ndrawQuad(a);\n"
                             "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\ndrawQuad(b);",
         {additive, straight()}},
        {"GL, a part after a draw", "glBlendFunc(GL_ONE, GL_ONE); glDrawArrays(GL_TRIANGLES, 0, 6);\n"
                                    "glBlendEquation(GL_FUNC_ADD); glDrawArrays(GL_TRIANGLES, 0, 6);",
         {additive, additive}},
        {"WebGL, three draws", "gl.blendFunc(gl.ONE, gl.ONE); gl.drawArrays(gl.TRIANGLES, 0, 6);\n"
                               "gl.blendFunc(gl.DST_COLOR, gl.ZERO); gl.drawArrays(gl.TRIANGLES, 0, 6);\n"
                               "gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA); gl.drawArrays(gl.TRIANGLES, 0, 6);",
         {additive, multiply, straight()}},
        {"Vulkan, two records", "VkPipelineColorBlendAttachmentState glow = {VK_TRUE, VK_BLEND_FACTOR_ONE,\n"
                                "  VK_BLEND_FACTOR_ONE, VK_BLEND_OP_ADD, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE,\n"
                                "  VK_BLEND_OP_ADD, 0xF};\n"
                                "VkPipelineColorBlendAttachmentState over = {VK_TRUE, VK_BLEND_FACTOR_SRC_ALPHA,\n"
                                "  VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_OP_ADD, VK_BLEND_FACTOR_SRC_ALPHA,\n"
                                "  VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_OP_ADD, 0xF};",
         {additive, straight()}},
        {"ShaderLab, two passes", "Pass { Blend One One }\nPass { Blend DstColor Zero }", {additive, multiply}},
        {"the canvas, two operators", "ctx.globalCompositeOperation = 'lighter'; ctx.drawImage(a, 0, 0);\n"
                                      "ctx.globalCompositeOperation = 'source-over'; ctx.drawImage(b, 0, 0);",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PasteReading read = readPastedBlend(c.text, LayerBlend());
        ASSERT_TRUE(read.found) << read.refusal;
        // An empty list marks the case in which the states are counted but not compared.
        if (c.states.empty()) {  // the canvas: premultiplied recipes, two of them
            EXPECT_EQ(read.stateCount(), 2);
            continue;
        }
        ASSERT_EQ(read.stateCount(), int(c.states.size()));
        for (std::size_t k = 0; k < c.states.size(); ++k) {
            // The last state is in blend and the ones before it are in earlier, in the order of
            // the text. With three states, k = 0 and 1 come from earlier and k = 2 from blend.
            const LayerBlend& got = k + 1 < c.states.size() ? read.earlier[k].blend : read.blend;
            EXPECT_TRUE(sameStage(got, c.states[k])) << "state " << k;
        }
    }
    // Copy as of a whole scene of three layers: three states, the layers' own.
    for (CodeTarget target : {CodeTarget::OpenGL, CodeTarget::WebGL, CodeTarget::Vulkan, CodeTarget::Direct3D11,
                              CodeTarget::Metal, CodeTarget::ShaderLab}) {
        // Three different stages, none of which uses the constant, so each can be compared through
        // asWritten without preparing the layer pasted onto.
        std::vector<LayerCode> layers = {{"back", additive}, {"front", straight()}, {"layer3", multiply}};
        std::string text = layersCodeText(target, layers);
        SCOPED_TRACE(text);
        PasteReading read = readPastedBlend(text, LayerBlend());
        ASSERT_TRUE(read.found) << read.refusal;
        ASSERT_EQ(read.stateCount(), 3);
        EXPECT_TRUE(sameStage(read.earlier[0].blend, asWritten(target, additive)));
        EXPECT_TRUE(sameStage(read.earlier[1].blend, asWritten(target, straight())));
        EXPECT_TRUE(sameStage(read.blend, asWritten(target, multiply)));
    }
}

// Every statement a reader passes over is said to be unread, however it is written.
TEST(PasteReading, WhatIsNotReadIsListed) {
    // The unread list is compared whole, so a statement listed without need fails as much as one
    // left out. GLenum s is not listed, because the call uses it, and neither is transparent:
    // true, which counts as read beside the blending. Entries come without their closing
    // semicolon.
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> unread;
    } cases[] = {
        {"another API's line is no GL variable", "glBlendFunc(GL_ONE, GL_ONE);\natt.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;",
         {"att.srcColorBlendFactor = VK_BLEND_FACTOR_ONE"}},
        {"a variable no call uses", "GLenum unused = GL_ZERO; GLenum s = GL_ONE; glBlendFunc(s, s);", {"GLenum unused = GL_ZERO"}},
        {"three.js lines under WebGPU", "const blend = {color: {srcFactor: 'one', dstFactor: 'one'}, alpha: {}};\n"
                                        "material.depthWrite = false;",
         {"material.depthWrite = false"}},
        {"three.js's own properties it does not read",
         "new THREE.MeshBasicMaterial({ blending: THREE.AdditiveBlending, depthWrite: false, transparent: true })",
         {"depthWrite: false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PasteReading read = readPastedBlend(c.text, LayerBlend());
        ASSERT_TRUE(read.found) << read.refusal;
        EXPECT_EQ(read.unread, c.unread);
    }
}

// The fuzzer's kept inputs, read again: each gives a reading or a refusal.
TEST(PasteReading, TheFuzzersKeptInputsReadAsBefore) {
    int replayed = 0;
    // The folder is walked in no fixed order, so no file may depend on another one having been
    // read first.
    for (const auto& entry : std::filesystem::directory_iterator(PALVANE_PASTE_REGRESSIONS)) {
        // Opened as binary so that the bytes reach the reader unchanged, line ends and zero bytes
        // included.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        LayerBlend before = straight();
        // What is read is the text expandedPaste makes of the file's bytes, not the bytes
        // themselves, so a file added here has to be in the form that function takes.
        PasteReading read = readPastedBlend(expandedPaste(bytes.str()), before);
        // The file's name says what is expected: one that starts with "bad-" must be refused and
        // all others must be read. The search is bound to position 0, so "bad-" further along in a
        // name does not count.
        bool bad = entry.path().filename().string().rfind("bad-", 0) == 0;
        EXPECT_EQ(read.found, !bad) << entry.path() << ": " << read.refusal;
        if (!read.found) {
            EXPECT_TRUE(sameStage(read.blend, before)) << entry.path();
        }
        ++replayed;
    }
    // With an empty folder the loop would check nothing and the test would pass.
    EXPECT_GT(replayed, 0);
}

}  // namespace
