/*
 * Works out how one GL blend state is to be written for a given target, and collects notes on
 * whatever changes or is lost on the way. carryOver copies the state into a result, then runs a
 * fixed series of steps over it; they share a small context holding the target, its table of
 * abilities, the untouched input and the result being altered. The order matters: factors are
 * rewritten first, names are looked up from the rewritten factors, and later steps then clear or
 * replace names. A factor name left null marks a factor that cannot be written.
 */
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

// Lives only for one carryOver call, as it refers to that call's result and input. Steps read
// blend for what was asked and out for what earlier steps have made of it.
struct Rewrite {
    CodeTarget target;
    const CodeTargetEntry& entry;
    TargetBlend& out;
    const LayerBlend& blend;
    void note(const std::string& text) { out.notes.push_back(text); }
};

// Runs before the other factor steps, so that factors without effect under min or max cause no
// further notes. With GL_MAX for colour and GL_CONSTANT_ALPHA as its source, the pair becomes one
// and one, and the constant no longer counts as used by colour.
void minMaxFactors(Rewrite& r) {
    // Taken from the input because the result has no equation names yet at this point.
    GLenum equations[2] = {r.blend.colourEquation, r.blend.alphaEquation};
    for (int side = 0; side < 2; ++side) {
        if (equations[side] != GL_MIN && equations[side] != GL_MAX) continue;
        // Side 0 gives slots 0 and 1, side 1 gives slots 2 and 3.
        GLenum* pair = r.out.factors + 2 * side;
        // A pair that is already one and one needs neither change nor note.
        if (r.entry.minMaxFactors == MinMaxFactors::Ignored || (pair[0] == GL_ONE && pair[1] == GL_ONE)) continue;
        pair[0] = pair[1] = GL_ONE;
        std::string component = side == 0 ? "colour" : "alpha";
        // WebGPU: GPUBlendComponent validation, "min" and "max" need both factors "one".
        if (r.entry.minMaxFactors == MinMaxFactors::MustBeOne)
            r.note(std::string(r.entry.name) + " requires both factors of a min or max to be one: the " + component +
                   " factors are written so. GL ignores them there, so the result is the same.");
        else
            r.note(std::string("GL ignores the factors of a min or max; ") + r.entry.name +
                   "'s documentation does not say that it does, so the " + component +
                   " factors are written as one, which gives GL's result either way.");
    }
}

// Direct3D: "Blend options that end in _COLOR are not allowed" for SrcBlendAlpha
// and DestBlendAlpha. For alpha, each _COLOR factor is its _ALPHA twin.
void alphaColourFactors(Rewrite& r) {
    if (r.entry.alphaTakesColourFactors) return;
    std::string renamed;
    for (int slot : {AlphaSource, AlphaDestination}) {
        GLenum& f = r.out.factors[slot];
        // A factor that has no _COLOR twin maps to itself and is skipped below. The
        // constant-colour factors are among these: they are left for oneConstantFactor.
        GLenum twin = f == GL_SRC_COLOR             ? GL_SRC_ALPHA
                      : f == GL_ONE_MINUS_SRC_COLOR ? GL_ONE_MINUS_SRC_ALPHA
                      : f == GL_DST_COLOR           ? GL_DST_ALPHA
                      : f == GL_ONE_MINUS_DST_COLOR ? GL_ONE_MINUS_DST_ALPHA
                                                    : f;
        if (twin == f) continue;
        // Has to come before the assignment, since f refers to the slot itself and would otherwise
        // give the new name twice.
        renamed += (renamed.empty() ? "" : ", ") + glName(f) + " as " + glName(twin);
        f = twin;
    }
    if (!renamed.empty())
        r.note(std::string(r.entry.name) + " takes no _COLOR factor for alpha: " + renamed +
               ", which give alpha the same value.");
}

// After the names are given: clears those of the constant factors.
void noConstantColour(Rewrite& r) {
    if (r.entry.constantAlpha != ConstantAlpha::None) return;
    std::string cleared;
    for (int slot = 0; slot < 4; ++slot)
        if (isConstantFactor(r.out.factors[slot])) {
            // Only the name goes; the factor stays, so the result still reports that the state
            // uses the constant. The null makes writable() false.
            r.out.factorNames[slot] = nullptr;
            cleared += (cleared.empty() ? "" : ", ") + glName(r.out.factors[slot]) + " (" + slotNames[slot] + ")";
        }
    if (!cleared.empty())
        r.note(std::string(r.entry.name) + " has no constant colour: " + cleared +
               " cannot be written, so this state does not carry over.");
}

// Folds constant-alpha factors into the single constant factor. With the constant {0.2, 0.4, 0.6,
// 0.5} and GL_CONSTANT_ALPHA as colour source, the factor becomes GL_CONSTANT_COLOR and the
// constant {0.5, 0.5, 0.5, 0.5}, so each channel is still multiplied by 0.5.
void oneConstantFactor(Rewrite& r) {
    GLenum* f = r.out.factors;
    if (r.entry.constantAlpha != ConstantAlpha::OneFactor) return;
    // For alpha both kinds take the constant's alpha: one factor serves.
    for (int slot : {AlphaSource, AlphaDestination})
        if (constantAlphaKind(f[slot])) f[slot] = asConstantColour(f[slot]);
    // Only the colour slots decide from here on. If just the alpha slots had a constant-alpha
    // factor, the constant keeps its red, green and blue.
    bool alphaKind = constantAlphaKind(f[ColourSource]) || constantAlphaKind(f[ColourDestination]);
    if (!alphaKind) return;
    // Must be read before the colour slots are rewritten, after which both kinds would look alike.
    bool colourKind = constantColourKind(f[ColourSource]) || constantColourKind(f[ColourDestination]);
    // A target marked OneFactor needs a name for GL_CONSTANT_COLOR in the table, as a null here
    // would be undefined.
    std::string factor = factorName(r.target, GL_CONSTANT_COLOR);
    if (colourKind && !greyConstant(r.out.constant))
        r.note(std::string(r.entry.name) + " has one constant factor for all four channels. GL_CONSTANT_ALPHA needs "
               "it with the alpha copied into every channel, so GL_CONSTANT_COLOR then gets the alpha in red, green "
               "and blue too: this state does not carry over.");
    else
        r.note(std::string(r.entry.name) + " has no constant-alpha factor: GL_CONSTANT_ALPHA is written as " + factor +
               " with the constant's alpha copied into all four channels.");
    for (int slot : {ColourSource, ColourDestination})
        if (constantAlphaKind(f[slot])) f[slot] = asConstantColour(f[slot]);
    // Comes last because greyConstant above has to see the original channels. Alpha itself is
    // unchanged, so the alpha slots keep their value.
    for (int c = 0; c < 3; ++c) r.out.constant[c] = r.out.constant[3];
}

// WebGL 1.0, "Blending With Constant Color" (kept by WebGL 2): a constant-colour
// and a constant-alpha factor as the two colour factors is INVALID_OPERATION.
void mixedConstantPair(Rewrite& r) {
    if (!r.entry.refusesMixedConstantPair) return;
    GLenum* f = r.out.factors;
    // Either order counts as mixed. The alpha slots are not looked at, as the rule concerns the
    // two colour factors.
    bool mixed = (constantColourKind(f[ColourSource]) && constantAlphaKind(f[ColourDestination])) ||
                 (constantAlphaKind(f[ColourSource]) && constantColourKind(f[ColourDestination]));
    if (!mixed) return;
    std::string through = r.target == CodeTarget::ThreeJs ? "three.js blends through WebGL, which" : "WebGL";
    if (greyConstant(r.out.constant)) {
        // One of the two is a constant-colour factor already; the test leaves it alone and
        // converts the other.
        for (int slot : {ColourSource, ColourDestination})
            if (constantAlphaKind(f[slot])) f[slot] = asConstantColour(f[slot]);
        r.note(through + " refuses a constant-colour and a constant-alpha factor as the two colour factors "
                         "(INVALID_OPERATION). With red, green and blue equal to alpha they are the same, so "
                         "GL_CONSTANT_COLOR is written for both.");
    } else {
        r.note(through + " refuses a constant-colour and a constant-alpha factor as the two colour factors "
                         "(INVALID_OPERATION): this blend function fails, and the state does not carry over.");
    }
}

// Runs after the names are given, since one of its cases clears a name that the lookup would
// otherwise put back. Each destination slot gets its own note.
void saturateDestination(Rewrite& r) {
    for (int slot : {ColourDestination, AlphaDestination}) {
        if (r.out.factors[slot] != GL_SRC_ALPHA_SATURATE) continue;
        std::string where = std::string("GL_SRC_ALPHA_SATURATE as the ") + slotNames[slot];
        switch (r.entry.saturateDestination) {
        case SaturateDestination::Taken: break;
        case SaturateDestination::Refused:
            // OpenGL ES 3.0, under which WebGL 2 runs, lists it for the source alone.
            r.note(where + ": WebGL takes it as a source factor only (INVALID_ENUM), so this call fails, and the "
                           "state does not carry over.");
            break;
        case SaturateDestination::Absent:
            r.out.factorNames[slot] = nullptr;
            r.note(where + ": " + r.entry.name + " takes it as a source factor only (WebGL refuses it there), so " +
                   "that line is left out, and the state does not carry over.");
            break;
        case SaturateDestination::Unknown:
            r.note(where + ": " + r.entry.name + "'s documentation neither lists it for the destination alone nor " +
                   "refuses it there; try it on the device.");
            break;
        }
    }
}

void separateAlphaOperation(Rewrite& r) {
    // Compares the equations as asked for: when they are equal, one operation serves both colour
    // and alpha, and there is nothing to warn about.
    if (r.entry.writesSeparateAlphaOperation || r.blend.colourEquation == r.blend.alphaEquation) return;
    r.note(std::string(r.entry.name) + " documents an alpha operation of its own (two operations after BlendOp) on "
                                       "its older pages only: check that your version takes it.");
}

// What each target says of a logic op: where it has one, what it needs.
void logicOp(Rewrite& r) {
    GLenum op = r.blend.logicOp;
    // Recorded even when the target cannot write it; the null in logicOpName is what tells the two
    // cases apart.
    r.out.logicOp = op;
    r.out.logicOpName = op == 0 ? nullptr : logicOpNameIn(r.target, op);
    if (op == 0) return;
    std::string name = logicOpName(op);
    if (r.out.logicOpName == nullptr) {
        r.note(std::string(r.entry.name) + " has no logic op: " + name +
               " cannot be written, so the layer blends there instead, and this state does not carry over.");
        return;
    }
    switch (r.target) {
    case CodeTarget::Vulkan:
        // Vulkan, "Logical Operations": not applied to floating-point or sRGB attachments.
        r.note("Vulkan's logic op belongs to the pipeline's colour blend state, so it holds for every colour "
               "attachment; it needs the logicOp feature of VkPhysicalDeviceFeatures, and it is not applied to a "
               "floating-point or sRGB attachment, which blends instead.");
        break;
    case CodeTarget::Direct3D11:
        r.note("The logic op needs Direct3D 11.1: D3D11_BLEND_DESC1 made by ID3D11Device1::CreateBlendState1, on a "
               "device whose D3D11_FEATURE_DATA_D3D11_OPTIONS.OutputMergerLogicOp is TRUE. BlendEnable and "
               "LogicOpEnable may not both be TRUE: blending is off, as the logic op replaces it in GL.");
        break;
    case CodeTarget::Direct3D12:
        r.note("The logic op needs a device whose D3D12_FEATURE_DATA_D3D12_OPTIONS.OutputMergerLogicOp is TRUE. "
               "BlendEnable and LogicOpEnable may not both be TRUE: blending is off, as the logic op replaces it in "
               "GL.");
        break;
    case CodeTarget::ShaderLab:
        r.note("ShaderLab documents its logical BlendOp operations for Direct3D 11.1 only, in gamma colour space: "
               "elsewhere " + name + " may not be applied.");
        break;
    // Other targets that have a name for the op, OpenGL among them, get no note.
    default: break;
    }
}

// An advanced equation sets colour and alpha at once and ignores the
// factors. Where the target has no such equation, source-over on
// premultiplied colour stands in its place, and a note names the usual
// replacement.
void advancedEquation(Rewrite& r) {
    // The colour equation alone decides, and the alpha equation follows it.
    GLenum equation = r.blend.colourEquation;
    if (!isAdvancedEquation(equation)) return;
    r.out.advanced = equation;
    r.out.advancedName = equationName(r.target, equation);
    std::string name = blendEquationName(equation);
    if (r.out.advancedName != nullptr) {
        // Replaces both names set earlier, so that colour and alpha carry the same operation. The
        // factors stay, as the equation ignores them.
        r.out.colourEquation = r.out.alphaEquation = r.out.advancedName;
        if (r.target == CodeTarget::Vulkan)
            // VK_EXT_blend_operation_advanced: colorBlendOp and alphaBlendOp the same advanced operation.
            r.note("Needs the device extension VK_EXT_blend_operation_advanced (advancedBlendMaxColorAttachments at "
                   "least 1). The factors are ignored; colours are taken as premultiplied, as with "
                   "VkPipelineColorBlendAdvancedStateCreateInfoEXT's defaults. Without "
                   "advancedBlendCoherentOperations, put a barrier with "
                   "VK_ACCESS_COLOR_ATTACHMENT_READ_NONCOHERENT_BIT_EXT between draws that overlap.");
        return;
    }
    // With premultiplied source 0.3, source alpha 0.5 and destination 0.8 this gives 0.3 + 0.5 *
    // 0.8 = 0.7. Names are replaced along with factors, so anything an earlier step cleared no
    // longer counts.
    const GLenum over[4] = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    for (int slot = 0; slot < 4; ++slot) {
        r.out.factors[slot] = over[slot];
        r.out.factorNames[slot] = factorName(r.target, over[slot]);
    }
    r.out.colourEquation = r.out.alphaEquation = equationName(r.target, GL_FUNC_ADD);
    if (r.target == CodeTarget::Canvas) return;  // its text names the operator itself
    r.note(std::string(r.entry.name) + " has no advanced blend equations: " + name +
           " cannot be written. The usual replacement is programmable blending: a fragment shader that reads the "
           "destination (framebuffer fetch where the device has it, else the target copied to a texture and "
           "sampled) and works the equation out itself. Written here as source-over on premultiplied colour in "
           "its place, so this state does not carry over.");
}

void writeMask(Rewrite& r) {
    std::copy(r.blend.writeMask, r.blend.writeMask + 4, r.out.writeMask);
    r.out.writesAll = writesEveryChannel(r.blend);
    r.out.writesNone = std::none_of(r.blend.writeMask, r.blend.writeMask + 4, [](bool on) { return on; });
    // All channels or none can be written by a target with a single switch. A mask of red, green
    // and blue without alpha cannot, and gets the note; the copied mask still holds what was
    // asked.
    if (r.entry.masksEachChannel || r.out.writesAll || r.out.writesNone) return;
    r.note(std::string(r.entry.name) + " writes every channel or none (Material.colorWrite): a mask of " +
           maskChannels(r.blend) + " alone cannot be written, so every channel is written, and this state "
           "does not carry over.");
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
    // The empty braces start the fields without initialisers of their own at zero or null.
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
    // Names are looked up once the factors are settled; a factor changed after this needs its name
    // set again, as advancedEquation does.
    for (int slot = 0; slot < 4; ++slot) out.factorNames[slot] = factorName(target, out.factors[slot]);
    noConstantColour(r);
    saturateDestination(r);
    out.colourEquation = equationName(target, blend.colourEquation);
    out.alphaEquation = equationName(target, blend.alphaEquation);
    separateAlphaOperation(r);
    advancedEquation(r);
    logicOp(r);
    writeMask(r);
    // Counted at the very end, from the final factors: a constant dropped by min, max or the
    // source-over replacement is then not reported as used.
    out.usesConstant = false;
    for (GLenum f : out.factors) out.usesConstant |= isConstantFactor(f);
    return out;
}
