/*
 * Compiles a vertex and a fragment stage, or the fragment alone, and links them into a program,
 * giving 0 if a step fails. Both stages are compiled before either result is tested, so one call
 * logs the errors of both.
 */
#define GL_GLEXT_PROTOTYPES
#include "shader_program.h"

#include <GL/glext.h>

#include <cstdio>

namespace {

GLuint compiled(const char* what, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[512] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::printf("debug: %s's shader not compiled: %s\n", what, log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint linkedProgram(const char* what, const char* vertexSource, const char* fragmentSource,
                     const std::function<void(GLuint program)>& bindOutputs) {
    GLuint vertex = vertexSource != nullptr ? compiled(what, GL_VERTEX_SHADER, vertexSource) : 0;
    GLuint fragment = compiled(what, GL_FRAGMENT_SHADER, fragmentSource);
    if ((vertexSource != nullptr && vertex == 0) || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return 0;
    }
    GLuint made = glCreateProgram();
    if (vertex != 0) glAttachShader(made, vertex);
    glAttachShader(made, fragment);
    // Output bindings take effect at the next link, so a callback run after it would change
    // nothing.
    bindOutputs(made);
    glLinkProgram(made);
    // Attached shaders are only flagged here and go when the program does.
    if (vertex != 0) glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(made, GL_LINK_STATUS, &linked);
    if (linked) return made;
    glDeleteProgram(made);
    return 0;
}
