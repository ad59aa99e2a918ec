// The APIs a blend state can be written for, and what each of them takes of
// GL's blend stage, as data: where one lacks something, the text says so.
#pragma once

enum class CodeTarget { OpenGL, WebGL, Vulkan, Direct3D11, Direct3D12, Metal, WebGPU, ShaderLab, ThreeJs, Canvas };
const int codeTargetCount = 10;

// How a target writes GL_CONSTANT_ALPHA and GL_ONE_MINUS_CONSTANT_ALPHA.
enum class ConstantAlpha {
    Own,        // a factor of its own
    OneFactor,  // only one RGBA constant factor: the alpha copied into every channel
    None,       // no constant colour at all
};

// How a target treats the factors of a component whose equation is min or max.
enum class MinMaxFactors {
    Ignored,    // ignores them, as GL does: written as the layer has them
    MustBeOne,  // requires them to be one
    WrittenOne, // its documentation does not say; one gives GL's result either way
};

// Whether a target takes GL_SRC_ALPHA_SATURATE as a destination factor.
enum class SaturateDestination {
    Taken,
    Refused,  // it has the name, but refuses it there at run time
    Absent,   // it has no name for it there
    Unknown,  // its documentation does not say
};

struct CodeTargetEntry {
    const char* label;  // as the "Copy as" list shows it
    const char* name;   // as the text's notes name it
    ConstantAlpha constantAlpha;
    MinMaxFactors minMaxFactors;
    SaturateDestination saturateDestination;
    bool alphaTakesColourFactors;     // else _COLOR factors are renamed to their _ALPHA twins for alpha
    bool refusesMixedConstantPair;    // colour pair with a constant-colour and a constant-alpha factor
    bool writesSeparateAlphaOperation; // an alpha operation of its own is documented without doubt
    bool masksEachChannel;             // else its write mask is all channels or none
    // How its SRC1 factors get the fragment's second output; null where it
    // has no such factors.
    const char* secondOutput;
};

extern const CodeTargetEntry CodeTargets[codeTargetCount];

inline const CodeTargetEntry& targetEntry(CodeTarget target) { return CodeTargets[int(target)]; }
