#include "tga_reading.h"
#include "premultiply.h"
#include "texture_file.h"

#include <cstdlib>

namespace {

void uploadTexture(GLuint textureName, const TgaImage& image) {
    glBindTexture(GL_TEXTURE_2D, textureName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // 24- and 8-bit rows are not word-aligned
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLfloat(GL_MODULATE));
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(tgaPixelFormat), image.width, image.height, 0,
                 tgaPixelFormat, GL_UNSIGNED_BYTE, image.pixels);
}

// Why a read failed, for the debug line.
const char* statusReason(TgaStatus status) {
    switch (status) {
    case Loaded: return "";
    case FileNotOpened: return "cannot be opened";
    case BadImageType: return "not an uncompressed true-colour or grey TGA";
    case BadDimension: return "a side that is not a power of two from 2 to 512";
    case BadBitDepth: return "not 8, 24 or 32 bits a pixel";
    case BadImageData: return "the file ends before its pixels, or no memory for them";
    }
    return "";
}

}  // namespace

TgaStatus loadTgaTexture(const char* path, GLuint textureName, const char** reason, bool premultiply) {
    const char* ignored = "";
    if (reason == nullptr) reason = &ignored;
    *reason = "";
    std::FILE* file = openRegularFile(path, reason);
    if (file == nullptr) return FileNotOpened;

    TgaImage image;
    TgaStatus status = readTgaImage(file, &image);
    if (status != Loaded) {
        *reason = statusReason(status);
        return closeWithStatus(file, status);
    }
    std::fclose(file);  // closed before the first OpenGL call

    if (premultiply) premultiplyAlpha(image.pixels, std::size_t(image.width) * image.height, image.format);
    uploadTexture(textureName, image);
    std::free(image.pixels);
    return Loaded;
}

TgaStatus loadTgaTexture(const char* path, GLuint textureName) { return loadTgaTexture(path, textureName, nullptr); }
