#define GL_GLEXT_PROTOTYPES
#include "layer_sampling.h"

#include "context_offers.h"

#include <GL/glext.h>

#include <algorithm>

#ifndef GL_TEXTURE_MAX_ANISOTROPY
#define GL_TEXTURE_MAX_ANISOTROPY 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY 0x84FF
#endif

namespace {

float readAnisotropyLimit() {
    bool offered = contextOffers("GL_ARB_texture_filter_anisotropic") || contextOffers("GL_EXT_texture_filter_anisotropic");
    GLfloat limit = 0.0f;
    if (offered) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &limit);
    return offered ? std::max(1.0f, limit) : 0.0f;
}

// glGenerateMipmap is core from OpenGL 3.0, and an extension's before.
bool readMipmapsBuilt() {
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    return major >= 3 || contextOffers("GL_ARB_framebuffer_object");
}

}  // namespace

const char* mipmapsMissing() {
    static const bool built = readMipmapsBuilt();
    return built ? "" : "this OpenGL context cannot build mipmaps: glGenerateMipmap needs OpenGL 3.0 or "
                        "GL_ARB_framebuffer_object";
}

float anisotropyLimit() {
    static const float limit = readAnisotropyLimit();
    return limit;
}

const char* anisotropyMissing() {
    return anisotropyLimit() > 0.0f ? "" : "this OpenGL context offers no anisotropic filtering";
}

void bindLayerTexture(const TextureLayer& layer) { bindSampledAs(layer, layer.textureName); }

void bindSampledAs(const TextureLayer& layer, GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(layer.magFilter));
    // Where no levels can be built, the filter within level 0 alone: a
    // mipmap filter on one level would leave the texture incomplete, black.
    bool mipmapped = isMipmapFilter(layer.minFilter) && mipmapsMissing()[0] == '\0';
    GLenum minFilter = mipmapped || !isMipmapFilter(layer.minFilter) ? layer.minFilter
                       : layer.minFilter == GL_NEAREST_MIPMAP_NEAREST || layer.minFilter == GL_NEAREST_MIPMAP_LINEAR
                           ? GL_NEAREST
                           : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(layer.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(layer.wrap));
    if (anisotropyLimit() > 0.0f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, std::clamp(layer.anisotropy, 1.0f, anisotropyLimit()));
    if (!mipmapped) return;
    // An upload leaves the texture at one level (uploadTexture): its levels
    // are built from the texels uploaded, once, when first sampled so.
    GLint levels = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &levels);
    if (levels != 0) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glGenerateMipmap(GL_TEXTURE_2D);
}
