#define GL_GLEXT_PROTOTYPES
#include "carry_over.h"

#include "blend_names.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

// Indexed by slot number, so the order has to stay that of the factors array: colour pair first,
// then alpha pair.
const char* const slotNames[4] = {"colour source", "colour destination", "alpha source", "alpha destination"};

// The two constant kinds are kept apart because they differ for colour only: one multiplies each
// channel by its own constant, the other multiplies all of them by the constant's alpha.
bool constantColourKind(GLenum f) { return f == GL_CONSTANT_COLOR || f == GL_ONE_MINUS_CONSTANT_COLOR; }
bool constantAlphaKind(GLenum f) { return f == GL_CONSTANT_ALPHA || f == GL_ONE_MINUS_CONSTANT_ALPHA; }
// Call it only with a factor that constantAlphaKind accepts. Anything but GL_CONSTANT_ALPHA comes
// out as GL_ONE_MINUS_CONSTANT_COLOR, even GL_CONSTANT_COLOR itself, which is why the callers test
// each slot first.
GLenum asConstantColour(GLenum f) { return f == GL_CONSTANT_ALPHA ? GL_CONSTANT_COLOR : GL_ONE_MINUS_CONSTANT_COLOR; }
// Being grey is not enough; the channels must equal alpha too. {0.5, 0.5, 0.5, 0.5} passes, {0.5,
// 0.5, 0.5, 1} does not. The comparison is exact, with no tolerance.
bool greyConstant(const float c[4]) { return c[0] == c[3] && c[1] == c[3] && c[2] == c[3]; }

// factorName may return null, and a std::string cannot be built from null, so this is for factors
// known to have a GL name.
std::string glName(GLenum factor) { return factorName(CodeTarget::OpenGL, factor); }

struct Rewrite {
    CodeTarget target;
    const CodeTargetEntry& entry;
    TargetBlend& out;
    const LayerBlend& blend;
    void note(CarryNote id, std::initializer_list<TextField> fields = {}) {
        out.notes.push_back(carryNote(id, fields));
    }
    TextField api() const { return {"api", entry.name}; }
};

void minMaxFactors(Rewrite& r) {
    GLenum equations[2] = {r.blend.colourEquation, r.blend.alphaEquation};
    for (int side = 0; side < 2; ++side) {
        if (equations[side] != GL_MIN && equations[side] != GL_MAX) continue;
        GLenum* pair = r.out.factors + 2 * side;
        if (r.entry.minMaxFactors == MinMaxFactors::Ignored || (pair[0] == GL_ONE && pair[1] == GL_ONE)) continue;
        pair[0] = pair[1] = GL_ONE;
        std::string component = side == 0 ? "colour" : "alpha";
        r.note(r.entry.minMaxFactors == MinMaxFactors::MustBeOne ? CarryNote::MinMaxFactorsMustBeOne
                                                                 : CarryNote::MinMaxFactorsIgnored,
               {r.api(), {"component", component}});
    }
}

// Direct3D: "Blend options that end in _COLOR are not allowed" for SrcBlendAlpha
// and DestBlendAlpha. For alpha, each _COLOR factor is its _ALPHA twin.
void alphaColourFactors(Rewrite& r) {
    if (r.entry.alphaTakesColourFactors) return;
    std::string renamed;
    for (int slot : {AlphaSource, AlphaDestination}) {
        GLenum& f = r.out.factors[slot];
        GLenum twin = f == GL_SRC_COLOR             ? GL_SRC_ALPHA
                      : f == GL_ONE_MINUS_SRC_COLOR ? GL_ONE_MINUS_SRC_ALPHA
                      : f == GL_DST_COLOR           ? GL_DST_ALPHA
                      : f == GL_ONE_MINUS_DST_COLOR ? GL_ONE_MINUS_DST_ALPHA
                                                    : f;
        if (twin == f) continue;
        renamed += (renamed.empty() ? "" : ", ") + glName(f) + " as " + glName(twin);
        f = twin;
    }
    if (!renamed.empty())
        r.note(CarryNote::NoColourFactorForAlpha, {r.api(), {"renamed", renamed}});
}

// After the names are given: clears those of the constant factors.
void noConstantColour(Rewrite& r) {
    if (r.entry.constantAlpha != ConstantAlpha::None) return;
    std::string cleared;
    for (int slot = 0; slot < 4; ++slot)
        if (isConstantFactor(r.out.factors[slot])) {
            r.out.factorNames[slot] = nullptr;
            cleared += (cleared.empty() ? "" : ", ") + glName(r.out.factors[slot]) + " (" + slotNames[slot] + ")";
        }
    if (!cleared.empty())
        r.note(CarryNote::NoConstantColour, {r.api(), {"cleared", cleared}});
}

void oneConstantFactor(Rewrite& r) {
    GLenum* f = r.out.factors;
    if (r.entry.constantAlpha != ConstantAlpha::OneFactor) return;
    // For alpha both kinds take the constant's alpha: one factor serves.
    for (int slot : {AlphaSource, AlphaDestination})
        if (constantAlphaKind(f[slot])) f[slot] = asConstantColour(f[slot]);
    bool alphaKind = constantAlphaKind(f[ColourSource]) || constantAlphaKind(f[ColourDestination]);
    if (!alphaKind) return;
    bool colourKind = constantColourKind(f[ColourSource]) || constantColourKind(f[ColourDestination]);
    std::string factor = factorName(r.target, GL_CONSTANT_COLOR);
    if (colourKind && !greyConstant(r.out.constant))
        r.note(CarryNote::OneConstantForAllChannels, {r.api()});
    else
        r.note(CarryNote::NoConstantAlpha, {r.api(), {"factor", factor}});
    for (int slot : {ColourSource, ColourDestination})
        if (constantAlphaKind(f[slot])) f[slot] = asConstantColour(f[slot]);
    for (int c = 0; c < 3; ++c) r.out.constant[c] = r.out.constant[3];
}

// WebGL 1.0, "Blending With Constant Color" (kept by WebGL 2): a constant-colour
// and a constant-alpha factor as the two colour factors is INVALID_OPERATION.
void mixedConstantPair(Rewrite& r) {
    if (!r.entry.refusesMixedConstantPair) return;
    GLenum* f = r.out.factors;
    bool mixed = (constantColourKind(f[ColourSource]) && constantAlphaKind(f[ColourDestination])) ||
                 (constantAlphaKind(f[ColourSource]) && constantColourKind(f[ColourDestination]));
    if (!mixed) return;
    std::string through = r.target == CodeTarget::ThreeJs ? "three.js blends through WebGL, which" : "WebGL";
    if (greyConstant(r.out.constant)) {
        for (int slot : {ColourSource, ColourDestination})
            if (constantAlphaKind(f[slot])) f[slot] = asConstantColour(f[slot]);
        r.note(CarryNote::MixedConstantPairSame, {{"through", through}});
    } else {
        r.note(CarryNote::MixedConstantPairFails, {{"through", through}});
    }
}

void saturateDestination(Rewrite& r) {
    for (int slot : {ColourDestination, AlphaDestination}) {
        if (r.out.factors[slot] != GL_SRC_ALPHA_SATURATE) continue;
        TextField where{"slot", slotNames[slot]};
        switch (r.entry.saturateDestination) {
        case SaturateDestination::Taken: break;
        case SaturateDestination::Refused: r.note(CarryNote::SaturateDestinationFails, {where}); break;
        case SaturateDestination::Absent:
            r.out.factorNames[slot] = nullptr;
            r.note(CarryNote::SaturateDestinationLeftOut, {where, r.api()});
            break;
        case SaturateDestination::Unknown: r.note(CarryNote::SaturateDestinationUntried, {where, r.api()}); break;
        }
    }
}

// After the names are given: the SRC1 factors need the fragment's second
// output, which the text says how to give, or which the target has not.
void secondOutput(Rewrite& r) {
    std::string names;
    for (int slot = 0; slot < 4; ++slot) {
        if (!isDualSourceFactor(r.out.factors[slot])) continue;
        std::string name = glName(r.out.factors[slot]);
        if (names.find(name) == std::string::npos) names += (names.empty() ? "" : ", ") + name;
        if (r.entry.secondOutput == nullptr) r.out.factorNames[slot] = nullptr;
    }
    if (names.empty()) return;
    if (r.entry.secondOutput == nullptr)
        r.note(CarryNote::NoSecondOutput, {r.api(), {"cleared", names}});
    else
        r.note(CarryNote::SecondOutput, {r.api(), {"names", names}, {"how", r.entry.secondOutput}});
}

void separateAlphaOperation(Rewrite& r) {
    if (r.entry.writesSeparateAlphaOperation || r.blend.colourEquation == r.blend.alphaEquation) return;
    r.note(CarryNote::SeparateAlphaOperation, {r.api()});
}

// What each target says of a logic op: where it has one, what it needs.
void logicOp(Rewrite& r) {
    GLenum op = r.blend.logicOp;
    r.out.logicOp = op;
    r.out.logicOpName = op == 0 ? nullptr : logicOpNameIn(r.target, op);
    if (op == 0) return;
    std::string name = logicOpName(op);
    if (r.out.logicOpName == nullptr) {
        r.note(CarryNote::NoLogicOp, {r.api(), {"name", name}});
        return;
    }
    switch (r.target) {
    case CodeTarget::Vulkan: r.note(CarryNote::VulkanLogicOp); break;
    case CodeTarget::Direct3D11: r.note(CarryNote::Direct3D11LogicOp); break;
    case CodeTarget::Direct3D12: r.note(CarryNote::Direct3D12LogicOp); break;
    case CodeTarget::ShaderLab: r.note(CarryNote::ShaderLabLogicOp, {{"name", name}}); break;
    default: break;
    }
}

// An advanced equation sets colour and alpha at once and ignores the
// factors. Where the target has no such equation, source-over on
// premultiplied colour stands in its place, and a note names the usual
// replacement.
void advancedEquation(Rewrite& r) {
    GLenum equation = r.blend.colourEquation;
    if (!isAdvancedEquation(equation)) return;
    r.out.advanced = equation;
    r.out.advancedName = equationName(r.target, equation);
    std::string name = blendEquationName(equation);
    if (r.out.advancedName != nullptr) {
        r.out.colourEquation = r.out.alphaEquation = r.out.advancedName;
        if (r.target == CodeTarget::Vulkan) r.note(CarryNote::VulkanAdvancedEquation);
        return;
    }
    const GLenum over[4] = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    for (int slot = 0; slot < 4; ++slot) {
        r.out.factors[slot] = over[slot];
        r.out.factorNames[slot] = factorName(r.target, over[slot]);
    }
    r.out.colourEquation = r.out.alphaEquation = equationName(r.target, GL_FUNC_ADD);
    if (r.target == CodeTarget::Canvas) return;  // its text names the operator itself
    r.note(CarryNote::NoAdvancedEquation, {r.api(), {"name", name}});
}

void writeMask(Rewrite& r) {
    std::copy(r.blend.writeMask, r.blend.writeMask + 4, r.out.writeMask);
    r.out.writesAll = writesEveryChannel(r.blend);
    r.out.writesNone = std::none_of(r.blend.writeMask, r.blend.writeMask + 4, [](bool on) { return on; });
    if (r.entry.masksEachChannel || r.out.writesAll || r.out.writesNone) return;
    r.note(CarryNote::WholeWriteMask, {r.api(), {"mask", maskChannels(r.blend)}});
}

}  // namespace

// Compares the factors after rewriting, so the answer depends on the target: GL_DST_COLOR as both
// sources matches where alpha may take it, but not where alpha's became GL_DST_ALPHA. The
// equations are not compared.
bool TargetBlend::alphaFactorsAsColour() const {
    return factors[AlphaSource] == factors[ColourSource] && factors[AlphaDestination] == factors[ColourDestination];
}

// Looks at the four factor names only. Losses in the equation, logic op or mask are told by the
// notes and by their own fields.
bool TargetBlend::writable() const {
    for (const char* name : factorNames)
        if (name == nullptr) return false;
    return true;
}

TargetBlend carryOver(CodeTarget target, const LayerBlend& blend) {
    TargetBlend out{};
    out.factors[ColourSource] = blend.colourSource;
    out.factors[ColourDestination] = blend.colourDestination;
    out.factors[AlphaSource] = blend.alphaSource;
    out.factors[AlphaDestination] = blend.alphaDestination;
    for (int c = 0; c < 4; ++c) out.constant[c] = blend.constant[c];
    Rewrite r{target, targetEntry(target), out, blend};
    minMaxFactors(r);
    alphaColourFactors(r);
    oneConstantFactor(r);
    mixedConstantPair(r);
    for (int slot = 0; slot < 4; ++slot) out.factorNames[slot] = factorName(target, out.factors[slot]);
    noConstantColour(r);
    saturateDestination(r);
    secondOutput(r);
    out.colourEquation = equationName(target, blend.colourEquation);
    out.alphaEquation = equationName(target, blend.alphaEquation);
    separateAlphaOperation(r);
    advancedEquation(r);
    logicOp(r);
    writeMask(r);
    out.usesConstant = false;
    for (GLenum f : out.factors) out.usesConstant |= isConstantFactor(f);
    return out;
}
