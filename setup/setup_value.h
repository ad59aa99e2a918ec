// A setup: the whole scene as a user set it (the setup parts of the scene
// record: the scene's and every layer's, bottom to top), as one value that
// can be kept, compared and put back. The textures it names are loaded by
// whoever puts it back. Compared, saved and read field by field through the
// field tables (scene_fields.h).
#pragma once

#include "scene_state.h"

struct Setup {
    SceneSetup scene;
    int layerCount = minLayerCount;
    LayerSetup layers[maxLayerCount];  // the first layerCount are the scene's
};

Setup setupOf(const SceneState& state);
// The setup parts of the record replaced; texture names and the rest stay.
void putSetup(SceneState& state, const Setup& setup);

// The default scene's setup: the back and the front layer.
Setup defaultSetup();

bool operator==(const Setup& a, const Setup& b);  // field by field, paths to their end of text
inline bool operator!=(const Setup& a, const Setup& b) { return !(a == b); }
