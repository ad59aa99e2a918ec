#include "texture_loading.h"

#include "dialogs.h"
#include "tga_texture.h"

#include <cstdio>

void warnTextureNotLoaded(const char* path, const char* reason) {
    // The box's text is fixed; the reason goes where a developer looks.
    std::fprintf(stdout, "debug: texture not loaded (%s): %s\n", reason, path);
    showMessageBox("HATA: dosya yuklenemedi!", "HATA");
}

void loadTextureOrWarn(const char* path, GLuint textureName) {
    const char* reason = "";
    if (loadTgaTexture(path, textureName, &reason) != Loaded) warnTextureNotLoaded(path, reason);
}
