// Drawing the grid's cells: each the normal frame cropped to the pair of
// layers, with the chosen layer blended by the cell's pair, or in the
// operators' grid by the cell's compositing operator. Internal to pair_grid/.
#pragma once

#include "pair_grid.h"
#include "scene_targets.h"

// Every cell for the layer, the window being width × height with the current
// projection its normal one; that projection and a full viewport are in place
// again afterwards. A grid drawn for the same render key and layer is copied
// instead of drawn again: each cell's blend function costs a software renderer
// dearly, and a still scene gives the same grid every frame.
void renderGridCells(const SceneState& scene, SceneTargets& targets, int chosen, GridKind kind, int width,
                     int height);

// Draws the next few cells of the layer's grids into the frame about to be
// drawn over, so that what the context builds on a grid's first drawing (its
// blend states' code, the cells' images) is built beforehand, a little a
// frame. False once both grids are done.
bool warmGridCells(const SceneState& scene, SceneTargets& targets, int chosen, int width, int height);
