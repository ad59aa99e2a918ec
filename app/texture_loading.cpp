#include "texture_loading.h"

#include "dialogs.h"
#include "tga_texture.h"

void loadTextureOrWarn(const char* path, GLuint textureName) {
    if (loadTgaTexture(path, textureName) != Loaded) showMessageBox("HATA: dosya yuklenemedi!", "HATA");
}
