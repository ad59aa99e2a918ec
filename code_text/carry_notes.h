// The one table of what a target's code says of a layer's state it cannot
// take as it is: each note's id, whether the state still carries over, and
// its words, with the places a case fills in ({api}, {component}, ...).
#pragma once

#include "filled_text.h"

#include <string>

enum class CarryNote {
    MinMaxFactorsMustBeOne,
    MinMaxFactorsIgnored,
    NoColourFactorForAlpha,
    NoConstantColour,
    OneConstantForAllChannels,
    NoConstantAlpha,
    MixedConstantPairSame,
    MixedConstantPairFails,
    SaturateDestinationFails,
    SaturateDestinationLeftOut,
    SaturateDestinationUntried,
    SeparateAlphaOperation,
    NoLogicOp,
    VulkanLogicOp,
    Direct3D11LogicOp,
    Direct3D12LogicOp,
    ShaderLabLogicOp,
    VulkanAdvancedEquation,
    NoAdvancedEquation,
    WholeWriteMask,
    SecondOutput,
    NoSecondOutput,
};

// A note as a target's code writes it.
struct TargetNote {
    CarryNote id;
    std::string text;
};

TargetNote carryNote(CarryNote id, std::initializer_list<TextField> fields);

// Whether the state carries over with the note said: false where the code
// draws something else in its place.
bool carriesOver(CarryNote id);
