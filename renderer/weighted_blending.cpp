/*
 * Blends transparent layers over the scene without needing them sorted. drawLayersWeighted draws
 * each layer into two off-screen sums, then puts their weighted average over the caller's
 * framebuffer in a single pass. The addition and multiplication behind the sums give the same
 * result in any order, apart from rounding. The shared targets outlive the call, so
 * readWeightedSums and the two texture getters report on the last drawing, and the bounds kept
 * with them say which pixels belong to it.
 */
#define GL_GLEXT_PROTOTYPES
#include "weighted_blending.h"

#include "float_rounding.h"
#include "viewport_fill.h"

#include "scene_state.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

// Each layer's fragment: its colour premultiplied (or taken as premultiplied
// already), times the weight, and its alpha for the revealage.
const char* const layerVertexSource = R"(#version 120
varying float eyeDistance;
void main() {
    eyeDistance = -(gl_ModelViewMatrix * gl_Vertex).z;
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
)";

// The paper's weights: its equations 7, 8 and 9 of the eye distance, 10 of
// the window depth; row 0 is the constant 1.
const char* const layerFragmentSource = R"(#version 120
uniform sampler2D layerTexture;
uniform int weightFunction;
uniform bool texturePremultiplied;
varying float eyeDistance;
float weightOf(float a) {
    float z = eyeDistance;
    if (weightFunction == 1) return a * max(1e-2, min(3e3, 10.0 / (1e-5 + pow(z / 5.0, 2.0) + pow(z / 200.0, 6.0))));
    if (weightFunction == 2) return a * max(1e-2, min(3e3, 10.0 / (1e-5 + pow(z / 10.0, 3.0) + pow(z / 200.0, 6.0))));
    if (weightFunction == 3) return a * max(1e-2, min(3e3, 0.03 / (1e-5 + pow(z / 200.0, 4.0))));
    if (weightFunction == 4) return a * max(1e-2, 3e3 * pow(1.0 - gl_FragCoord.z, 3.0));
    return 1.0;
}
void main() {
    vec4 t = texture2D(layerTexture, gl_TexCoord[0].st) * gl_Color;
    vec4 c = texturePremultiplied ? t : vec4(t.rgb * t.a, t.a);
    gl_FragData[0] = c * weightOf(c.a);
    gl_FragData[1] = vec4(c.a, 0.0, 0.0, 0.0);  // the red channel alone: GL_ONE_MINUS_SRC_COLOR reads it
}
)";

// One layer of alpha 0.5, colour 0.8 and weight 2 leaves sums of 0.8 for the colour and 1.0 for
// the alpha, whose quotient is the plain colour 0.8 again. The lower clamp avoids a division by
// zero where no layer fell.
const char* const compositeSource = R"(#version 120
uniform sampler2D accumulation;
uniform sampler2D revealage;
uniform vec2 corner;
uniform vec2 size;
void main() {
    vec2 at = (gl_FragCoord.xy - corner) / size;
    vec4 sum = texture2D(accumulation, at);
    gl_FragColor = vec4(sum.rgb / clamp(sum.a, 1e-4, 5e4), texture2D(revealage, at).r);
}
)";

GLuint compiled(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint linked(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    if (vertex != nullptr) glAttachShader(program, compiled(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compiled(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    return program;
}

struct Targets {
    GLuint framebuffer = 0, accumulation = 0, revealage = 0, depth = 0;
    int width = 0, height = 0;
    int corner[2] = {0, 0};  // the viewport's, in the framebuffer composited into
    GLenum accumulationFormat = 0;
    // What the last drawing cleared, drew and composited, in the targets'
    // pixels, x0 y0 x1 y1 (ends excluded): the layers' bounds. Outside them
    // the targets hold nothing of it.
    int drawn[4] = {0, 0, 0, 0};
};
Targets targets;

// A texture already made keeps its name and only its storage is replaced. The filter matters for
// more than looks: the default minifying filter needs mipmaps, which are not made here.
GLuint floatTexture(GLuint texture, GLenum format, int width, int height) {
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void sizeTargets(int width, int height, GLenum accumulationFormat) {
    learnSmallFloatRounding();
    // Storage is reused only while size and format both match. A rebuild ends with
    // targets.framebuffer bound, so the caller has to note its own framebuffer before calling.
    if (targets.framebuffer != 0 && targets.width == width && targets.height == height &&
        targets.accumulationFormat == accumulationFormat)
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    targets.accumulation = floatTexture(targets.accumulation, accumulationFormat, width, height);
    targets.revealage = floatTexture(targets.revealage, GL_R16F, width, height);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (targets.depth == 0) glGenRenderbuffers(1, &targets.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, targets.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (targets.framebuffer == 0) glGenFramebuffers(1, &targets.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets.accumulation, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, targets.revealage, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targets.depth);
    targets.width = width;
    targets.height = height;
    targets.accumulationFormat = accumulationFormat;
}

// An out-of-range setting falls back to row 0, which for the weights is the constant 1.
int within(int row, int count) { return row >= 0 && row < count ? row : 0; }

}  // namespace

GLuint weightedAccumulationTexture() { return targets.accumulation; }
GLuint weightedRevealageTexture() { return targets.revealage; }

WeightedSums readWeightedSums(int x, int y) {
    WeightedSums sums;
    // The caller counts from the framebuffer's corner, the targets from the viewport's: with that
    // at (0, 200), pixel (10, 210) is read at (10, 10).
    x -= targets.corner[0];
    y -= targets.corner[1];
    if (targets.framebuffer == 0 || x < targets.drawn[0] || y < targets.drawn[1] || x >= targets.drawn[2] ||
        y >= targets.drawn[3])
        return sums;  // no layer there: nothing accumulated, all revealed
    GLint reading = 0, buffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.framebuffer);
    // The read buffer belongs to the bound framebuffer, so it is queried after the bind and put
    // back before the old one returns.
    glGetIntegerv(GL_READ_BUFFER, &buffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, sums.accumulation);
    glReadBuffer(GL_COLOR_ATTACHMENT1);
    glReadPixels(x, y, 1, 1, GL_RED, GL_FLOAT, &sums.revealage);
    glReadBuffer(GLenum(buffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
    return sums;
}

// The layers' bounds in the viewport's pixels, x0 y0 x1 y1, from their box in
// normalised device coordinates; the whole viewport without one.
void layersBounds(const float* deviceBox, const GLint viewport[4], int bounds[4]) {
    if (deviceBox == nullptr) {
        bounds[0] = bounds[1] = 0, bounds[2] = viewport[2], bounds[3] = viewport[3];
        return;
    }
    // An x of -0.5 in a viewport 800 wide gives (-0.5 + 1) * 0.5 * 800 = 200, so the lower bound
    // is 199; 0.5 gives 600 and the upper bound 601.
    auto pixels = [](float ndc, int size) { return (ndc + 1.0f) * 0.5f * float(size); };
    // A pixel a row or column out on each side: the quads' edges rasterise no further.
    bounds[0] = std::clamp(int(std::floor(pixels(deviceBox[0], viewport[2]))) - 1, 0, int(viewport[2]));
    bounds[1] = std::clamp(int(std::floor(pixels(deviceBox[1], viewport[3]))) - 1, 0, int(viewport[3]));
    // The upper ends are clamped from the lower ones, so a box off the viewport never gives a
    // negative size, which glScissor rejects.
    bounds[2] = std::clamp(int(std::ceil(pixels(deviceBox[2], viewport[2]))) + 1, bounds[0], int(viewport[2]));
    bounds[3] = std::clamp(int(std::ceil(pixels(deviceBox[3], viewport[3]))) + 1, bounds[1], int(viewport[3]));
}

void drawLayersWeighted(const SceneState& scene, const int* layers, int count,
                        void (*drawLayer)(const SceneState& scene, int layer), const float* deviceBox) {
    static const GLuint layerProgram = linked(layerVertexSource, layerFragmentSource);
    static const GLuint compositeProgram = linked(nullptr, compositeSource);
    GLint framebuffer = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    sizeTargets(viewport[2], viewport[3], OitAccumulations[within(scene.oitAccumulation, oitAccumulationCount)].internalFormat);
    targets.corner[0] = viewport[0];
    targets.corner[1] = viewport[1];
    // Nothing is done past the layers' bounds (and the scissor the caller set):
    // the composite leaves the background as it is where nothing was drawn.
    int* b = targets.drawn;
    // b points into targets.drawn, so the narrowing below also sets what readWeightedSums accepts.
    layersBounds(deviceBox, viewport, b);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    if (scissored) {
        // The scissor box is in the framebuffer's pixels and b in the viewport's. With the
        // viewport at x 50 and a scissor from 100 to 400, b runs at most from 50 to 350. The outer
        // max leaves size 0 where the two do not overlap.
        b[0] = std::max(b[0], box[0] - viewport[0]), b[1] = std::max(b[1], box[1] - viewport[1]);
        b[2] = std::max(b[0], std::min(b[2], box[0] + box[2] - viewport[0]));
        b[3] = std::max(b[1], std::min(b[3], box[1] + box[3] - viewport[1]));
    }

    // The sums: accumulation from nothing, revealage from all of the background.
    glBindFramebuffer(GL_FRAMEBUFFER, targets.framebuffer);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    glViewport(0, 0, viewport[2], viewport[3]);
    glEnable(GL_SCISSOR_TEST);  // the targets hold the viewport alone, drawn within the layers' bounds
    glScissor(b[0], b[1], b[2] - b[0], b[3] - b[1]);
    const GLfloat none[4] = {0, 0, 0, 0}, all[4] = {1, 1, 1, 1};
    // Clears obey the scissor, so older contents remain outside the bounds; the composite and the
    // reads keep within the same bounds.
    glClearBufferfv(GL_COLOR, 0, none);
    glClearBufferfv(GL_COLOR, 1, all);
    // glClear writes depth only while the depth mask is on, so it has to come before the mask is
    // turned off. With writes off, no layer can hide another.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunci(0, GL_ONE, GL_ONE);
    // Each layer multiplies the revealage by 1 minus its alpha: two layers of 0.5 take it from 1
    // to 0.5 to 0.25, the share of the background still seen.
    glBlendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    glDepthMask(GL_FALSE);
    glUseProgram(layerProgram);
    glUniform1i(glGetUniformLocation(layerProgram, "layerTexture"), 0);
    glUniform1i(glGetUniformLocation(layerProgram, "weightFunction"), within(scene.oitWeight, oitWeightCount));
    glUniform1i(glGetUniformLocation(layerProgram, "texturePremultiplied"), scene.oitTexturePremultiplied != 0);
    glColor4f(1, 1, 1, 1);
    // The program, blending and framebuffer set above serve all the layers, so drawLayer has to
    // leave them alone and supply its texture on unit 0.
    for (int i = 0; i < count; ++i) drawLayer(scene, layers[i]);
    glUseProgram(0);
    glDepthMask(GL_TRUE);

    // The weighted average over what the background left, where the layers reveal it.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(viewport[0] + b[0], viewport[1] + b[1], b[2] - b[0], b[3] - b[1]);
    // The composite's alpha holds the revealage: at 0.25 the result is three quarters average and
    // one quarter background. This call sets every draw buffer, so it also replaces the two
    // indexed functions.
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
    glUseProgram(compositeProgram);
    glUniform1i(glGetUniformLocation(compositeProgram, "accumulation"), 0);
    glUniform1i(glGetUniformLocation(compositeProgram, "revealage"), 1);
    glUniform2f(glGetUniformLocation(compositeProgram, "corner"), float(viewport[0]), float(viewport[1]));
    glUniform2f(glGetUniformLocation(compositeProgram, "size"), float(viewport[2]), float(viewport[3]));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, targets.revealage);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.accumulation);
    glPushAttrib(GL_ENABLE_BIT);
    // fillViewport draws at z 0, in the middle of the depth range, where the scene's depth could
    // reject it.
    glDisable(GL_DEPTH_TEST);
    fillViewport();
    glPopAttrib();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glUseProgram(0);
    // Blending is left off with its default factors, not as the caller had it; the scissor box and
    // its enable do return to the caller's state.
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}
