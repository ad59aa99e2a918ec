/*
 * Opens, reads and closes the file, then premultiplies on request and uploads the pixels, so a
 * failure returns before OpenGL is touched.
 */
#include "tga_reading.h"
#include "premultiply.h"
#include "texture_file.h"
#include "texture_upload.h"

#include <cstdlib>

TgaStatus loadTgaTexture(const char* path, GLuint textureName, const char** reason, bool premultiply) {
    const char* ignored = "";
    if (reason == nullptr) reason = &ignored;
    *reason = "";
    std::FILE* file = openRegularFile(path, reason);
    if (file == nullptr) return FileNotOpened;

    TgaImage image;
    TgaStatus status = readTgaImage(file, &image);
    if (status != Loaded) {
        *reason = tgaStatusReason(status);
        // On failure image.pixels is still null, so only the file needs closing.
        return closeWithStatus(file, status);
    }
    std::fclose(file);  // closed before the first OpenGL call

    if (premultiply) premultiplyAlpha(image.pixels, std::size_t(image.width) * image.height, image.format);
    // The read above set tgaPixelFormat, which equals image.format here; another read in between
    // could change it.
    uploadTexture(textureName, image.width, image.height, tgaPixelFormat, image.pixels);
    std::free(image.pixels);
    return Loaded;
}

TgaStatus loadTgaTexture(const char* path, GLuint textureName) { return loadTgaTexture(path, textureName, nullptr); }
