/*
 * Loads a texture into a given name, tells of a failure on stdout and in a message box, and counts
 * the attempts.
 */
#include "texture_loading.h"

#include "dialogs.h"
#include "texture_image.h"

#include <cstdio>

namespace {

unsigned generation = 0;

}  // namespace

unsigned textureGeneration() { return generation; }

void warnTextureNotLoaded(const char* path, const char* reason) {
    // A load that fails in loadTextureOrWarn has been counted there already, so it moves the count
    // by two, say from 4 to 6.
    ++generation;
    // The box's text is fixed; the reason goes where a developer looks.
    std::fprintf(stdout, "debug: texture not loaded (%s): %s\n", reason, path);
    showMessageBox("HATA: dosya yuklenemedi!", "HATA");
}

void loadTextureOrWarn(const char* path, GLuint textureName, const TextureTreatment& treatment) {
    ++generation;
    std::string reason;
    if (loadTexture(path, textureName, &reason, treatment) != Loaded) warnTextureNotLoaded(path, reason.c_str());
}
