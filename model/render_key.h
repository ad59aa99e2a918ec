// What a picture of the scene depends on, as one comparable record: a picture
// kept from an earlier frame (the grid, the inspector's readout) is still right
// while the key it was made under equals the key now. The fields it compares
// are the field tables' that shape the picture (scene_fields.h), for every
// layer of the list; the texture generation (texture_loading.h) moves on at
// every load, so a reload into the same texture name is seen too.
#pragma once

#include "scene_state.h"

struct RenderKey {
    SceneSetup scene;
    int layerCount = 0;
    LayerSetup layers[maxLayerCount];
    GLuint textures[maxLayerCount] = {};
    GLuint secondTextures[maxLayerCount] = {};
    unsigned textureGeneration = 0;
    int width = 0, height = 0;  // of the window
};

// What a picture of the scene in a window of that size depends on now, with
// the textures at that generation (texture_loading.h's textureGeneration).
RenderKey renderKeyOf(const SceneState& scene, int windowWidth, int windowHeight, unsigned textureGeneration);
bool operator==(const RenderKey& a, const RenderKey& b);
inline bool operator!=(const RenderKey& a, const RenderKey& b) { return !(a == b); }
