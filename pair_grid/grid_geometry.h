// Where each cell of the pair grid lies: column c and row r take exactly the
// rectangle c/9..(c+1)/9 across and r/8..(r+1)/8 down of the scene part of the
// window (the part above the panel). Internal to pair_grid/.
#pragma once

#include "pair_grid.h"

struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;  // GL window pixels, origin bottom left
};

CellRect gridCell(int column, int row, int width, int height);

// The cell under a pointer given in GLUT's window pixels (origin top left);
// false over the panel or outside the window.
bool cellAt(int pointerX, int pointerY, int width, int height, int* column, int* row);

// Draws every cell for the layer; the normal projection and a full viewport
// are in place again afterwards.
void renderGridCells(GridLayer chosen, int width, int height);

// A grid drawn for the same scene, layer and size is copied, not drawn again:
// each cell's own blend function costs a software renderer dearly, and a
// still scene gives the same grid every frame. keepGrid keeps the frame just
// drawn; copyUnchangedGrid puts it back when nothing has changed since.
void keepGrid(GridLayer chosen, int width, int height);
bool copyUnchangedGrid(GridLayer chosen, int width, int height);
