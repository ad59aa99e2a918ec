/*
 * Splits the scene into cells with whole-pixel edges and finds the cell under a pointer. Both
 * functions derive edges by the same truncating division, so a hit agrees with the cell's
 * rectangle to the pixel.
 */
#include "grid_geometry.h"

#include <algorithm>

CellRect gridCell(int column, int row, const SceneRect& scene, GridShape shape) {
    // A column's right edge is the next one's left edge, so no gap or overlap appears, though
    // widths can differ: 100 pixels over 9 columns give 0..11 first and 88..100 last.
    int left = column * scene.width / shape.columns, right = (column + 1) * scene.width / shape.columns;
    int top = row * scene.height / shape.rows, bottom = (row + 1) * scene.height / shape.rows;  // from the top
    CellRect cell;
    cell.x = scene.x + left;
    cell.width = right - left;
    cell.y = scene.y + scene.height - bottom;
    cell.height = bottom - top;
    return cell;
}

bool cellAt(int pointerX, int pointerY, const SceneRect& scene, int windowHeight, int* column, int* row,
            GridShape shape) {
    const int gridColumns = shape.columns, gridRows = shape.rows;
    // Outside the scene, column and row stay unwritten.
    if (!overScene(scene, windowHeight, pointerX, pointerY)) return false;
    int x = pointerX - scene.x;
    int y = pointerY - (windowHeight - scene.y - scene.height);  // from the scene's top edge
    *column = std::min(gridColumns - 1, x * gridColumns / scene.width);
    *row = std::min(gridRows - 1, y * gridRows / scene.height);
    // Integer cell edges: step to the cell whose rectangle holds the pointer.
    while (*column > 0 && x < *column * scene.width / gridColumns) --*column;
    while (*column < gridColumns - 1 && x >= (*column + 1) * scene.width / gridColumns) ++*column;
    while (*row > 0 && y < *row * scene.height / gridRows) --*row;
    while (*row < gridRows - 1 && y >= (*row + 1) * scene.height / gridRows) ++*row;
    return true;
}
