// All pairs at once: the scene part of the render window as a grid of the 72
// blend pairs of one layer (156 with the SRC1 factors, for a layer with a
// second colour), each cell the normal frame cropped to the layers
// with that layer blended by the cell's pair. `g` shows it for the layer
// selected in the drawer (the front at start), `G` for the back one; `g`, `G`
// or Escape goes back; a click on a cell takes its pair. Columns are the
// source list's rows, rows the destination list's.
#pragma once

#include "render_view.h"

const int noGrid = -1;  // the layer of a grid that is not shown
enum class GridKind { Pairs, Operators };

// Its view of the render window: drawn instead of the scene while shown; it
// takes g, G and Escape, every key while shown, and clicks on its cells.
RenderView pairGridView();

void showPairGrid(const SceneState& scene, int layer);  // a layer's index, or noGrid
int shownPairGrid();  // the layer of whichever grid is shown, or noGrid

// The compositing operators instead: `o` for the selected layer, `O` for the
// back one, each operator's cell the layer composited by it, labelled with
// its name; a click takes it, as the recipe does.
void showOperatorGrid(const SceneState& scene, int layer);
GridKind shownGridKind();

// One grid frame into the current context, labels and all, without the swap.
// The window is width × height, the grid its scene part.
void renderPairGrid(ViewContext& context, int width, int height);

// A grid of the layer, cells and labels, into the current framebuffer of a
// width × height window, the hovered cell named where the pointer is over
// one: what renderPairGrid draws for the shown grid, on any GL context.
void drawGridFrame(const SceneState& scene, SceneTargets& targets, int layer, GridKind kind,
                   const RenderPointer& pointer, int width, int height);
