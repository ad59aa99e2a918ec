// The APIs whose blend state is a record's fields, as the struct reader
// knows them: each one's field names, the names only its text has, the order
// a list gives its records' fields in, its write mask's flags and what its
// zero is by name.
#pragma once

#include "code_targets.h"

#include <vector>

enum class Slot { ColourSource, ColourDestination, ColourOp, AlphaSource, AlphaDestination, AlphaOp, Enable,
                  WriteMask, LogicOpEnable, LogicOp, Constants };

struct Field {
    const char* name;
    Slot slot;
};

// A record written as a list, its fields in their declared order: a slot,
// a field not read, or the list of render-target descs (the first is read).
constexpr int notRead = -1, renderTargets = -2;
struct Layout {
    const char* type;
    std::vector<int> order;
};

struct StructApi {
    CodeTarget target;
    std::vector<const char*> markers;  // names only it has: the text is this API's where one appears
    std::vector<Field> fields;
    const char* channelBits[4];  // the write mask's flags, red to alpha
    std::vector<Layout> layouts;
    // What a field left out of a list holds, zero, by name; null where zero
    // is none of the API's (Direct3D counts its blends from 1).
    const char* zeroFactor;
    const char* zeroOp;
    const char* zeroLogicOp;
};

const std::vector<StructApi>& structApis();
