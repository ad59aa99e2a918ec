#define GL_GLEXT_PROTOTYPES
#include "advanced_blending.h"

#include "context_offers.h"
#include "shader_program.h"

#include <GL/glext.h>

#include <cstdio>

namespace {

struct Offer {
    bool read = false;
    bool advanced = false, coherent = false;
};

Offer& offer() {
    static Offer seen;
    if (seen.read) return seen;
    seen.read = true;
    seen.advanced = contextOffers("GL_KHR_blend_equation_advanced");
    seen.coherent = contextOffers("GL_KHR_blend_equation_advanced_coherent");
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
    // The sampler stays on unit 0, set once; only the texture's kind changes.
    static GLint alphaOnly = -1;
    glUseProgram(program);
    if (alphaOnly < 0) {
        glUniform1i(glGetUniformLocation(program, "layerTexture"), 0);
        alphaOnly = glGetUniformLocation(program, "alphaOnly");
    }
    glUniform1i(alphaOnly, boundTextureIsAlphaOnly());
    if (!advancedBlendCoherent()) glBlendBarrierKHR();
}

void endAdvancedLayer() { glUseProgram(0); }
