// A layer's texture from a file in any format Palvane takes: PNG, JPEG, GIF,
// BMP, TIFF and WebP, known by their first bytes, each through its decoder;
// anything else as a TGA, exactly as loadTgaTexture reads it, with its codes.
#pragma once

#include "image_decoding.h"
#include "tga_texture.h"

#include <cstddef>
#include <cstdio>

// What is done to a texture's texels between the file and the upload.
struct TextureTreatment {
    bool premultiply = false;  // colour times alpha (premultiply.h)
    bool srgb = false;         // uploaded as sRGB, decoded when sampled
    bool edgeBleed = false;    // transparent texels given their neighbours' colour first (edge_bleed.h)
};

// As loadTgaTexture, for every format. A decoded image may have any size up
// to GL_MAX_TEXTURE_SIZE (BadDimension beyond it) and gives BadImageData when
// the decoder refuses it; RGB stays RGB, RGBA RGBA, and its first row is the
// top of the layer. Nothing is uploaded on failure. With srgb, the colour is
// uploaded as sRGB (GL_SRGB8_ALPHA8, GL_SRGB8) and decoded to linear light when
// sampled; an alpha-only image has no colour to decode.
TgaStatus loadTexture(const char* path, GLuint textureName, std::string* reason, const TextureTreatment& treatment = {},
                      ImageRefusal* refusal = nullptr);

struct TextureImage {
    int width = 0, height = 0;
    GLenum format = 0;  // GL_RGBA, GL_RGB or GL_ALPHA
    PixelBlock pixels;  // rows bottom first
};

// The reading half, with no OpenGL call: the fresh file, its first bytes
// (imageSignatureLength, fewer for a shorter file), the largest side a
// decoded image may have and the file's name (only its suffix is looked at,
// for the reason a file named as an image but holding none is refused).
// *refusal (when given) says which kind of refusal it was: None for a load and
// for a TGA's own refusal (its status says which).
TgaStatus readTextureImage(std::FILE* file, const unsigned char* head, std::size_t headLength, int maxSide,
                           TextureImage* image, std::string* reason, const char* name = nullptr,
                           ImageRefusal* refusal = nullptr);
