// The targets this machine cannot compile for: every name the Metal and
// ShaderLab text uses, for every blend case, is one their documentation
// gives. And the text of each target says what does not carry over, for the
// states that meet its limits, and nothing for plain blending.
#define GL_GLEXT_PROTOTYPES
#include "blend_cases.h"
#include "copy_as.h"
#include "example_writing.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {

// Apple's Metal documentation: MTLBlendFactor, MTLBlendOperation,
// MTLColorWriteMask, MTLRenderPipelineColorAttachmentDescriptor's properties,
// MTLRenderPipelineDescriptor.colorAttachments and MTLRenderCommandEncoder's
// setBlendColorRed:green:blue:alpha:.
const std::set<std::string> metalTypesAndConstants = {"MTLRenderPipelineDescriptor",
                                                      "MTLRenderPipelineColorAttachmentDescriptor",
                                                      "MTLRenderCommandEncoder",
                                                      "MTLBlendFactorZero",
                                                      "MTLBlendFactorOne",
                                                      "MTLBlendFactorSourceColor",
                                                      "MTLBlendFactorOneMinusSourceColor",
                                                      "MTLBlendFactorSourceAlpha",
                                                      "MTLBlendFactorOneMinusSourceAlpha",
                                                      "MTLBlendFactorDestinationColor",
                                                      "MTLBlendFactorOneMinusDestinationColor",
                                                      "MTLBlendFactorDestinationAlpha",
                                                      "MTLBlendFactorOneMinusDestinationAlpha",
                                                      "MTLBlendFactorSourceAlphaSaturated",
                                                      "MTLBlendFactorBlendColor",
                                                      "MTLBlendFactorOneMinusBlendColor",
                                                      "MTLBlendFactorBlendAlpha",
                                                      "MTLBlendFactorOneMinusBlendAlpha",
                                                      "MTLBlendFactorSource1Color",
                                                      "MTLBlendFactorOneMinusSource1Color",
                                                      "MTLBlendFactorSource1Alpha",
                                                      "MTLBlendFactorOneMinusSource1Alpha",
                                                      "MTLBlendOperationAdd",
                                                      "MTLBlendOperationSubtract",
                                                      "MTLBlendOperationReverseSubtract",
                                                      "MTLBlendOperationMin",
                                                      "MTLBlendOperationMax",
                                                      "MTLColorWriteMaskNone",
                                                      "MTLColorWriteMaskRed",
                                                      "MTLColorWriteMaskGreen",
                                                      "MTLColorWriteMaskBlue",
                                                      "MTLColorWriteMaskAlpha",
                                                      "MTLColorWriteMaskAll",
                                                      // MTLPixelFormat: the render target's formats
                                                      "MTLPixelFormatRGBA8Unorm",
                                                      "MTLPixelFormatRGBA8Unorm_sRGB",
                                                      "MTLPixelFormatRGBA16Float",
                                                      "MTLPixelFormatRGBA32Float",
                                                      "MTLPixelFormatRGB10A2Unorm",
                                                      "MTLPixelFormatRG11B10Float",
                                                      "MTLPixelFormatB5G6R5Unorm",
                                                      "MTLPixelFormatRGBA16Unorm",
                                                      "MTLPixelFormatABGR4Unorm",
                                                      // MTLDepthStencilDescriptor, MTLCompareFunction
                                                      "MTLDepthStencilDescriptor",
                                                      "MTLCompareFunctionLess",
                                                      "MTLCompareFunctionAlways"};
// Compared with every name that follows a dot in the Metal code, so a property newly written by
// the generator has to be added here before the test passes.
const std::set<std::string> metalProperties = {
    "colorAttachments",          "pixelFormat",       "blendingEnabled",        "sourceRGBBlendFactor",
    "destinationRGBBlendFactor", "rgbBlendOperation", "sourceAlphaBlendFactor", "destinationAlphaBlendFactor",
    "alphaBlendOperation",       "writeMask",         "depthCompareFunction",   "depthWriteEnabled"};
// MTLRenderCommandEncoder's setBlendColorRed:green:blue:alpha: and
// setDepthStencilState:, MTLDevice's newDepthStencilStateWithDescriptor:.
const std::set<std::string> metalSelectorParts = {"setBlendColorRed", "green", "blue", "alpha", "setDepthStencilState",
                                                  "newDepthStencilStateWithDescriptor"};

// Unity's manual, "ShaderLab command: Blend", "ShaderLab command: BlendOp"
// (with the logical operations of Rendering.BlendOp) and "ShaderLab command:
// ColorMask".
const std::set<std::string> shaderLabFactors = {"One",
                                                "Zero",
                                                "SrcColor",
                                                "SrcAlpha",
                                                "SrcAlphaSaturate",
                                                "DstColor",
                                                "DstAlpha",
                                                "OneMinusSrcColor",
                                                "OneMinusSrcAlpha",
                                                "OneMinusDstColor",
                                                "OneMinusDstAlpha"};
// Arithmetic and logical operations share one set because both are written as arguments of
// BlendOp; the test does not check that a pair keeps to one kind.
const std::set<std::string> shaderLabOperations = {
    "Add",          "Sub",         "RevSub",           "Min",
    "Max",          "LogicalClear", "LogicalSet",      "LogicalCopy",
    "LogicalCopyInverted", "LogicalNoop", "LogicalInvert", "LogicalAnd",
    "LogicalNand",  "LogicalOr",    "LogicalNor",      "LogicalXor",
    "LogicalEquivalence", "LogicalAndReverse", "LogicalAndInverted", "LogicalOrReverse",
    "LogicalOrInverted"};
// The letters are optional but their order is fixed: RGB and A match, BGR does not. The second
// alternative also matches an empty string, which is why the ColorMask check tests for emptiness
// separately.
const std::regex shaderLabChannels("0|R?G?B?A?");

// Splits a generated text into the lines that hold code. A line is dropped only when it is empty
// or has its slashes in the first column, so an indented comment or one after a statement stays in
// and is left to the caller.
std::vector<std::string> codeLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.rfind("//", 0) != 0) lines.push_back(line);
    return lines;
}

// Collects the first capture group of each match, in order and with repeats. The pattern must
// therefore have a group; it is what strips the dot from a property or the colon from a selector
// part.
std::vector<std::string> matches(const std::string& line, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator m(line.begin(), line.end(), pattern), end; m != end; ++m) found.push_back((*m)[1]);
    return found;
}

// A case named for a render target format is drawn into it.
const TargetFormat* formatNamed(const std::string& name) {
    // The label must match in full, and an entry whose internalFormat is zero is passed over. The
    // result points into TargetFormats, so nobody has to free it; a case named for no format gets
    // null, which bothLayers hands on as the render target.
    for (const TargetFormat& f : TargetFormats)
        if (name == f.label && f.internalFormat != 0) return &f;
    return nullptr;
}

// Writes the text for a default back layer with the case's blend in front of it, so each case is
// checked as part of a whole two-layer text and not alone.
std::string bothLayers(CodeTarget target, const BlendCase& c) {
    return layersCodeText(target, LayerBlend{}, c.blend, formatNamed(c.name));
}

TEST(CodeTextNames, EveryMetalNameIsOneItsDocumentationGives) {
    // Three kinds of name are picked out by their punctuation. From "[encoder setBlendColorRed:0.2
    // green:0.4 blue:0.6 alpha:0.8]" the selector pattern takes setBlendColorRed, green, blue and
    // alpha. The property pattern wants a letter or underscore after the dot, so the fraction in
    // 0.2 is not mistaken for a property.
    const std::regex constant("\\b(MTL\\w+)"), property("\\.([A-Za-z_]\\w*)"), selector("(\\w+):");
    std::vector<BlendCase> cases = blendCases();
    // Adds a case for each render target format under its label, which formatNamed turns back into
    // the format. Row 0 is left out because it stands for the window, which has no format to
    // write.
    for (int row = 1; row < targetFormatCount; ++row) cases.push_back({TargetFormats[row].label, LayerBlend{}});
    // Only a marker: its name appears in failure messages, but its blend is never used, because
    // the loop swaps in layeredCase() for it. It has to stay the last entry.
    cases.push_back({"three layers with their depth state", LayerBlend{}});
    for (const BlendCase& c : cases) {
        // The marker is recognised by its address, so the loop must go over the vector by
        // reference; with a copy in c the comparison would never hold. The layered text is also
        // given a real format, row 1, to bring depth state and pixel format together.
        std::string text = &c == &cases.back() ? layersCodeText(CodeTarget::Metal, layeredCase(), &TargetFormats[1])
                                               : bothLayers(CodeTarget::Metal, c);
        for (const std::string& line : codeLines(text)) {
            // Cuts off a comment that follows code, so that its prose is not searched for names.
            // Without slashes find gives npos, and substr then keeps the whole line.
            std::string code = line.substr(0, line.find("//"));
            // The three searches use EXPECT, so one run reports every unknown name with the case
            // it came from instead of stopping at the first.
            for (const std::string& name : matches(code, constant))
                EXPECT_TRUE(metalTypesAndConstants.count(name)) << c.name << ": " << name;
            for (const std::string& name : matches(code, property))
                EXPECT_TRUE(metalProperties.count(name)) << c.name << ": " << name;
            // Any word directly before a colon counts as a selector part, so Metal code that used
            // a colon for something else, such as a conditional expression, would be reported here
            // too.
            for (const std::string& name : matches(code, selector))
                EXPECT_TRUE(metalSelectorParts.count(name)) << c.name << ": " << name;
        }
    }
}

TEST(CodeTextNames, EveryShaderLabCommandIsBlendBlendOpOrColorMaskWithDocumentedArguments) {
    std::vector<BlendCase> cases = blendCases();
    // As in the Metal test, the last entry is a marker that the loop replaces by layeredCase();
    // that is the text meant to bring in the depth commands. No format is passed for it.
    cases.push_back({"three layers with their depth state", LayerBlend{}});
    for (const BlendCase& c : cases) {
        std::string text = &c == &cases.back() ? layersCodeText(CodeTarget::ShaderLab, layeredCase())
                                               : bothLayers(CodeTarget::ShaderLab, c);
        // The line is taken by value because its commas are overwritten below. Failure messages
        // therefore show it with spaces where the commas were.
        for (std::string line : codeLines(text)) {
            // Commas become spaces so that plain word splitting is enough: "Blend SrcAlpha
            // OneMinusSrcAlpha, One Zero" gives the command Blend and four arguments. Where a
            // comma stood is forgotten, so its position is not checked.
            for (char& ch : line)
                if (ch == ',') ch = ' ';
            std::istringstream words(line);
            std::string command, word;
            words >> command;
            std::vector<std::string> arguments;
            while (words >> word) arguments.push_back(word);
            // "ShaderLab command: ZWrite" and "ShaderLab command: ZTest".
            if (command == "ZWrite" || command == "ZTest") {
                // Both depth commands take exactly one argument. The size is tested first, and the
                // short circuit keeps arguments[0] from being read when there is none.
                EXPECT_TRUE(arguments.size() == 1 && (command == "ZWrite" ? arguments[0] == "Off" || arguments[0] == "On"
                                                                          : arguments[0] == "Always" || arguments[0] == "Less"))
                    << c.name << ": " << line;
                // Commands with rules of their own leave the loop body here, before the assertion
                // that accepts nothing but Blend and BlendOp.
                continue;
            }
            if (command == "ColorMask") {
                // One argument that is 0 or channel letters in RGBA order. The comma replacement
                // matters here as well: a mask followed by a comma and a second value would count
                // as two arguments and fail.
                EXPECT_TRUE(arguments.size() == 1 && !arguments[0].empty() &&
                            std::regex_match(arguments[0], shaderLabChannels))
                    << c.name << ": " << line;
                continue;
            }
            // An unknown command ends the whole test, unlike the expectations around it, because
            // the two choices below would otherwise treat it as BlendOp and report misleading
            // errors about its arguments.
            ASSERT_TRUE(command == "Blend" || command == "BlendOp") << c.name << ": " << line;
            const std::set<std::string>& known = command == "Blend" ? shaderLabFactors : shaderLabOperations;
            // The number of arguments for colour and alpha together: a source and a destination
            // factor for Blend, one operation for BlendOp. Twice that number means alpha has its
            // own, so Blend takes 2 or 4 arguments and BlendOp 1 or 2; a Blend with 3 fails.
            size_t single = command == "Blend" ? 2 : 1;
            EXPECT_TRUE(arguments.size() == single || arguments.size() == 2 * single) << c.name << ": " << line;
            for (const std::string& a : arguments) EXPECT_TRUE(known.count(a)) << c.name << ": " << a;
        }
    }
}

// The comments of a text: what the user is told.
std::string notes(const std::string& text) {
    // The counterpart of codeLines: it keeps just the lines that begin with slashes in the first
    // column. Each keeps its line break, so a phrase the generator splits over two comment lines
    // is not found by a search for the whole phrase.
    std::string said;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("//", 0) == 0) said += line + "\n";
    return said;
}

// Shorthand for a test blend: the four factors come in the order colour source, colour
// destination, alpha source, alpha destination, then the two equations. The default constant has a
// different value in each channel, so a swapped component, or alpha written in place of a colour,
// shows up in the text.
LayerBlend blend(GLenum cs, GLenum cd, GLenum as, GLenum ad, GLenum ce = GL_FUNC_ADD, GLenum ae = GL_FUNC_ADD,
                 std::initializer_list<float> constant = {0.2f, 0.4f, 0.6f, 0.8f}) {
    LayerBlend b;
    b.colourSource = cs;
    b.colourDestination = cd;
    b.alphaSource = as;
    b.alphaDestination = ad;
    b.colourEquation = ce;
    b.alphaEquation = ae;
    // Copies as many values as the list holds, with no check against the array: a list must not be
    // longer than b.constant, and a shorter one leaves the remaining channels at their defaults.
    std::copy(constant.begin(), constant.end(), b.constant);
    return b;
}

// Adds a logic op and a write mask to a blend. The blend comes in by value, so one shared blend
// can serve many rows unchanged. A logicOp of 0 means none, and the mask is given in the order
// red, green, blue, alpha, with true for a channel that is written.
LayerBlend writing(LayerBlend b, GLenum logicOp, std::initializer_list<bool> mask) {
    b.logicOp = logicOp;
    std::copy(mask.begin(), mask.end(), b.writeMask);
    return b;
}

// One blend, one target and the strings expected of the text. The strings in said are looked for
// in the comment lines alone; written and notWritten are compared with the whole text, comments
// included. That is how a row can demand silence by listing "carry over" under notWritten.
struct LimitCase {
    const char* what;
    CodeTarget target;
    LayerBlend blend;
    std::vector<const char*> said;     // in the comments
    std::vector<const char*> written;  // in the code
    std::vector<const char*> notWritten;
};

// Each row is run through codeText for a single layer named front. The rows pin exact spelling,
// spacing and number format, so a change to the generator's wording has to be made here as well.
TEST(CodeTextLimits, EachTargetSaysWhatDoesNotCarryOverAndWritesWhatComesClosest) {
    // The usual transparency blend, with the same factors for colour and alpha. The logic op and
    // mask rows build on it because it needs no warning of its own, so whatever is said there
    // comes from the logic op or the mask.
    const LayerBlend over = blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The first row shows a real loss. Direct3D 11 has one blend factor for all uses, and constant
    // alpha needs 0.8 in every channel. The destination then becomes 1 - 0.8 = 0.2 for red, green
    // and blue, where GL gives 0.8, 0.6 and 0.4. With constant alpha alone the copy is exact, so
    // the second row forbids "does not carry over". The grey row is exact too: with 0.5 in all
    // channels, constant colour and constant alpha are the same number.
    const LimitCase cases[] = {
        {"one RGBA factor, constant alpha beside a coloured constant colour",
         CodeTarget::Direct3D11,
         blend(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE, GL_ZERO),
         {"one constant factor for all four channels", "does not carry over"},
         {"SrcBlend = D3D11_BLEND_BLEND_FACTOR;", "DestBlend = D3D11_BLEND_INV_BLEND_FACTOR;",
          "frontBlendFactor[4] = {0.8f, 0.8f, 0.8f, 0.8f}"},
         {}},
        {"constant alpha alone: the alpha copied",
         CodeTarget::Direct3D12,
         blend(GL_CONSTANT_ALPHA, GL_ZERO, GL_ONE, GL_ZERO),
         {"no constant-alpha factor", "alpha copied into all four channels"},
         {"SrcBlend = D3D12_BLEND_BLEND_FACTOR;", "{0.8f, 0.8f, 0.8f, 0.8f}", "OMSetBlendFactor(frontBlendFactor)"},
         {"does not carry over"}},
        {"alpha takes no _COLOR factor",
         CodeTarget::Direct3D11,
         blend(GL_ONE, GL_ZERO, GL_DST_COLOR, GL_ONE_MINUS_SRC_COLOR),
         {"no _COLOR factor for alpha"},
         {"SrcBlendAlpha = D3D11_BLEND_DEST_ALPHA;", "DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;"},
         {"does not carry over", "OMSetBlendState(frontBlendState, frontBlendFactor"}},
        {"min needs factors of one",
         CodeTarget::WebGPU,
         blend(GL_SRC_ALPHA, GL_DST_COLOR, GL_SRC_ALPHA, GL_DST_COLOR, GL_MIN, GL_FUNC_ADD),
         {"requires both factors of a min or max to be one", "GL ignores them there"},
         {"color: { operation: \"min\", srcFactor: \"one\", dstFactor: \"one\" }",
          "alpha: { operation: \"add\", srcFactor: \"src-alpha\", dstFactor: \"dst\" }"},
         {}},
        {"constant alpha in WebGPU",
         CodeTarget::WebGPU,
         blend(GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE, GL_ONE, GL_ONE),
         {"alpha copied into all four channels"},
         {"srcFactor: \"one-minus-constant\"", "pass.setBlendConstant({ r: 0.8, g: 0.8, b: 0.8, a: 0.8 });"},
         {}},
        {"no constant colour in ShaderLab",
         CodeTarget::ShaderLab,
         blend(GL_CONSTANT_COLOR, GL_ZERO, GL_CONSTANT_COLOR, GL_ZERO),
         {"no constant colour", "GL_CONSTANT_COLOR (colour source)", "does not carry over"},
         {"BlendOp Add"},
         {"\nBlend "}},
        {"a separate alpha operation in ShaderLab",
         CodeTarget::ShaderLab,
         blend(GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_FUNC_ADD, GL_MAX),
         {"older pages only"},
         {"BlendOp Add, Max"},
         {}},
        {"saturate as destination, refused by WebGL",
         CodeTarget::WebGL,
         blend(GL_ONE, GL_SRC_ALPHA_SATURATE, GL_ONE, GL_SRC_ALPHA_SATURATE),
         {"source factor only (INVALID_ENUM)"},
         {"gl.blendFunc(gl.ONE, gl.SRC_ALPHA_SATURATE);"},
         {}},
        {"saturate as destination, absent from three.js",
         CodeTarget::ThreeJs,
         blend(GL_ONE, GL_SRC_ALPHA_SATURATE, GL_ONE, GL_ONE),
         {"source factor only", "that line is left out"},
         {"frontMaterial.blendSrc = THREE.OneFactor;", "frontMaterial.blendDstAlpha = THREE.OneFactor;"},
         {"blendDst = THREE.SrcAlphaSaturateFactor"}},
        {"saturate as destination, unknown to Metal's documentation",
         CodeTarget::Metal,
         blend(GL_ONE, GL_SRC_ALPHA_SATURATE, GL_ONE, GL_ONE),
         {"try it on the device"},
         {"destinationRGBBlendFactor = MTLBlendFactorSourceAlphaSaturated;"},
         {}},
        {"constant colour with constant alpha, refused by WebGL",
         CodeTarget::WebGL,
         blend(GL_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE, GL_ONE),
         {"INVALID_OPERATION", "does not carry over"},
         {"gl.CONSTANT_COLOR, gl.CONSTANT_ALPHA", "gl.blendColor(0.2, 0.4, 0.6, 0.8);"},
         {}},
        {"the same with a grey constant: rewritten",
         CodeTarget::ThreeJs,
         blend(GL_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE, GL_ONE, GL_FUNC_ADD, GL_FUNC_ADD,
               {0.5f, 0.5f, 0.5f, 0.5f}),
         {"three.js blends through WebGL", "GL_CONSTANT_COLOR is written for both"},
         {"blendDst = THREE.ConstantColorFactor;", "blendColor = new THREE.Color(0.5, 0.5, 0.5);", "blendAlpha = 0.5;"},
         {"ConstantAlphaFactor"}},
        {"constant alpha as a colour factor on a portability device",
         CodeTarget::Vulkan,
         blend(GL_CONSTANT_ALPHA, GL_ZERO, GL_ONE, GL_ZERO),
         {"constantAlphaColorBlendFactors"},
         {".srcColorBlendFactor = VK_BLEND_FACTOR_CONSTANT_ALPHA,", ".blendConstants = {0.2f, 0.4f, 0.6f, 0.8f},"},
         {}},
        {"Metal has a constant alpha of its own",
         CodeTarget::Metal,
         blend(GL_CONSTANT_ALPHA, GL_ZERO, GL_ONE, GL_ZERO),
         {},
         {"sourceRGBBlendFactor = MTLBlendFactorBlendAlpha;",
          "[encoder setBlendColorRed:0.2 green:0.4 blue:0.6 alpha:0.8];"},
         {"carry over"}},
        // The logic op and the write mask, target by target.
        {"OpenGL: a logic op and a mask, and both put back after",
         CodeTarget::OpenGL,
         writing(over, GL_XOR, {true, true, true, false}),
         {"After the layer is drawn: glDisable(GL_COLOR_LOGIC_OP); glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);"},
         {"glEnable(GL_COLOR_LOGIC_OP);\nglLogicOp(GL_XOR);\nglColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);"},
         {"carry over"}},
        {"WebGL: a mask, and no logic op",
         CodeTarget::WebGL,
         writing(over, GL_XOR, {false, true, false, false}),
         {"WebGL has no logic op: GL_XOR cannot be written", "does not carry over"},
         {"gl.colorMask(false, true, false, false);"},
         {"gl.logicOp", "COLOR_LOGIC_OP"}},
        {"Vulkan: the pipeline's logic op and the attachment's mask",
         CodeTarget::Vulkan,
         writing(over, GL_XOR, {true, false, true, false}),
         {"every colour attachment", "logicOp feature", "floating-point or sRGB attachment"},
         {".colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_B_BIT,", ".logicOpEnable = VK_TRUE,",
          ".logicOp = VK_LOGIC_OP_XOR,"},
         {}},
        {"Vulkan: no channel written, no logic op",
         CodeTarget::Vulkan,
         writing(over, 0, {false, false, false, false}),
         {},
         {".colorWriteMask = 0,"},
         {"VkPipelineColorBlendStateCreateInfo", "carry over"}},
        {"Direct3D 11: the logic op through 11.1, blending off, nothing written",
         CodeTarget::Direct3D11,
         writing(over, GL_XOR, {false, false, false, false}),
         {"Direct3D 11.1", "OutputMergerLogicOp", "may not both be TRUE"},
         {"D3D11_BLEND_DESC1 frontBlendDesc = {};", "D3D11_RENDER_TARGET_BLEND_DESC1& frontBlendTarget",
          "frontBlendTarget.BlendEnable = FALSE;", "frontBlendTarget.LogicOpEnable = TRUE;",
          "frontBlendTarget.LogicOp = D3D11_LOGIC_OP_XOR;", "frontBlendTarget.RenderTargetWriteMask = 0;",
          "device1->CreateBlendState1(&frontBlendDesc, &frontBlendState);"},
         {"BlendEnable = TRUE", "device->"}},
        {"Direct3D 11: a mask alone stays with 11.0",
         CodeTarget::Direct3D11,
         writing(over, 0, {false, false, false, true}),
         {},
         {"D3D11_BLEND_DESC frontBlendDesc", "RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALPHA;",
          "device->CreateBlendState("},
         {"LogicOp", "carry over"}},
        {"Direct3D 12: the logic op in place of blending, and a mask",
         CodeTarget::Direct3D12,
         writing(over, GL_EQUIV, {true, true, false, false}),
         {"OutputMergerLogicOp", "may not both be TRUE"},
         {"frontBlendTarget.BlendEnable = FALSE;", "frontBlendTarget.LogicOpEnable = TRUE;",
          "frontBlendTarget.LogicOp = D3D12_LOGIC_OP_EQUIV;",
          "RenderTargetWriteMask = D3D12_COLOR_WRITE_ENABLE_RED | D3D12_COLOR_WRITE_ENABLE_GREEN;"},
         {}},
        {"Metal: a mask, and no logic op",
         CodeTarget::Metal,
         writing(over, GL_NAND, {false, true, true, false}),
         {"Metal has no logic op: GL_NAND cannot be written"},
         {"frontAttachment.writeMask = MTLColorWriteMaskGreen | MTLColorWriteMaskBlue;",
          "blendingEnabled = YES;"},
         {}},
        {"WebGPU: the colour target's mask, and no logic op",
         CodeTarget::WebGPU,
         writing(over, GL_OR, {false, false, false, false}),
         {"WebGPU has no logic op", "blend: frontBlend, writeMask: frontWriteMask }"},
         {"const frontWriteMask = 0;"},
         {}},
        {"ShaderLab: the logical BlendOp and ColorMask",
         CodeTarget::ShaderLab,
         writing(over, GL_XOR, {true, true, true, false}),
         {"Direct3D 11.1 only"},
         {"BlendOp LogicalXor\n", "ColorMask RGB\n"},
         {"BlendOp Add"}},
        {"three.js: a partial mask cannot be written, nor a logic op",
         CodeTarget::ThreeJs,
         writing(over, GL_XOR, {true, true, true, false}),
         {"three.js has no logic op", "every channel or none", "a mask of R G B alone cannot be written"},
         {"frontMaterial.blending = THREE.CustomBlending;"},
         {"frontMaterial.colorWrite"}},
        {"three.js: no channel at all",
         CodeTarget::ThreeJs,
         writing(over, 0, {false, false, false, false}),
         {},
         {"frontMaterial.colorWrite = false;"},
         {"carry over"}},
    };
    for (const LimitCase& c : cases) {
        // The name passed here becomes the prefix of the generated identifiers; expected strings
        // such as frontBlendState and frontMaterial depend on it.
        std::string text = codeText(c.target, c.blend, "front");
        std::string said = notes(text);
        // Searches the comments alone, so a warning that strayed into code would not count. A
        // failure prints the row, the string and the full text, since the string by itself seldom
        // shows what went wrong.
        for (const char* s : c.said) EXPECT_NE(said.find(s), std::string::npos) << c.what << ": " << s << "\n" << text;
        // A string may span lines: the OpenGL row holds three calls joined by line breaks, which
        // fixes their order and allows nothing between them.
        for (const char* w : c.written)
            EXPECT_NE(text.find(w), std::string::npos) << c.what << ": " << w << "\n" << text;
        // The added line break lets a pattern that starts with one match the first line as well.
        // "\nBlend " thus finds a Blend command at the start of any line, and its closing space
        // keeps BlendOp from matching.
        for (const char* w : c.notWritten)
            EXPECT_EQ(("\n" + text).find(w), std::string::npos) << c.what << ": " << w << "\n" << text;
    }
}

// The render target in each target's terms: its format's name, what it
// needs, and the usual replacement where the target has none; nothing for
// the window.
TEST(CodeTextTargets, EachTargetWritesTheRenderTargetsFormatOrSaysWhatReplacesIt) {
    // Finds a format by its label, comparing contents and not pointers. An unknown label falls
    // back to entry 0, the window, for which no format is written, so a misspelt label in a row
    // shows up as missing strings.
    auto format = [](const char* label) {
        for (const TargetFormat& f : TargetFormats)
            if (std::string(f.label) == label) return &f;
        return &TargetFormats[0];
    };
    // Each row names a target, a format label and strings that must all occur somewhere in the
    // text. Comments count, so a row can ask for both the format chosen and the sentence that
    // explains it: for GL_RGB565, WebGPU has to write rgba8unorm and say that it has no 5/6/5
    // format.
    const struct {
        CodeTarget target;
        const char* format;
        std::vector<const char*> written;
    } cases[] = {
        {CodeTarget::OpenGL, "GL_SRGB8_ALPHA8", {"glEnable(GL_FRAMEBUFFER_SRGB);", "GL_SRGB8_ALPHA8, width, height"}},
        {CodeTarget::WebGL, "GL_RGBA16F", {"gl.getExtension(\"EXT_color_buffer_float\");", "gl.RGBA16F"}},
        {CodeTarget::WebGL, "GL_RGBA32F", {"EXT_color_buffer_float", "gl.getExtension(\"EXT_float_blend\");"}},
        {CodeTarget::Vulkan, "GL_SRGB8_ALPHA8", {"const VkFormat colorAttachmentFormat = VK_FORMAT_R8G8B8A8_SRGB;"}},
        {CodeTarget::Vulkan, "GL_RGB8", {"VK_FORMAT_R8G8B8_UNORM;", "VK_FORMAT_R8G8B8A8_UNORM is the usual replacement"}},
        {CodeTarget::Direct3D11, "GL_SRGB8_ALPHA8", {"= DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;"}},
        {CodeTarget::Direct3D12, "GL_RGB8", {"= DXGI_FORMAT_R8G8B8A8_UNORM;", "No renderable three-channel"}},
        {CodeTarget::Metal, "GL_SRGB8_ALPHA8", {"frontPipelineDescriptor.colorAttachments[0].pixelFormat = MTLPixelFormatRGBA8Unorm_sRGB;"}},
        {CodeTarget::WebGPU, "GL_SRGB8_ALPHA8", {"const colorTargetFormat = \"rgba8unorm-srgb\";"}},
        {CodeTarget::WebGPU, "GL_RGBA16F", {"const colorTargetFormat = \"rgba16float\";"}},
        {CodeTarget::WebGPU, "GL_RGB565", {"No 16-bit 5/6/5 format", "const colorTargetFormat = \"rgba8unorm\";"}},
        {CodeTarget::ShaderLab, "GL_RGBA16F", {"RenderTextureFormat.ARGBHalf"}},
        {CodeTarget::ThreeJs, "GL_SRGB8_ALPHA8", {"type: THREE.UnsignedByteType, colorSpace: THREE.SRGBColorSpace"}},
        {CodeTarget::ThreeJs, "GL_RGBA16F", {"type: THREE.HalfFloatType"}},
    };
    for (const auto& c : cases) {
        // Both layers keep the default blend, so the rows differ only in target and format.
        std::string text = layersCodeText(c.target, LayerBlend{}, LayerBlend{}, format(c.format));
        for (const char* w : c.written)
            EXPECT_NE(text.find(w), std::string::npos) << CodeTargets[int(c.target)].label << ", " << c.format << ": " << w
                                                       << "\n" << text;
    }
    // Passing the window must give the same text, character for character, as passing no render
    // target at all. The loop goes through every target by number, so a newly added one is covered
    // without a new row.
    for (int t = 0; t < codeTargetCount; ++t)
        EXPECT_EQ(layersCodeText(CodeTarget(t), LayerBlend{}, LayerBlend{}, &TargetFormats[0]),
                  layersCodeText(CodeTarget(t), LayerBlend{}, LayerBlend{}))
            << "the window target adds to " << CodeTargets[t].label;
}

// No false alarm: the blend a layer starts with, and the front layer's, carry
// over everywhere without a word.
TEST(CodeTextLimits, PlainBlendingCarriesOverSilentlyToEveryTarget) {
    // Additive blending and ordinary transparency. Both use the same factors for colour and alpha,
    // add the two sides and need no constant, logic op or mask, so they stay clear of the limits
    // that the rows above meet.
    const LayerBlend plain[] = {blend(GL_ONE, GL_ONE, GL_ONE, GL_ONE),
                                blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)};
    for (int t = 0; t < codeTargetCount; ++t)
        for (const LayerBlend& b : plain) {
            // Skipped because the canvas takes no blend factors, so even these blends cannot pass
            // there without a word.
            if (CodeTarget(t) == CodeTarget::Canvas) continue;  // no factors at all: compositing_canvas_text_test
            std::string text = codeText(CodeTarget(t), b, "front");
            // These are fragments of the generator's warnings, searched for in the whole text,
            // code included, and inside longer words too. A harmless new remark that contains
            // "only" or "refuses" would therefore fail this test.
            for (const char* alarm : {"carry over", "refuses", "not say", "only", "try it"})
                EXPECT_EQ(text.find(alarm), std::string::npos) << CodeTargets[t].label << ": " << alarm << "\n" << text;
        }
}

}  // namespace

namespace {

// A layer's sampling: OpenGL and WebGL in their own calls, with mipmaps
// built after the upload and anisotropy where asked; every other API says
// the state in GL's names; the default writes nothing.
TEST(CodeTextTargets, ALayersSamplingIsWrittenOrSaid) {
    LayerCode layer{"front", LayerBlend{}};
    // Magnification and minification get different filters, so a generator that mixed them up
    // would be caught. The anisotropy of 4 is above 1, the value that means none, so it has to be
    // written as well.
    layer.sampling = {GL_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE, 4.0f, true};
    std::string gl = layersCodeText(CodeTarget::OpenGL, {layer});
    // The order of these lines is not checked, only that each is there. The glGenerateMipmap call
    // is needed because the minification filter reads mipmap levels, and a texture without them
    // would be incomplete.
    for (const char* line : {"glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);",
                             "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);",
                             "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);",
                             "glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, 4.0f);", "glGenerateMipmap(GL_TEXTURE_2D);",
                             "every texel of alpha 0 given the colour of its nearest texels with alpha"})
        EXPECT_NE(gl.find(line), std::string::npos) << line << "\n" << gl;
    // WebGL gets the same state through its own calls. The anisotropy is expected as 4 and not
    // 4.0f, since JavaScript has no float suffix.
    std::string web = layersCodeText(CodeTarget::WebGL, {layer});
    for (const char* line : {"gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_NEAREST);",
                             "TEXTURE_MAX_ANISOTROPY_EXT, 4);", "gl.generateMipmap(gl.TEXTURE_2D);"})
        EXPECT_NE(web.find(line), std::string::npos) << line << "\n" << web;
    // Each API in its own terms: the filter within a level, between levels, the wrap, the anisotropy.
    const struct {
        // GL packs two choices into one minification filter, which most of these APIs keep apart.
        // GL_LINEAR_MIPMAP_NEAREST is linear within a level and nearest between levels, so Vulkan
        // gets VK_FILTER_LINEAR as minFilter and a nearest mipmapMode. In Direct3D 11 the
        // anisotropic filter takes the place of the separate ones. WebGPU allows anisotropy only
        // when all filters are linear, and here magnification is nearest, so the text has to say
        // so.
        CodeTarget target;
        std::vector<const char*> lines;
    } others[] = {
        {CodeTarget::Vulkan,
         {".magFilter = VK_FILTER_NEAREST,", ".minFilter = VK_FILTER_LINEAR,",
          ".mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST,", ".addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE,",
          ".maxAnisotropy = 4.0f,", ".maxLod = VK_LOD_CLAMP_NONE,"}},
        {CodeTarget::Direct3D11, {".Filter = D3D11_FILTER_ANISOTROPIC;", ".AddressU = D3D11_TEXTURE_ADDRESS_CLAMP;"}},
        {CodeTarget::Metal, {".mipFilter = MTLSamplerMipFilterNearest;", ".maxAnisotropy = 4;"}},
        {CodeTarget::WebGPU, {"mipmapFilter: \"nearest\",", "anisotropy 4: WebGPU takes it only with every filter linear"}},
        {CodeTarget::ThreeJs, {".minFilter = THREE.LinearMipmapNearestFilter;", ".generateMipmaps = true;"}},
        {CodeTarget::ShaderLab, {"Filter Mode Bilinear, Wrap Mode Clamp, Generate Mipmaps on, Aniso Level 4"}},
        {CodeTarget::Canvas, {"ctx.imageSmoothingEnabled = true;"}},
    };
    for (const auto& other : others) {
        // A one-element list is enough: sampling belongs to the layer, and no second layer is
        // needed for it to be written.
        std::string text = layersCodeText(other.target, {layer});
        for (const char* line : other.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        // Asked of every API in the table, because the change of colour is made to the texels
        // before upload and has no sampler setting to carry it. The phrase is shorter than the one
        // expected of OpenGL above, so the words around it may differ.
        EXPECT_NE(text.find("alpha 0 given the colour of its nearest texels"), std::string::npos) << text;
    }
    // Back to the defaults, which must write no sampling at all. Searching for the stem
    // glTexParameter covers both the integer and the float call.
    layer.sampling = LayerSampling();
    EXPECT_EQ(layersCodeText(CodeTarget::OpenGL, {layer}).find("glTexParameter"), std::string::npos);
}

}  // namespace

namespace {

// A runnable example samples each layer as the frame does, so only what an
// API cannot draw is said: the canvas's smoothing (of a texture of many
// colours, or sampled otherwise than at start) and, in every API,
// anisotropic filtering as the driver's own.
TEST(CodeTextLimits, AnExampleSaysOnlyTheSamplingItCannotDraw) {
    // One example is changed step by step through this test, and each expectation depends on the
    // state left by the steps before it.
    ExampleScene example;
    ExampleLayer layer;
    layer.code = {"front", LayerBlend{}};
    // Two RGBA texels, both 10, 20, 30 and opaque. With a single colour in the texture,
    // interpolation between texels cannot change the picture, which the middle part of the test
    // relies on.
    layer.straightTexels = {10, 20, 30, 255, 10, 20, 30, 255};
    // A filter other than the one a layer starts with: it alone must make the canvas speak up,
    // even though the texture has one colour.
    layer.code.sampling.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    example.layers.push_back(layer);
    // Reports whether the notes for a target include one about the front layer's sampling. rfind
    // with position 0 is a test for a prefix, so the words further along in some other note do not
    // count. It captures the example by reference and therefore sees each later change.
    auto saysSampling = [&](CodeTarget target) {
        for (const std::string& note : notCarriedOver(target, example))
            if (note.rfind("front: its sampling (", 0) == 0) return true;
        return false;
    };
    // These targets can set a trilinear filter themselves, so the example draws it as asked and a
    // note would be a false alarm.
    for (CodeTarget target : {CodeTarget::OpenGL, CodeTarget::Vulkan, CodeTarget::WebGL, CodeTarget::WebGPU,
                              CodeTarget::ThreeJs})
        EXPECT_FALSE(saysSampling(target)) << int(target);
    EXPECT_TRUE(saysSampling(CodeTarget::Canvas));
    // No anisotropy has been asked for yet, so nothing is left to the driver's own method.
    EXPECT_TRUE(driversOwn(example).empty());

    // Default sampling takes away the first reason for the canvas note, and the single colour
    // leaves no other.
    example.layers[0].code.sampling = LayerSampling();
    EXPECT_FALSE(saysSampling(CodeTarget::Canvas));  // one colour: smoothing changes nothing
    // Index 4 is the red of the second texel. Raising it from 10 to 11 gives the texture two
    // colours, and that smallest of differences must already bring the note back while the
    // sampling stays at its default.
    example.layers[0].straightTexels[4] = 11;
    EXPECT_TRUE(saysSampling(CodeTarget::Canvas));

    // Anisotropy is reported through driversOwn, apart from the sampling notes, because how the
    // extra samples are taken is left to each implementation even where the API has the setting.
    example.layers[0].code.sampling.anisotropy = 8;
    // Exactly one entry for the one layer that asks for it, which also rules out the same remark
    // being repeated.
    ASSERT_EQ(driversOwn(example).size(), 1u);
    // The same remark must reach the text that goes into an example, here for OpenGL with slashes
    // as the line prefix. Searching for the words after the prefix leaves the layout around them
    // free.
    EXPECT_NE(notCarriedOverText(CodeTarget::OpenGL, example, "// ").find("front: anisotropic filtering is each driver's own"),
              std::string::npos);
}

}  // namespace
