// A layer's blend state written as code for one target: a short snippet to
// paste, with whatever does not carry over said in comments of that language.
// Pure functions of the state: no GL, no window.
#pragma once

#include "code_targets.h"
#include "layer_blend.h"

#include <string>

// layerName names the snippet's variables: "front" gives frontBlend.
std::string codeText(CodeTarget target, const LayerBlend& blend, const char* layerName);

// Both layers, back first, as they are drawn.
std::string layersCodeText(CodeTarget target, const LayerBlend& back, const LayerBlend& front);
