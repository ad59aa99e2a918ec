#include "code_targets.h"

// Each rule is cited where the text it produces says it. Columns: label, name,
// constant alpha, min and max factors, saturate as a destination, alpha takes
// _COLOR factors, refuses a mixed constant pair, documents a separate alpha
// operation.
const CodeTargetEntry CodeTargets[codeTargetCount] = {
    {"OpenGL (C)", "OpenGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true},
    {"WebGL 2 (JavaScript)", "WebGL", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Refused, true,
     true, true},
    {"Vulkan (C)", "Vulkan", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Taken, true, false, true},
    {"Direct3D 11 (C++)", "Direct3D 11", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true},
    {"Direct3D 12 (C++)", "Direct3D 12", ConstantAlpha::OneFactor, MinMaxFactors::WrittenOne,
     SaturateDestination::Unknown, false, false, true},
    {"Metal (Objective-C)", "Metal", ConstantAlpha::Own, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, true},
    {"WebGPU (JavaScript)", "WebGPU", ConstantAlpha::OneFactor, MinMaxFactors::MustBeOne, SaturateDestination::Unknown,
     true, false, true},
    {"Unity ShaderLab", "ShaderLab", ConstantAlpha::None, MinMaxFactors::WrittenOne, SaturateDestination::Unknown, true,
     false, false},
    {"three.js (JavaScript)", "three.js", ConstantAlpha::Own, MinMaxFactors::Ignored, SaturateDestination::Absent, true,
     true, true},
};
