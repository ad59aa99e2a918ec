// A layer's blend state as one target can take it: the names it writes for
// each factor and equation, the constant it sets, and a sentence for each
// thing that does not carry over as it is (or may not).
#pragma once

#include "carry_notes.h"
#include "code_targets.h"
#include "layer_blend.h"

#include <string>
#include <vector>

enum FactorSlot { ColourSource, ColourDestination, AlphaSource, AlphaDestination };

struct TargetBlend {
    GLenum factors[4];           // GL's factors the target's names stand for, by FactorSlot
    const char* factorNames[4];  // null: the target cannot write this one
    const char* colourEquation;
    const char* alphaEquation;
    bool usesConstant;
    float constant[4];  // what to set, which may differ from the layer's
    GLenum logicOp;          // the layer's: 0 while it blends
    const char* logicOpName; // the target's name for it: null while it blends, or where the target has none
    bool writeMask[4];       // red, green, blue, alpha
    bool writesAll;          // every channel on: the target's default, written as such
    bool writesNone;
    GLenum advanced;              // the layer's advanced equation, 0 for none
    const char* advancedName;     // the target's name for it: null where it has none (then written as source-over)
    std::vector<TargetNote> notes;  // each with its id (carry_notes.h)

    bool alphaFactorsAsColour() const;  // alpha takes the colour's factors
    bool writable() const;              // every factor has a name
};

TargetBlend carryOver(CodeTarget target, const LayerBlend& blend);
