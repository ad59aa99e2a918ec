#include "grid_geometry.h"

#include "panel_layout.h"

#include <algorithm>

CellRect gridCell(int column, int row, int width, int height) {
    int sceneHeight = std::max(0, height - panelHeight);
    int left = column * width / gridColumns, right = (column + 1) * width / gridColumns;
    int top = row * sceneHeight / gridRows, bottom = (row + 1) * sceneHeight / gridRows;  // from the top
    CellRect cell;
    cell.x = left;
    cell.width = right - left;
    cell.y = height - bottom;
    cell.height = bottom - top;
    return cell;
}

bool cellAt(int pointerX, int pointerY, int width, int height, int* column, int* row) {
    int sceneHeight = height - panelHeight;
    if (pointerX < 0 || pointerX >= width || pointerY < 0 || pointerY >= sceneHeight) return false;
    *column = std::min(gridColumns - 1, pointerX * gridColumns / width);
    *row = std::min(gridRows - 1, pointerY * gridRows / sceneHeight);
    // Integer cell edges: step to the cell whose rectangle holds the pointer.
    while (*column > 0 && pointerX < *column * width / gridColumns) --*column;
    while (*column < gridColumns - 1 && pointerX >= (*column + 1) * width / gridColumns) ++*column;
    while (*row > 0 && pointerY < *row * sceneHeight / gridRows) --*row;
    while (*row < gridRows - 1 && pointerY >= (*row + 1) * sceneHeight / gridRows) ++*row;
    return true;
}
