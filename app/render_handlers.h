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
