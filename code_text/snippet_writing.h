// What the writers of each target share (apis/): the state as the target
// takes it, the notes as comments, numbers that read back exactly, and the
// variables' prefix for a layer's name.
#pragma once

#include "carry_over.h"

#include <string>

struct Snippet {
    std::string layer;  // as its names begin: "front", "back", "layer3"
    TargetBlend blend;
    std::string text;
    bool alphaToCoverage = false;  // the layer drawn with it: written where the API's blend state holds it

    void line(const std::string& s) { text += s + "\n"; }
    void notes();  // what does not carry over, as // comments: after the lines that say what is whose
    std::string name(const char* suffix) const { return layer + suffix; }  // frontBlend
};

std::string numberText(float value);   // shortest text that reads back as the same float: 0.5, 1
std::string cFloatText(float value);   // the same as a C float literal: 0.5f, 1.0f
// The constant's four channels, comma-separated, as C literals or as numbers.
std::string constantList(const TargetBlend& blend, bool cLiterals);
// The write mask as the channels' flags joined by " | ": the four names given,
// in R G B A order; all for every channel, none for no channel.
std::string maskFlags(const TargetBlend& blend, const char* const channels[4], const char* all, const char* none);

// The variables' prefix for a layer's name: "front", "layer3".
std::string codeIdentifier(const std::string& layerName);

