// The one table of a paste's refusals: each refusal's id and its words, with
// the places a case fills in ({name}, {api}, ...), as the box "Not pasted"
// says them after "Nothing was pasted: ".
#pragma once

#include "filled_text.h"

#include <string>

enum class PasteRefusal {
    NoFactor,          // of the API, and of another where one names it
    NoEquation,
    NoOperation,
    NoLogicOp,
    NoGlBoolean,
    NoTrueOrFalse,
    ArgumentCount,
    NoNumber,
    NotFinite,
    OutOfRange,
    NoFourNumbers,
    FieldLeftOut,
    ShaderLabFactorCount,
    ShaderLabOperationCount,
    ThreeNeedsPremultiplied,
    NoThreeBlending,
    NoColourOfThree,
    ConstantNeedsChannels,
    ConstantNeedsFour,
    NoCanvasOperator,
    TooManyStates,
    NoBlendState,
};

std::string pasteRefusal(PasteRefusal id, std::initializer_list<TextField> fields = {});
