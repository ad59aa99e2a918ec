// An API whose blend state is a record's fields, as the struct reader knows
// it: its field names, the names only its text has, the order a list gives
// its records' fields in, its write mask's flags and what its zero is by
// name. Each API's own is in its file (apis/); what they share is here.
#pragma once

#include "code_targets.h"
#include "paste_reading.h"
#include "pasted_text.h"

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

inline constexpr int structSlot(Slot s) { return int(s); }

// Vulkan's attachment state and Direct3D 11's render-target desc hold the
// same fields in the same order.
const std::vector<int>& blendFieldOrder();
// Direct3D 11 and 12 name their render-target blend desc's fields alike.
const std::vector<Field>& direct3dFields();

// The struct reader, over the APIs whose state is a record's fields: the one
// whose names come first in the text reads it. True when the text is in one
// of theirs, read or refused.
bool readStructPaste(const std::vector<Statement>& statements, const std::vector<const StructApi*>& apis,
                     PasteReading* out);
