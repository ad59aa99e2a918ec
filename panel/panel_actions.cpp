/*
 * Runs the scene action behind a panel control id, then syncs the panel so that it shows what the
 * action changed.
 */
#include "control_panel.h"
#include "current_directory.h"
#include "dialogs.h"
#include "scene_state.h"
#include "layer_textures.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void chooseFolder() {
    // When the chooser returns false the folder stays as it was; otherwise the copy takes the NUL
    // along.
    if (!chooseTextureFolder(chooserBuffer)) return;
    std::memcpy(scene.textureFolder, chooserBuffer, std::strlen(chooserBuffer) + 1);
    enterTextureFolder(scene);
    std::fprintf(stdout, "debug: texture path set: %s\n", scene.textureFolder);
}

}  // namespace

void onPanelControl(int id) {
    switch (id) {
    case BackBrowseButton: chooseLayerTexture(scene, 0); break;
    case FrontBrowseButton: chooseLayerTexture(scene, 1); break;
    case FolderBrowseButton: chooseFolder(); break;
    case FolderPathField: enterTextureFolder(scene); break;  // a typed folder is checked at once
    // One bit for each layer: 2 layers give (1 << 2) - 1 = 3, bits 0 and 1.
    case ReloadButton: reloadLayerTextures(scene, (1u << scene.layerCount) - 1); break;
    default: break;  // the layer path fields have already written their text
    }
    syncControlPanel();
}
