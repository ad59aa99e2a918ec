// The render window's handlers: a frame, a reshape, an idle pass.
#pragma once

#include "scene_state.h"

void onDisplay();  // laps the frame timer, renders a frame, swaps
void onReshape(int width, int height);
void onIdle();  // asks for one more frame of the render window

// A frame without the timer and the swap, for a given elapsed time.
void renderFrame(double elapsedSeconds);

// Turns a spinning layer by 100 degrees a second, wrapped into [0, 360).
void advanceSpin(TextureLayer& layer, double elapsedSeconds);

void drawLayerQuad();  // the unit square at z = 0, first texture row at its bottom

// The frame's stages, for code that renders parts of a frame again. In frame
// order: drawBackground clears and draws the spheres, leaving the view offset
// on the model-view matrix; applyPairMotion adds the user's translation and
// rotation; then each layer's blend function and, if visible, the layer.
void drawBackground();
void applyPairMotion();
void setLayerBlend(const TextureLayer& layer);
void drawLayer(const TextureLayer& layer, float depthOffset);  // at its spin angle, in white
const float frontLayerOffset = 0.1f;  // the front layer lies this much nearer
