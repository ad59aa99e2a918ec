#include "texture_image.h"

#include "image_decoding.h"
#include "edge_bleed.h"
#include "premultiply.h"
#include "texture_file.h"
#include "texture_upload.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// Both loaders: a TGA-only load skips the look at the first bytes, and the
// TGA reading then takes the file.
TgaStatus load(const char* path, GLuint textureName, std::string* reason, const TextureTreatment& treatment,
               bool otherFormats, ImageRefusal* refusal = nullptr) {
    std::string ignored;
    if (reason == nullptr) reason = &ignored;
    reason->clear();
    std::FILE* file = openRegularFile(path, reason);
    if (file == nullptr) return FileNotOpened;
    // Peeked beside the stream, which the TGA reading takes untouched.
    unsigned char head[imageSignatureLength];
    ssize_t got = otherFormats ? pread(fileno(file), head, sizeof head, 0) : 0;
    std::size_t headLength = got > 0 ? std::size_t(got) : 0;
    GLint maxSide = 0;
    if (imageKindOf(head, headLength) != ImageKind::Other) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);

    TextureImage image;
    TgaStatus status = readTextureImage(file, head, headLength, maxSide, &image, reason, path, refusal);
    std::fclose(file);  // closed before the first OpenGL call of a TGA
    if (status != Loaded) return status;
    // Bled on straight colours: premultiplied, a transparent texel is black again.
    if (treatment.edgeBleed) bleedEdges(image.pixels.get(), image.width, image.height, image.format);
    if (treatment.premultiply)
        premultiplyAlpha(image.pixels.get(), std::size_t(image.width) * image.height, image.format);
    uploadTexture(textureName, image.width, image.height, image.format, image.pixels.get(), treatment.srgb);
    return Loaded;
}

}  // namespace

TgaStatus loadTexture(const char* path, GLuint textureName, std::string* reason, const TextureTreatment& treatment,
                      ImageRefusal* refusal) {
    return load(path, textureName, reason, treatment, true, refusal);
}

TgaStatus loadTgaTexture(const char* path, GLuint textureName, std::string* reason, bool premultiply) {
    return load(path, textureName, reason, {premultiply}, false);
}

TgaStatus loadTgaTexture(const char* path, GLuint textureName) { return loadTgaTexture(path, textureName, nullptr); }
