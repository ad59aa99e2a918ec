// All pairs at once: the scene part of the render window as a grid of the 72
// blend pairs of one layer, each cell the normal frame cropped to the pair of
// layers with that layer blended by the cell's pair. `g` shows it for the
// front layer, `G` for the back one; `g`, `G` or Escape goes back; a click on a
// cell takes its pair. Columns are the source list's rows, rows the
// destination list's.
#pragma once

enum class GridLayer { None, Front, Back };

// Takes over the render window's display, key and mouse handlers, handing the
// normal view and every other key to the pixel inspector. After
// installPixelInspector().
void installPairGrid();
void pairGridDisplay();  // the display handler it installs

void showPairGrid(GridLayer layer);
GridLayer shownPairGrid();

// One grid frame into the current context, without labels and without the
// swap: spins advanced once, then every cell. The window is width × height,
// the scene its part above the panel.
void renderPairGrid(double elapsedSeconds, int width, int height);

const int gridColumns = 9;  // SourceBlendFactors
const int gridRows = 8;     // DestinationBlendFactors
