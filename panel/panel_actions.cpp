#include "control_panel.h"
#include "current_directory.h"
#include "dialogs.h"
#include "scene_state.h"
#include "texture_loading.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Why the folder the panel shows could not be entered; empty once it was.
std::string folderRefusal;

// Makes the shown folder the current directory. When it cannot be entered,
// nothing may resolve against the folder before it, so the caller fails the
// relative loads itself. A relative folder is shown as the absolute one it
// named: made current, it would mean another folder the next time.
bool enterTextureFolder() {
    const char* reason = "";
    if (!setCurrentDirectory(scene.textureFolder, &reason)) {
        folderRefusal = std::string("cannot be entered: ") + reason;
        std::fprintf(stdout, "debug: texture path not entered (%s): %s\n", reason, scene.textureFolder);
        return false;
    }
    folderRefusal.clear();
    char absolute[pathBufferSize];
    if (scene.textureFolder[0] != '/' && readCurrentDirectory(absolute, sizeof absolute))
        std::memcpy(scene.textureFolder, absolute, std::strlen(absolute) + 1);
    return true;
}

// A fresh name for the layer; the one it replaces is no longer referred to by
// anything, so it goes rather than leaking a texture at every load.
void renewTextureName(TextureLayer& layer) {
    GLuint previous = layer.textureName;
    glGenTextures(1, &layer.textureName);
    glDeleteTextures(1, &previous);
}

void loadLayer(TextureLayer& layer, bool inFolder) {
    renewTextureName(layer);
    if (!inFolder && layer.texturePath[0] != '/')
        warnTextureNotLoaded(layer.texturePath, "its texture path cannot be entered");
    else
        loadTextureOrWarn(layer.texturePath, layer.textureName, layer.premultiplied != 0, layer.srgbTexture != 0);
}

void chooseLayerTexture(TextureLayer& layer, const char* format) {
    if (!chooseTextureFile(chooserBuffer)) return;
    bool inFolder = enterTextureFolder();
    std::memcpy(layer.texturePath, chooserBuffer, std::strlen(chooserBuffer) + 1);
    std::fprintf(stdout, format, layer.texturePath);
    loadLayer(layer, inFolder);
}

void chooseFolder() {
    if (!chooseTextureFolder(chooserBuffer)) return;
    std::memcpy(scene.textureFolder, chooserBuffer, std::strlen(chooserBuffer) + 1);
    enterTextureFolder();
    std::fprintf(stdout, "debug: texture path set: %s\n", scene.textureFolder);
}

void reloadTextures() {
    bool inFolder = enterTextureFolder();  // relative layer paths resolve against it
    for (int i = 0; i < scene.layerCount; ++i) loadLayer(sceneLayer(i), inFolder);
}

}  // namespace

void reloadLayerTextures(unsigned layers) {
    if (layers == 0) return;
    bool inFolder = enterTextureFolder();
    for (int i = 0; i < scene.layerCount; ++i)
        if (layers & (1u << i)) loadLayer(sceneLayer(i), inFolder);
    syncControlPanel();
}

void reloadLayerTexture(int layer) { reloadLayerTextures(1u << layer); }

void chooseLayerTextureFile(int layer) {
    std::string said = "debug: loading " + layerName(layer) + " texture: %s\n";
    chooseLayerTexture(sceneLayer(layer), said.c_str());
    syncControlPanel();
}

const char* textureFolderProblem() { return folderRefusal.c_str(); }

void onPanelControl(int id) {
    switch (id) {
    case BackBrowseButton: chooseLayerTexture(scene.back, "debug: loading back texture: %s\n"); break;
    case FrontBrowseButton: chooseLayerTexture(scene.front, "debug: loading front texture: %s\n"); break;
    case FolderBrowseButton: chooseFolder(); break;
    case FolderPathField: enterTextureFolder(); break;  // a typed folder is checked at once
    case ReloadButton: reloadTextures(); break;
    default: break;  // the layer path fields have already written their text
    }
    syncControlPanel();
}
