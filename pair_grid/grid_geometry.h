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
