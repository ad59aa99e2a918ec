/*
 * Draws a layer through a shader with two colour outputs, so that blend factors can read the
 * second. A begin call picks one of two lazily linked programs, by whether the layer has a second
 * texture, and sets its uniforms; the end call unbinds unit 1 and the program. The layer's own
 * texture must already be bound on unit 0, with that unit active, before begin.
 */
#define GL_GLEXT_PROTOTYPES
#include "dual_source.h"

#include "context_offers.h"
#include "layer_sampling.h"
#include "shader_program.h"

#include <GL/glext.h>

#include <string>


namespace {

// A context that doesn't know this query raises an error and leaves the count at 0, which reads as
// not offered. The loop empties the error queue, so later checks don't see that error.
bool readOffer() {
    GLint buffers = 0;
    glGetIntegerv(GL_MAX_DUAL_SOURCE_DRAW_BUFFERS, &buffers);
    while (glGetError() != GL_NO_ERROR) {
    }
    return buffers >= 1;
}

// As the fixed-function path samples: an alpha-only texture takes its colour
// from the vertex alone. Two programs, the second colour a constant or a
// texture: a software renderer pays for a second sample in every fragment.
const char* const layerSource = R"(
#extension GL_ARB_blend_func_extended : enable
uniform sampler2D layerTexture, secondTexture;
uniform bool alphaOnly, secondAlphaOnly;
uniform vec4 secondColour;
out vec4 fragment;
out vec4 second;
void main() {
    vec4 texel = texture(layerTexture, gl_TexCoord[0].st);
    fragment = alphaOnly ? vec4(gl_Color.rgb, gl_Color.a * texel.a) : gl_Color * texel;
#if SECOND_TEXTURE
    vec4 other = texture(secondTexture, gl_TexCoord[0].st);
    second = secondAlphaOnly ? vec4(1.0, 1.0, 1.0, other.a) : other;
#else
    second = secondColour;
#endif
}
)";

struct Program {
    GLuint name = 0;
    GLint alphaOnly = -1, secondAlphaOnly = -1, secondColour = -1;
};

// Output locations are bound in the callback because they take effect only at linking. Both
// outputs share colour number 0; index 0 is the source colour, index 1 the one SRC1 factors read.
// On failure the name stays 0.
Program linkLayerProgram(bool secondTexture) {
    Program program;
    std::string source = std::string("#version 150 compatibility\n#define SECOND_TEXTURE ") +
                         (secondTexture ? "1" : "0") + layerSource;
    GLuint made = linkedProgram("dual-source blending", nullptr, source.c_str(), [](GLuint linking) {
        glBindFragDataLocationIndexed(linking, 0, 0, "fragment");
        glBindFragDataLocationIndexed(linking, 0, 1, "second");
    });
    if (made == 0) return program;
    program.name = made;
    glUseProgram(made);
    glUniform1i(glGetUniformLocation(made, "layerTexture"), 0);  // the samplers stay on units 0 and 1
    glUniform1i(glGetUniformLocation(made, "secondTexture"), 1);
    program.alphaOnly = glGetUniformLocation(made, "alphaOnly");
    program.secondAlphaOnly = glGetUniformLocation(made, "secondAlphaOnly");
    program.secondColour = glGetUniformLocation(made, "secondColour");
    glUseProgram(0);
    return program;
}

// The flag indexes the arrays: 0 for the constant colour, 1 for the texture. Each variant is tried
// once, so a failed link is not repeated every draw.
const Program& layerProgram(bool secondTexture) {
    static Program programs[2];
    static bool tried[2] = {false, false};
    if (!tried[secondTexture]) programs[secondTexture] = linkLayerProgram(secondTexture);
    tried[secondTexture] = true;
    return programs[secondTexture];
}

}  // namespace

bool dualSourceOffered() {
    static const bool offered = readOffer();
    return offered;
}

const char* dualSourceMissing() {
    return dualSourceOffered() ? "" : "this OpenGL context has no dual-source draw buffer (ARB_blend_func_extended)";
}

void beginDualSourceLayer(const TextureLayer& layer) {
    const bool textured = layer.secondTextureName != 0;
    const Program& program = layerProgram(textured);
    if (program.name == 0) return;
    // Asked while unit 0 is active, since the answer concerns the active unit's texture.
    const bool alphaOnly = boundTextureIsAlphaOnly();
    glUseProgram(program.name);
    glUniform1i(program.alphaOnly, alphaOnly);
    if (!textured) {
        glUniform4fv(program.secondColour, 1, layer.secondColour);
        return;
    }
    // Binding and the alpha-only query both act on the active unit, so unit 1 stays selected until
    // both are done; unit 0 is then restored for later texture calls.
    glActiveTexture(GL_TEXTURE1);
    bindSampledAs(layer, layer.secondTextureName);
    // An alpha-only image is white with its alpha, as the layer's own texture is.
    glUniform1i(program.secondAlphaOnly, boundTextureIsAlphaOnly());
    glActiveTexture(GL_TEXTURE0);
}

void endDualSourceLayer() {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}
