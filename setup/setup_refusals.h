// The one table of a setup's refusals, as a file, a paste or the command
// line is told them: each refusal's id and its words, with the places a case
// fills in ({value}, {low}, ...). A refusal of a key's value is said after the
// key's place in the file ("layers[1].blend.source: ...").
#pragma once

#include "filled_text.h"

#include <string>

enum class SetupRefusal {
    CannotRead,
    Folder,
    NotRegularFile,
    LargerThanLimit,
    NestedTooDeep,
    NotJson,
    KeyTwice,
    NotSetup,
    VersionUnknown,
    VersionNotWhole,
    Missing,
    NotObject,
    NotTrueOrFalse,
    NotNumber,
    NotFinite,
    OutOfRange,
    NotNumberList,
    NotTrueOrFalseList,
    NotName,
    UnknownName,
    NotPath,
    PathHoldsNul,
    PathTooLong,
    NotChoice,
    CompareNeedsTarget,
    CompareWithWindow,
    CompareWithItself,
    NotLayerList,
    TooFewLayers,
    TooManyLayers,
};

std::string setupRefusal(SetupRefusal id, std::initializer_list<TextField> fields = {});
