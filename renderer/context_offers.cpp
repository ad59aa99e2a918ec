/*
 * Answers questions about the current GL context by querying it at each call, with nothing cached
 * here.
 */
#define GL_GLEXT_PROTOTYPES
#include "context_offers.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

bool contextOffers(const char* extension) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint e = 0; e < count; ++e) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(e)));
        if (name != nullptr && std::strcmp(name, extension) == 0) return true;
    }
    return false;
}

bool boundTextureIsAlphaOnly() {
    GLint texture = 0, format = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    // With no texture bound the format stays 0, so the answer is false; otherwise level 0's
    // internal format decides.
    if (texture != 0) glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format == GL_ALPHA || format == GL_ALPHA8;
}
