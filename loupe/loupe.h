// The loupe: `z` with the pointer over the scene shows, in a square beside
// the pointer, the frame's own pixels round it magnified to whole blocks (8
// screen pixels a side or more, by the display's scale), the pointer's pixel
// outlined; `z` again hides it. It is an aid at the pointer: drawn over the
// grids and the compared targets too, and in no saved frame. The readout
// keeps clear of its square.
#pragma once

#include "render_view.h"

RenderView loupeView();

void showLoupe(bool shown);  // hidden at start

const int loupePixels = 15;  // the pixels a side it shows, the pointer's in the middle

// Where it lies for the pointer in a window of that size, in window pixels
// (origin top left, as the pointer's): clear of the pointer's pixel and
// within the scene where the scene has the room. Its border is one pixel
// outside x, y, x + side, y + side.
struct LoupeSquare {
    int x = 0, y = 0;  // the first block's top left corner
    int block = 8;     // a pixel's side in it
    int side() const { return loupePixels * block; }
};
LoupeSquare loupeSquare(const RenderPointer& pointer, int windowWidth, int windowHeight);

// On any GL context, as the view does it in the window: the pixels round the
// pointer taken from the frame, before any aid at the pointer is drawn over
// it; then, over them all, the loupe of the pixels taken.
void takeLoupePixels(const RenderPointer& pointer, int windowWidth, int windowHeight);
void drawLoupe(const RenderPointer& pointer, int windowWidth, int windowHeight);
