// Weighted blended order-independent transparency (McGuire and Bavoil,
// "Weighted Blended Order-Independent Transparency", JCGT 2(2), 2013), as
// the scene drawing uses it when the scene's transparency asks for it: every
// visible layer, in list order, into an accumulation target (GL_ONE, GL_ONE)
// and a revealage target (GL_ZERO, GL_ONE_MINUS_SRC_COLOR) at once, through
// per-attachment blend state, depth tested and not written; then the two
// composited over what the framebuffer holds (the opaque background) with
// GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA. The targets have the viewport's size.
// Leaves the framebuffer, the viewport, blending (off) and the depth mask as
// it found them.
#pragma once

#include "scene_state.h"

#include <GL/gl.h>

// The scene gives the weights, the accumulation's format and whether the
// textures come premultiplied. drawLayer draws one layer's quad with its transform and texture bound.
// deviceBox, x0 y0 x1 y1 in normalised device coordinates, bounds the layers
// on screen: nothing is cleared, drawn or composited past it (outside, the
// composite would leave the background as it is). Null: the whole viewport.
void drawLayersWeighted(const SceneState& scene, const int* layers, int count,
                        void (*drawLayer)(const SceneState& scene, int layer), const float* deviceBox);

// The two targets of the last drawing, for work that reads them back (the
// inspector): GL texture names, 0 before the first.
GLuint weightedAccumulationTexture();
GLuint weightedRevealageTexture();

// What the two targets of the last drawing hold at a pixel of the
// framebuffer it composited into (its coordinates, inside the viewport it
// had): the accumulation's RGBA and the revealage, as stored.
struct WeightedSums {
    float accumulation[4] = {0, 0, 0, 0};
    float revealage = 1;
};
WeightedSums readWeightedSums(int x, int y);
