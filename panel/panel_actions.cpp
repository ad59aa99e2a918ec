#include "control_panel.h"
#include "current_directory.h"
#include "dialogs.h"
#include "scene_state.h"
#include "texture_loading.h"

#include <cstdio>
#include <cstring>

namespace {

// A fresh name for the layer; the one it replaces is no longer referred to by
// anything, so it goes rather than leaking a texture at every load.
void renewTextureName(TextureLayer& layer) {
    GLuint previous = layer.textureName;
    glGenTextures(1, &layer.textureName);
    glDeleteTextures(1, &previous);
}

void chooseLayerTexture(TextureLayer& layer, const char* format) {
    if (!chooseTextureFile(chooserBuffer)) return;
    setCurrentDirectory(scene.textureFolder);
    std::memcpy(layer.texturePath, chooserBuffer, std::strlen(chooserBuffer) + 1);
    std::fprintf(stdout, format, layer.texturePath);
    renewTextureName(layer);
    loadTextureOrWarn(layer.texturePath, layer.textureName);
}

void chooseFolder() {
    if (!chooseTextureFolder(chooserBuffer)) return;
    std::memcpy(scene.textureFolder, chooserBuffer, std::strlen(chooserBuffer) + 1);
    setCurrentDirectory(scene.textureFolder);
    std::fprintf(stdout, "debug: texture path set: %s\n", scene.textureFolder);
}

void reloadTextures() {
    setCurrentDirectory(scene.textureFolder);  // relative layer paths resolve against it
    renewTextureName(scene.back);
    renewTextureName(scene.front);
    loadTextureOrWarn(scene.back.texturePath, scene.back.textureName);
    loadTextureOrWarn(scene.front.texturePath, scene.front.textureName);
}

}  // namespace

void onPanelControl(int id) {
    switch (id) {
    case BackBrowseButton: chooseLayerTexture(scene.back, "debug: loading back texture: %s\n"); break;
    case FrontBrowseButton: chooseLayerTexture(scene.front, "debug: loading front texture: %s\n"); break;
    case FolderBrowseButton: chooseFolder(); break;
    case ReloadButton: reloadTextures(); break;
    default: break;  // the path fields have already written their text
    }
    syncControlPanel();
}
