#define GL_GLEXT_PROTOTYPES
#include "layer_sampling.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#ifndef GL_TEXTURE_MAX_ANISOTROPY
#define GL_TEXTURE_MAX_ANISOTROPY 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY 0x84FF
#endif

namespace {

float readAnisotropyLimit() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    bool offered = false;
    for (GLint e = 0; e < count && !offered; ++e) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(e)));
        offered = name != nullptr && (std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0 ||
                                      std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0);
    }
    GLfloat limit = 0.0f;
    if (offered) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &limit);
    return offered ? std::max(1.0f, limit) : 0.0f;
}

}  // namespace

float anisotropyLimit() {
    static const float limit = readAnisotropyLimit();
    return limit;
}

const char* anisotropyMissing() {
    return anisotropyLimit() > 0.0f ? "" : "this OpenGL context offers no anisotropic filtering";
}

void bindLayerTexture(const TextureLayer& layer) {
    glBindTexture(GL_TEXTURE_2D, layer.textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(layer.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(layer.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(layer.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(layer.wrap));
    if (anisotropyLimit() > 0.0f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, std::clamp(layer.anisotropy, 1.0f, anisotropyLimit()));
    if (!isMipmapFilter(layer.minFilter)) return;
    // An upload leaves the texture at one level (uploadTexture): its levels
    // are built from the texels uploaded, once, when first sampled so.
    GLint levels = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &levels);
    if (levels != 0) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glGenerateMipmap(GL_TEXTURE_2D);
}
