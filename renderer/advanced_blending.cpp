#define GL_GLEXT_PROTOTYPES
#include "advanced_blending.h"

#include "shader_program.h"

#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace {

struct Offer {
    bool read = false;
    bool advanced = false, coherent = false;
};

Offer& offer() {
    static Offer seen;
    if (seen.read) return seen;
    seen.read = true;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint e = 0; e < count; ++e) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(e)));
        if (name == nullptr) continue;
        if (std::strcmp(name, "GL_KHR_blend_equation_advanced") == 0) seen.advanced = true;
        if (std::strcmp(name, "GL_KHR_blend_equation_advanced_coherent") == 0) seen.coherent = true;
    }
    return seen;
}

// Without a vertex shader the fixed-function vertex stage feeds the colour and
// coordinates. An alpha-only texture samples as (0, 0, 0, a), where the fixed
// path takes its colour from the vertex alone.
const char* const layerSource = R"(#version 150 compatibility
#extension GL_KHR_blend_equation_advanced : require
layout(blend_support_all_equations) out;
uniform sampler2D layerTexture;
uniform bool alphaOnly;
out vec4 fragment;
void main() {
    vec4 texel = texture(layerTexture, gl_TexCoord[0].st);
    fragment = alphaOnly ? vec4(gl_Color.rgb, gl_Color.a * texel.a) : gl_Color * texel;
}
)";

GLuint layerProgram() {
    static GLuint program = 0;
    static bool tried = false;
    if (tried) return program;
    tried = true;
    GLuint made = linkedProgram("advanced blending", nullptr, layerSource,
                                [](GLuint linking) { glBindFragDataLocation(linking, 0, "fragment"); });
    if (made == 0) return 0;
    program = made;
    return program;
}

}  // namespace

bool advancedBlendOffered() { return offer().advanced; }
bool advancedBlendCoherent() { return offer().coherent; }

const char* advancedBlendMissing() {
    return advancedBlendOffered() ? "" : "this OpenGL context does not offer GL_KHR_blend_equation_advanced";
}

void beginAdvancedLayer() {
    GLuint program = layerProgram();
    if (program == 0) return;
    GLint texture = 0, format = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    if (texture != 0) glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    // The sampler stays on unit 0, set once; only the texture's kind changes.
    static GLint alphaOnly = -1;
    glUseProgram(program);
    if (alphaOnly < 0) {
        glUniform1i(glGetUniformLocation(program, "layerTexture"), 0);
        alphaOnly = glGetUniformLocation(program, "alphaOnly");
    }
    glUniform1i(alphaOnly, format == GL_ALPHA || format == GL_ALPHA8);
    if (!advancedBlendCoherent()) glBlendBarrierKHR();
}

void endAdvancedLayer() { glUseProgram(0); }
