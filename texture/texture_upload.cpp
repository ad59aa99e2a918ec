#define GL_GLEXT_PROTOTYPES
#include "texture_upload.h"

#include <GL/glext.h>

void uploadTexture(GLuint textureName, int width, int height, GLenum format, const unsigned char* pixels,
                   bool srgb) {
    GLenum internal = !srgb ? format : format == GL_RGBA ? GL_SRGB8_ALPHA8 : format == GL_RGB ? GL_SRGB8 : format;
    glBindTexture(GL_TEXTURE_2D, textureName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // 24- and 8-bit rows are not word-aligned
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLfloat(GL_MODULATE));
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // One level until a mipmap filter builds the others from these texels:
    // levels of an earlier upload into this name are never sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}
