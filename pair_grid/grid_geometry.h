// Where each cell of a grid lies: column c and row r of a grid of C columns
// and R rows take exactly the rectangle c/C..(c+1)/C across and r/R..(r+1)/R
// down of the scene; the pair grid has 9 × 8, the operators' 6 × 5. Internal
// to pair_grid/.
#pragma once

#include "scene_rect.h"

const int gridColumns = 9;  // SourceBlendFactors
const int gridRows = 8;     // DestinationBlendFactors

struct GridShape {
    int columns = gridColumns, rows = gridRows;
};
const GridShape pairShape = {gridColumns, gridRows};
const GridShape operatorShape = {6, 5};  // the 26 operators, row by row

struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;  // GL window pixels, origin bottom left
};

CellRect gridCell(int column, int row, const SceneRect& scene, GridShape shape = pairShape);

// The cell under a pointer given in GLUT's window pixels (origin top left) of
// a window of that height; false outside the scene.
bool cellAt(int pointerX, int pointerY, const SceneRect& scene, int windowHeight, int* column, int* row,
            GridShape shape = pairShape);
