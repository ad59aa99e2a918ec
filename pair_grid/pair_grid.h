// All pairs at once: the scene part of the render window as a grid of the 72
// blend pairs of one layer, each cell the normal frame cropped to the pair of
// layers with that layer blended by the cell's pair. `g` shows it for the
// front layer, `G` for the back one; `g`, `G` or Escape goes back; a click on a
// cell takes its pair. Columns are the source list's rows, rows the
// destination list's.
#pragma once

#include "render_window.h"

enum class GridLayer { None, Front, Back };
enum class GridKind { Pairs, Operators };

// Its view of the render window: drawn instead of the scene while shown; it
// takes g, G and Escape, every key while shown, and clicks on its cells.
RenderView pairGridView();

void showPairGrid(GridLayer layer);
GridLayer shownPairGrid();  // the layer of whichever grid is shown

// The compositing operators instead: `o` for the front layer, `O` for the
// back one, each operator's cell the layer composited by it, labelled with
// its name; a click takes it, as the recipe does.
void showOperatorGrid(GridLayer layer);
GridKind shownGridKind();

// One grid frame into the current context, labels and all, without the swap.
// The window is width × height, the grid its scene part.
void renderPairGrid(int width, int height);
