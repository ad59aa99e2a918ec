// Drawing in window pixels (origin bottom left) over the frame: the
// projection and model-view put aside for it, and back after.
#pragma once

void beginWindowPixels(int width, int height);
void endWindowPixels();  // the matrices as they were, the model-view current
