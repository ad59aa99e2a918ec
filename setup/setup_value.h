// A setup: the whole scene as a user set it (the setup parts of the scene
// record: both layers' and the scene's), as one value that can be kept,
// compared and put back. The textures it names are loaded by whoever puts it
// back.
#pragma once

#include "scene_state.h"

struct Setup {
    SceneSetup scene;
    LayerSetup back, front;
};

Setup setupOf(const SceneState& state);
// The setup parts of the record replaced; texture names and the rest stay.
void putSetup(SceneState& state, const Setup& setup);

bool operator==(const Setup& a, const Setup& b);  // byte for byte, field by field
inline bool operator!=(const Setup& a, const Setup& b) { return !(a == b); }
