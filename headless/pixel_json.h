// A pixel's stages as JSON, for scripts: where it lies and in what format,
// the background, each layer's stage in draw order (its state, its blend
// stage by GL's names, its fragment, what the frame held before it, the CPU's
// result and the GPU's, its depth), weighted blended OIT's sums where it drew
// the pixel, the screen, and the readout's text as c copies it.
#pragma once

#include "pixel_stages.h"

#include <string>

// x and y are the scene's, from its top left.
std::string pixelJson(const PixelStages& stages, int x, int y, const std::string& copied);
