/*
 * Builds the list of named blend states that the code-text tests go through, and a three-layer
 * scene made from some of them. Each case begins as ordinary source-over with a constant colour
 * and then changes only what its name tells, so a failing case points at one setting or one
 * combination. The tables of factors, equations, operators and logic ops drive the loops, and the
 * hand-made cases add combinations a loop would not reach. The list is built on first use and then
 * shared. Its order matters, since the scene picks its layers by position.
 */
#define GL_GLEXT_PROTOTYPES
#include "blend_cases.h"

#include "blend_names.h"
#include "compositing_operators.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

const float colourful[4] = {0.1f, 1.0f / 3.0f, 1.0f, 0.375f};  // 0.1 and a third: read back only if written in full
const float grey[4] = {0.6f, 0.6f, 0.6f, 0.6f};

// The starting point of the cases: straight source-over for colour and alpha, with the constant
// filled in even where no factor reads it. What is not set here keeps the default of LayerBlend.
LayerBlend over(const float constant[4] = colourful) {
    LayerBlend b;
    b.colourSource = b.alphaSource = GL_SRC_ALPHA;
    b.colourDestination = b.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    for (int c = 0; c < 4; ++c) b.constant[c] = constant[c];
    return b;
}

// Cases are appended in a fixed order that layeredCase relies on: the second entry is the first
// factor as destination, and the last is the logic op with a constant factor.
std::vector<BlendCase> makeCases() {
    std::vector<BlendCase> cases;
    for (const BlendNameRow& row : BlendFactorNames) {
        std::string name = factorName(CodeTarget::OpenGL, row.gl);
        LayerBlend b = over();
        // The first two cases of a factor set colour and alpha together, and the next two change
        // alpha alone, so that colour and alpha factors differ and the separate form is needed.
        b.colourSource = b.alphaSource = row.gl;
        cases.push_back({"source " + name, b});
        b = over();
        b.colourDestination = b.alphaDestination = row.gl;
        cases.push_back({"destination " + name, b});
        b = over();
        b.alphaSource = row.gl;
        cases.push_back({"alpha source " + name, b});
        b = over();
        b.alphaDestination = row.gl;
        cases.push_back({"alpha destination " + name, b});
    }
    for (const BlendNameRow& row : BlendEquationNames) {
        std::string name = equationName(CodeTarget::OpenGL, row.gl);
        // OpenGL takes an advanced equation only for colour and alpha together, never through the
        // separate call, so the cases with one side changed are left out for these.
        if (isAdvancedEquation(row.gl)) {
            // One equation for colour and alpha, on premultiplied colour, as a layer has it.
            LayerBlend b = over();
            b.colourEquation = b.alphaEquation = row.gl;
            b.premultipliedSource = true;
            cases.push_back({"advanced equation " + name, b});
            continue;
        }
        LayerBlend b = over();
        b.colourEquation = row.gl;
        cases.push_back({"colour equation " + name, b});
        b = over();
        b.alphaEquation = row.gl;
        cases.push_back({"alpha equation " + name, b});
        b = over();
        b.colourEquation = b.alphaEquation = row.gl;
        cases.push_back({"both equations " + name, b});
    }
    // The canvas's Porter-Duff operators as their factors on premultiplied
    // colour, and one that is straight.
    for (const CompositingOperator& op : CompositingOperators) {
        // Operators that are blend modes are passed over, since a pair of factors alone does not
        // describe them.
        if (isBlendMode(op)) continue;
        LayerBlend b = over();
        b.colourSource = b.alphaSource = op.source;
        b.colourDestination = b.alphaDestination = op.destination;
        b.premultipliedSource = true;
        cases.push_back({std::string("operator ") + op.name, b});
    }
    LayerBlend straightOver = over();
    straightOver.colourSource = straightOver.alphaSource = GL_ONE;
    cases.push_back({"source-over's factors on a straight texture", straightOver});
    // The colourful constant has an alpha of 0.375 unlike its three colours, so constant colour
    // and constant alpha are different factors here and cannot stand in for each other.
    LayerBlend mixed = over();
    mixed.colourSource = mixed.alphaSource = GL_CONSTANT_COLOR;
    mixed.colourDestination = mixed.alphaDestination = GL_ONE_MINUS_CONSTANT_ALPHA;
    cases.push_back({"constant colour with constant alpha", mixed});
    // With every component at 0.6, constant colour and constant alpha come to the same numbers, so
    // this mix can be written with either.
    LayerBlend greyMixed = over(grey);
    greyMixed.colourSource = greyMixed.alphaSource = GL_CONSTANT_ALPHA;
    greyMixed.colourDestination = greyMixed.alphaDestination = GL_ONE_MINUS_CONSTANT_COLOR;
    cases.push_back({"constant alpha with constant colour, grey constant", greyMixed});
    LayerBlend separate = over();
    separate.alphaSource = GL_ONE;
    separate.alphaDestination = GL_ONE_MINUS_DST_COLOR;
    separate.colourEquation = GL_MIN;
    separate.alphaEquation = GL_FUNC_REVERSE_SUBTRACT;
    cases.push_back({"everything separate", separate});
    LayerBlend constantAlphaOnly = over();
    constantAlphaOnly.colourSource = GL_CONSTANT_ALPHA;
    constantAlphaOnly.alphaDestination = GL_CONSTANT_ALPHA;
    cases.push_back({"constant alpha for colour and alpha", constantAlphaOnly});
    // Every logic op, over a blend it replaces; and the write masks.
    for (const LogicOpEntry& row : LogicOps) {
        // OpenGL's logic ops are all nonzero constants, so a row with 0 sets none and would only
        // repeat the plain blend.
        if (row.operation == 0) continue;
        LayerBlend b = over();
        b.logicOp = row.operation;
        cases.push_back({std::string("logic op ") + row.label, b});
    }
    const struct {
        const char* name;
        bool mask[4];
    } masks[] = {{"R", {true, false, false, false}},   {"G", {false, true, false, false}},
                 {"B", {false, false, true, false}},   {"A", {false, false, false, true}},
                 {"none", {false, false, false, false}}, {"RGB", {true, true, true, false}}};
    for (const auto& m : masks) {
        LayerBlend b = over();
        std::copy(m.mask, m.mask + 4, b.writeMask);
        cases.push_back({std::string("writes ") + m.name, b});
    }
    // Starts from the separate case, so its factors and equations stay set beneath the logic op.
    LayerBlend everything = separate;
    everything.logicOp = GL_NAND;
    everything.writeMask[1] = false;
    cases.push_back({"logic op over separate equations and alpha, green masked", everything});
    LayerBlend constantAndOp = over();
    constantAndOp.colourSource = constantAndOp.alphaSource = GL_CONSTANT_COLOR;
    constantAndOp.logicOp = GL_EQUIV;
    constantAndOp.writeMask[3] = false;
    cases.push_back({"logic op with a constant factor and alpha masked", constantAndOp});
    return cases;
}

}  // namespace

const std::vector<BlendCase>& blendCases() {
    // Built once, at the first call; the reference stays good until the program ends.
    static const std::vector<BlendCase> cases = makeCases();
    return cases;
}

std::vector<LayerCode> layeredCase() {
    // Position 1 and the last position are used here, so a case put at the front or the end of
    // makeCases changes this scene.
    const std::vector<BlendCase>& cases = blendCases();
    return {{"back", LayerBlend{}}, {"front", cases[1].blend, false, true}, {"layer 3", cases.back().blend, false, false}};
}
