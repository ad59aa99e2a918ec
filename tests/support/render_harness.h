// The render window as the program owns it, in a test: its window, its fixed
// GL state and the program's table of views, driven through the owner's own
// handlers, with frames read back from the
// back buffer before any swap.
#pragma once

#include "scene_window.h"

#include <vector>

// Opens the scene window (once per process) and hands it to the owner with
// the program's views.
void openHarness();

// Makes the window that size, as a user's resize does, and tells the owner.
void resizeHarness(int width, int height);

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // bottom row first, as GL reads it
    const unsigned char* at(int x, int y) const { return rgba.data() + 4 * (std::size_t(y) * width + x); }
};

Frame drawFrame();  // one frame through the owner (no time passes), read back

// The pointer as GLUT reports it: a move to (x, y) in window pixels from the
// top left, or out of the window.
void pointerTo(int x, int y);
void pointerOut();
void pressKey(unsigned char key, int modifiers = 0);  // GLUT_ACTIVE_* held
void clickAt(int x, int y);  // left button down and up, window pixels from the top left

// Where the pair's centre lands in the normal view (its projected middle), in
// GL pixels of a window of that size.
void pairCentre(int width, int height, int* x, int* y);

// The normal view's pixel at (x, y) with the layer blended by the pair of
// those rows: one scissored pixel of the scene. The layer's pair stays.
Bytes normalViewAt(TextureLayer& layer, int sourceRow, int destinationRow, int x, int y);
