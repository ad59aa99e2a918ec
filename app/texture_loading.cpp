#include "texture_loading.h"

#include "dialogs.h"
#include "scene_state.h"
#include "texture_image.h"

#include <cstdio>

void warnTextureNotLoaded(const char* path, const char* reason) {
    ++scene.textureGeneration;
    // The box's text is fixed; the reason goes where a developer looks.
    std::fprintf(stdout, "debug: texture not loaded (%s): %s\n", reason, path);
    showMessageBox("HATA: dosya yuklenemedi!", "HATA");
}

void loadTextureOrWarn(const char* path, GLuint textureName, bool premultiply, bool srgb) {
    // Kept pictures notice a reload into the same texture name by this.
    ++scene.textureGeneration;
    const char* reason = "";
    if (loadTexture(path, textureName, &reason, premultiply, srgb) != Loaded) warnTextureNotLoaded(path, reason);
}
