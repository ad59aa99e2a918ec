#include "layer_textures.h"

#include "texture_refusals.h"
#include "current_directory.h"
#include "dialogs.h"
#include "texture_loading.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Why the folder last entered could not be; empty once it was.
std::string folderRefusal;

// A fresh name for the layer; the one it replaces is no longer referred to by
// anything, so it goes rather than leaking a texture at every load.
void renewTextureName(TextureLayer& layer) {
    GLuint previous = layer.textureName;
    glGenTextures(1, &layer.textureName);
    glDeleteTextures(1, &previous);
}

// When the folder cannot be entered nothing may resolve against the folder
// before it, so a relative path fails here.
void loadLayer(TextureLayer& layer, bool inFolder) {
    renewTextureName(layer);
    if (!inFolder && layer.texturePath[0] != '/')
        warnTextureNotLoaded(layer.texturePath, textureRefusal(TextureRefusal::PathNotEntered));
    else
        loadTextureOrWarn(layer.texturePath, layer.textureName, textureTreatmentOf(layer));
    // The second texture, where it has one, as its data stand: a coverage or
    // a transmission is no colour to premultiply or decode.
    glDeleteTextures(1, &layer.secondTextureName);
    layer.secondTextureName = 0;
    if (layer.secondTexture[0] == '\0') return;
    glGenTextures(1, &layer.secondTextureName);
    if (!inFolder && layer.secondTexture[0] != '/')
        warnTextureNotLoaded(layer.secondTexture, textureRefusal(TextureRefusal::PathNotEntered));
    else
        loadTextureOrWarn(layer.secondTexture, layer.secondTextureName, {});
}

}  // namespace

TextureTreatment textureTreatmentOf(const TextureLayer& layer) {
    return {layer.blend.premultipliedSource, layer.srgbTexture != 0, layer.edgeBleed != 0};
}

bool enterTextureFolder(SceneState& state) {
    const char* reason = "";
    if (!setCurrentDirectory(state.textureFolder, &reason)) {
        folderRefusal = std::string(textureRefusal(TextureRefusal::FolderNotEntered)) + reason;
        std::fprintf(stdout, "debug: texture path not entered (%s): %s\n", reason, state.textureFolder);
        return false;
    }
    folderRefusal.clear();
    // Made current, a relative folder would mean another folder the next time.
    char absolute[pathBufferSize];
    if (state.textureFolder[0] != '/' && readCurrentDirectory(absolute, sizeof absolute))
        std::memcpy(state.textureFolder, absolute, std::strlen(absolute) + 1);
    return true;
}

const char* textureFolderProblem() { return folderRefusal.c_str(); }

void reloadLayerTextures(SceneState& state, unsigned layers) {
    if (layers == 0) return;
    bool inFolder = enterTextureFolder(state);
    for (int i = 0; i < state.layerCount; ++i)
        if (layers & (1u << i)) loadLayer(sceneLayer(state, i), inFolder);
}

void reloadLayerTexture(SceneState& state, int layer) { reloadLayerTextures(state, 1u << layer); }

bool chooseLayerSecondTexture(SceneState& state, int layer) {
    if (!chooseTextureFile(chooserBuffer)) return false;
    bool inFolder = enterTextureFolder(state);
    TextureLayer& chosen = sceneLayer(state, layer);
    std::memcpy(chosen.secondTexture, chooserBuffer, std::strlen(chooserBuffer) + 1);
    loadLayer(chosen, inFolder);
    return true;
}

bool chooseLayerTexture(SceneState& state, int layer) {
    if (!chooseTextureFile(chooserBuffer)) return false;
    bool inFolder = enterTextureFolder(state);
    TextureLayer& chosen = sceneLayer(state, layer);
    std::memcpy(chosen.texturePath, chooserBuffer, std::strlen(chooserBuffer) + 1);
    std::fprintf(stdout, "debug: loading %s texture: %s\n", layerName(layer).c_str(), chosen.texturePath);
    loadLayer(chosen, inFolder);
    return true;
}
