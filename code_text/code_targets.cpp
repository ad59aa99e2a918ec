#include "code_targets.h"

// Each rule is cited where the text it produces says it. Columns: label, name,
// constant alpha, min and max factors, saturate as a destination, alpha takes
// _COLOR factors, refuses a mixed constant pair, documents a separate alpha
// operation, masks each channel on its own.
const CodeTargetEntry CodeTargets[codeTargetCount] = {
    {"OpenGL (C)", "OpenGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true,
     true},
    {"WebGL 2 (JavaScript)", "WebGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Refused, true,
     true, true, true},
    {"Vulkan (C)", "Vulkan", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true,
     true},
    {"Direct3D 11 (C++)", "Direct3D 11", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true, true},
    {"Direct3D 12 (C++)", "Direct3D 12", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true, true},
    {"Metal (Objective-C)", "Metal", ConstantAlpha::Own, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, true, true},
    {"WebGPU (JavaScript)", "WebGPU", ConstantAlpha::OneFactor, MinMaxFactors::MustBeOne, SaturateDestination::Unknown,
     true, false, true, true},
    {"Unity ShaderLab", "ShaderLab", ConstantAlpha::None, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, false, true},
    {"three.js (JavaScript)", "three.js", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     true, true, false},
    // The canvas has no factors at all: only its operators, which its text names.
    {"Canvas 2D / CSS", "the canvas", ConstantAlpha::None, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     false, true, false},
};
