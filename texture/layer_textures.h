// The layers' textures as the scene's record names them: each read into a
// fresh texture name from its path, relative paths against the record's
// texture folder, which is entered once for every layer a reload asks for.
// The record comes as an argument (its types from app/scene_state.h); every
// load goes through loadTextureOrWarn. Needs the render window's context
// current.
#pragma once

#include "scene_state.h"
#include "texture_image.h"

// Makes the record's texture folder the current directory, as the panel's
// path field and reload do. False, with the reason kept for the field, when
// it cannot be entered; a relative folder is turned into the absolute one it
// named.
bool enterTextureFolder(SceneState& state);

// What the layer's settings do to its texels on load.
TextureTreatment textureTreatmentOf(const TextureLayer& layer);
// Why the folder could not be entered, for the field to say; "" while it is
// the current directory.
const char* textureFolderProblem();

// Reads the layers asked for (a bit by layer index) again, as "Reload
// Textures" does: for a change of the path or of how the texture is uploaded.
void reloadLayerTextures(SceneState& state, unsigned layers);
void reloadLayerTexture(SceneState& state, int layer);

// The file chooser for a layer's texture, then the file chosen read at once,
// with the line "debug: loading NAME texture: PATH" (NAME as layerName
// gives it). False when the chooser was cancelled.
bool chooseLayerTexture(SceneState& state, int layer);
// The same for the layer's second texture, which the SRC1 factors read.
bool chooseLayerSecondTexture(SceneState& state, int layer);
