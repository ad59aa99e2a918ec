// Blend code pasted from a user's engine read back into a layer's stage: the
// API it is written for, known by its names, and the state its lines set,
// over the layer's own for what they leave out. All or nothing: a name that
// is no blend factor or equation of its API refuses the whole text. No GL.
#pragma once

#include "code_targets.h"
#include "layer_blend.h"

#include <string>
#include <vector>

struct PasteReading {
    bool found = false;      // some blend state was read
    CodeTarget api = CodeTarget::OpenGL;
    LayerBlend blend;        // the layer's stage with what was read
    std::vector<std::string> taken;   // what was read, a phrase each ("colour GL_ONE, GL_ONE_MINUS_SRC_ALPHA")
    std::vector<std::string> unread;  // the statements it could not read, as written
    std::string refusal;     // why nothing is taken ("GL_ONE_MINUS_SRC_MAGIC is no blend factor of OpenGL")
};

// In time and memory linear in the text's length, whatever it holds.
PasteReading readPastedBlend(const std::string& text, const LayerBlend& current);
