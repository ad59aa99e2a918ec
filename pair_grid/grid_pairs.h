// Which factors a pair grid's columns and rows stand for, for one layer: the
// panel's lists, and after them the four that read the fragment's second
// colour (SRC1) on each side where the layer has a second colour to read and
// the context draws them. With no second colour those cells would only
// repeat the ZERO and ONE cells. Internal to pair_grid/.
#pragma once

#include "grid_geometry.h"
#include "scene_state.h"

const int dualSourceFactorCount = 4;  // SRC1 colour, alpha and their inverses

struct GridPairs {
    GridShape shape = pairShape;
    // Each column's row of SourceBlendFactors, each row's of DestinationBlendFactors.
    int sourceRows[gridColumns + dualSourceFactorCount] = {};
    int destinationRows[gridRows + dualSourceFactorCount] = {};

    GLenum source(int column) const { return SourceBlendFactors[sourceRows[column]].factor; }
    GLenum destination(int row) const { return DestinationBlendFactors[destinationRows[row]].factor; }
    // The cell showing a colour pair; false where no cell does (a constant factor).
    bool cellOf(GLenum source, GLenum destination, int* column, int* row) const;
};

// Needs a current context the first time (whether it has dual-source blending).
GridPairs gridPairs(const TextureLayer& layer);
