// Where each cell of the pair grid lies: column c and row r take exactly the
// rectangle c/9..(c+1)/9 across and r/8..(r+1)/8 down of the scene. Internal
// to pair_grid/.
#pragma once

#include "scene_rect.h"

const int gridColumns = 9;  // SourceBlendFactors
const int gridRows = 8;     // DestinationBlendFactors

struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;  // GL window pixels, origin bottom left
};

CellRect gridCell(int column, int row, const SceneRect& scene);

// The cell under a pointer given in GLUT's window pixels (origin top left) of
// a window of that height; false outside the scene.
bool cellAt(int pointerX, int pointerY, const SceneRect& scene, int windowHeight, int* column, int* row);
