/*
 * Gathers from the GL what sampleTexture needs to repeat a layer's texture fetch on the CPU. The
 * coordinate and level of detail come from drawing the layer with a shader that writes them as its
 * colour, then reading one pixel back. The texels come from downloading each level the minifying
 * filter can read. Both paths work on the current context, and the texture path puts back the
 * binding and pack alignment it changes.
 */
#define GL_GLEXT_PROTOTYPES
#include "texel_probe.h"

#include "context_offers.h"
#include "shader_program.h"

#include "layer_sampling.h"

#include <GL/glext.h>

#include <cstdio>

namespace {

// ftransform gives the same position as fixed-function drawing, so the probe covers the pixels the
// layer itself covers.
const char* const vertexSource = R"(#version 130
out vec2 uv;
void main() {
    gl_Position = ftransform();
    uv = gl_MultiTexCoord0.xy;
}
)";

const char* const fragmentSource = R"(#version 130
#extension GL_ARB_texture_query_lod : require
uniform sampler2D layer;
in vec2 uv;
out vec4 probe;
void main() { probe = vec4(uv, textureQueryLOD(layer, uv)); }
)";

// Made once in the context current at the first call; 0 where it cannot be.
GLuint probeProgram() {
    static GLuint program = 0;
    // Set before the attempt, so a failed one is not repeated: later calls return 0 at once.
    static bool tried = false;
    if (tried) return program;
    tried = true;
    if (!contextOffers("GL_ARB_texture_query_lod")) return 0;
    // An output's location takes effect only at linking, so it is bound in the callback, not
    // afterwards.
    GLuint made = linkedProgram("the texel probe", vertexSource, fragmentSource,
                                [](GLuint linking) { glBindFragDataLocation(linking, 0, "probe"); });
    if (made == 0) return 0;
    glUseProgram(made);
    glUniform1i(glGetUniformLocation(made, "layer"), 0);
    glUseProgram(0);
    program = made;
    return program;
}

}  // namespace

bool probeLayerTexel(const SceneState& scene, const SceneMode& mode, int layer, int x, int y, float* s, float* t,
                     float* lod) {
    GLuint program = probeProgram();
    if (program == 0) return false;
    SceneDrawing drawing;
    drawing.background = SceneBackground::Transparent;
    // Blending would mix the numbers with what the pixel holds.
    drawing.blended = false;
    drawing.layerMask = layerBit(layer);
    drawing.mode = &mode;
    glUseProgram(program);
    drawScene(scene, drawing);  // the layer alone over a cleared pixel: its own fragment
    glUseProgram(0);
    float probe[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, probe);
    *s = probe[0];
    *t = probe[1];
    *lod = probe[3];
    // A transparent background: a pixel the layer misses reads all 0.
    return probe[0] != 0 || probe[1] != 0 || probe[2] != 0 || probe[3] != 0;
}

SampledTexture layerTexture(const TextureLayer& layer) { return sampledTexture(layer, layer.textureName, layer.srgbTexture != 0); }

SampledTexture layerSecondTexture(const TextureLayer& layer) {
    return sampledTexture(layer, layer.secondTextureName, false);  // uploaded as its data stand
}

SampledTexture sampledTexture(const TextureLayer& layer, GLuint name, bool srgb) {
    SampledTexture texture;
    texture.magFilter = layer.magFilter;
    texture.minFilter = layer.minFilter;
    texture.wrap = layer.wrap;
    texture.srgb = srgb;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    bindSampledAs(layer, name);  // its levels built, where its filter reads them
    GLint internal = 0, maxLevel = 0, packAlignment = 4;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    texture.baseFormat = internal == GL_RGB || internal == GL_RGB8 || internal == GL_SRGB8 ? GL_RGB
                         : internal == GL_ALPHA || internal == GL_ALPHA8                    ? GL_ALPHA
                                                                                            : GL_RGBA;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Rows must be packed tightly to fit the buffer: at an alignment of 8, a row 3 texels wide
    // would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The maximum level may lie far beyond the levels that exist (GL's default is 1000), so the
    // loop also stops at an empty level or after the 1x1 one. A texture without a level 0 gives no
    // levels.
    int levels = isMipmapFilter(layer.minFilter) ? maxLevel + 1 : 1;
    for (int level = 0; level < levels; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        if (width <= 0 || height <= 0) break;
        TextureLevel l;
        l.width = width;
        l.height = height;
        l.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        texture.levels.push_back(std::move(l));
        if (width == 1 && height == 1) break;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return texture;
}
