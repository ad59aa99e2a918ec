// Copy as for compositing: the canvas names the operator a state is (its
// globalCompositeOperation, and CSS's mix-blend-mode for a blend mode) and
// says why where a state is none; OpenGL and Vulkan write an advanced
// equation by their own names with what it needs, and every other target
// says it has none and names the replacement.
#include "copy_as.h"
#include "compositing_operators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Layer states are built by hand or from the operator table, passed to codeText for one target,
// and the text searched for the lines it must and must not hold. ofOperator makes the state of a
// table row: a blend mode sets both equations and leaves the factors alone, while another operator
// sets the factors, the same pair for colour and alpha, and leaves the equations alone. Tests that
// need a state outside the table, or one spoilt in a single respect, change a LayerBlend
// themselves. No GL context is needed, as only text is compared.
LayerBlend ofOperator(const CompositingOperator& op, bool premultiplied = true) {
    LayerBlend b;
    if (isBlendMode(op)) {
        b.colourEquation = b.alphaEquation = op.equation;
    } else {
        b.colourSource = b.alphaSource = op.source;
        b.colourDestination = b.alphaDestination = op.destination;
    }
    b.premultipliedSource = premultiplied;
    return b;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CompositingCodeText, TheCanvasNamesEveryOperator) {
    for (const CompositingOperator& op : CompositingOperators) {
        // ofOperator's default marks the texture premultiplied, the form the canvas composites in.
        // The searched line includes the closing quote, so "color-dodge" cannot pass for "color".
        std::string text = codeText(CodeTarget::Canvas, ofOperator(op), "front");
        SCOPED_TRACE(text);
        EXPECT_TRUE(has(text, std::string("ctx.globalCompositeOperation = \"") + op.name + "\";"));
        // Compared both ways: an operator that is no blend mode must not get a mix-blend-mode
        // line, since CSS has no such value for it.
        EXPECT_EQ(has(text, std::string("element.style.mixBlendMode = \"") + op.name + "\";"), isBlendMode(op));
        EXPECT_FALSE(has(text, "cannot express"));
    }
    // Screen's factors are screen exactly, on premultiplied colour.
    LayerBlend screen;
    // Set by factors, not by an equation: S + D * (1 - S) is screen's S + D - S * D, so 0.5 over
    // 0.5 gives 0.75 either way.
    screen.colourSource = screen.alphaSource = GL_ONE;
    screen.colourDestination = screen.alphaDestination = GL_ONE_MINUS_SRC_COLOR;
    screen.premultipliedSource = true;
    EXPECT_TRUE(has(codeText(CodeTarget::Canvas, screen, "front"), "ctx.globalCompositeOperation = \"screen\";"));
}

// A straight state the canvas draws colour for colour by an operator is
// written by it, saying so, and where its alpha is not the canvas's.
TEST(CompositingCodeText, TheCanvasDrawsAStraightStateByTheOperatorOfItsColour) {
    // alphaSaid marks the rows whose alpha is multiplied by itself: an image alpha of 0.5 over
    // nothing is stored as 0.25, where the canvas stores 0.5. The last row's GL_ONE keeps 0.5, so
    // the remark must be absent there.
    const struct {
        GLenum cs, cd, as, ad;
        const char* op;
        bool alphaSaid;
    } cases[] = {
        {GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE, "lighter", true},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, "source-over", true},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, "source-over", false},
    };
    for (const auto& c : cases) {
        LayerBlend b;
        b.colourSource = c.cs, b.colourDestination = c.cd, b.alphaSource = c.as, b.alphaDestination = c.ad;
        // Linked only where the alpha pair repeats the colour pair: true for the first two rows,
        // false for the third, whose GL_ONE differs from GL_SRC_ALPHA.
        b.alphaLinked = c.cs == c.as && c.cd == c.ad;
        std::string text = codeText(CodeTarget::Canvas, b, "front");
        SCOPED_TRACE(text);
        EXPECT_TRUE(has(text, std::string("ctx.globalCompositeOperation = \"") + c.op + "\";"));
        EXPECT_TRUE(has(text, "The canvas premultiplies the image as it draws it"));
        EXPECT_EQ(has(text, "The alpha it stores is the image's own"), c.alphaSaid);
        EXPECT_FALSE(has(text, "cannot express"));
    }
}

TEST(CompositingCodeText, TheCanvasSaysWhyAStateIsNoOperator) {
    LayerBlend byColour;
    byColour.colourSource = byColour.alphaSource = GL_SRC_COLOR;
    byColour.colourDestination = byColour.alphaDestination = GL_ONE;
    // Row 1 of the table has to be source-over, as the expected text below names it. The mask and
    // the logic op each change one thing in that state, which the canvas could otherwise express,
    // so the reason given can only be that change.
    LayerBlend masked = ofOperator(CompositingOperators[1]);
    masked.writeMask[3] = false;
    LayerBlend logic = ofOperator(CompositingOperators[1]);
    logic.logicOp = GL_XOR;
    const struct {
        const char* what;
        LayerBlend blend;
        const char* said;
    } cases[] = {
        {"the source's colour as its factor", byColour, "its factors and equations are none of the operators'"},
        {"source-over on a straight texture", ofOperator(CompositingOperators[1], false),
         "its texture is not premultiplied (with \"premultiplied texture\" it is \"source-over\")"},
        {"a mask", masked, "it writes only R G B"},
        {"a logic op", logic, "a logic op replaces its blending"},
    };
    for (const auto& c : cases) {
        std::string text = codeText(CodeTarget::Canvas, c.blend, "front");
        // The closing full stop is part of the search, so the sentence must end after this one
        // reason.
        EXPECT_TRUE(has(text, std::string("The canvas cannot express this state: it composites only by its operators, and ") +
                                  c.said + "."))
            << c.what << "\n" << text;
        // Even then the text sets an operator, source-over, which is also the canvas's own
        // default.
        EXPECT_TRUE(has(text, "ctx.globalCompositeOperation = \"source-over\";")) << c.what;
    }
}

TEST(CompositingCodeText, AnAdvancedEquationIsWrittenWhereTheApiHasIt) {
    LayerBlend multiply;
    // Both equations are set alike because an advanced equation covers colour and alpha together:
    // GL takes it through glBlendEquation, and Vulkan requires the two operations to be equal.
    multiply.colourEquation = multiply.alphaEquation = GL_MULTIPLY_KHR;
    multiply.premultipliedSource = true;
    std::string gl = codeText(CodeTarget::OpenGL, multiply, "front");
    EXPECT_TRUE(has(gl, "glBlendEquation(GL_MULTIPLY_KHR);")) << gl;
    // The fragment shader must declare the equation it is blended with; without this layout line
    // GL refuses the draw with GL_INVALID_OPERATION.
    EXPECT_TRUE(has(gl, "layout(blend_support_multiply) out;")) << gl;
    // This prefix also catches glBlendFuncSeparate.
    EXPECT_FALSE(has(gl, "glBlendFunc")) << "the factors play no part:\n" << gl;
    std::string vulkan = codeText(CodeTarget::Vulkan, multiply, "front");
    EXPECT_TRUE(has(vulkan, ".colorBlendOp = VK_BLEND_OP_MULTIPLY_EXT,")) << vulkan;
    EXPECT_TRUE(has(vulkan, ".alphaBlendOp = VK_BLEND_OP_MULTIPLY_EXT,")) << vulkan;
    EXPECT_TRUE(has(vulkan, "VK_EXT_blend_operation_advanced")) << vulkan;
    // These targets must name the equation they cannot write and point to programmable blending
    // instead.
    for (CodeTarget t : {CodeTarget::WebGL, CodeTarget::Direct3D11, CodeTarget::Direct3D12, CodeTarget::Metal,
                         CodeTarget::WebGPU, CodeTarget::ShaderLab, CodeTarget::ThreeJs}) {
        std::string text = codeText(t, multiply, "front");
        EXPECT_TRUE(has(text, "has no advanced blend equations: GL_MULTIPLY_KHR cannot be written")) << text;
        EXPECT_TRUE(has(text, "programmable blending")) << text;
    }
    // The canvas stays out of the loop: it has no GL equations either, but multiply is one of its
    // own operators.
    EXPECT_TRUE(has(codeText(CodeTarget::Canvas, multiply, "front"), "ctx.globalCompositeOperation = \"multiply\";"));
}

}  // namespace
