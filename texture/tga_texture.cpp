#include "tga_reading.h"

#include <cstdlib>

#include <sys/stat.h>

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

}  // namespace

TgaStatus loadTgaTexture(const char* path, GLuint textureName) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return FileNotOpened;
    // fopen succeeds on a directory here, unlike on other desktops; it is still
    // nothing that can be read as a file.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))
        return closeWithStatus(file, FileNotOpened);

    TgaImage image;
    TgaStatus status = readTgaImage(file, &image);
    if (status != Loaded) return closeWithStatus(file, status);
    std::fclose(file);  // closed before the first OpenGL call

    uploadTexture(textureName, image);
    std::free(image.pixels);
    return Loaded;
}
