/*
 * Maps grid columns and rows to rows of the factor lists, and searches that mapping to find a
 * pair's cell.
 */
#include "grid_pairs.h"

#include "dual_source.h"
#include "layer_blend.h"

#include <GL/glext.h>

namespace {

// An all-zero colour with no texture still counts if the layer's blend uses dual source.
bool hasSecondColour(const TextureLayer& layer) {
    const float* c = layer.secondColour;
    return c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0 || layer.secondTexture[0] != '\0' ||
           usesDualSource(layerBlend(layer));
}

}  // namespace

// A factor not found leaves -1 in its output, even when the other is found.
bool GridPairs::cellOf(GLenum sourceFactor, GLenum destinationFactor, int* column, int* row) const {
    *column = *row = -1;
    for (int c = 0; c < shape.columns; ++c)
        if (source(c) == sourceFactor) *column = c;
    for (int r = 0; r < shape.rows; ++r)
        if (destination(r) == destinationFactor) *row = r;
    return *column >= 0 && *row >= 0;
}

GridPairs gridPairs(const TextureLayer& layer) {
    GridPairs pairs;
    for (int c = 0; c < gridColumns; ++c) pairs.sourceRows[c] = c;
    for (int r = 0; r < gridRows; ++r) pairs.destinationRows[r] = r;
    if (!dualSourceOffered() || !hasSecondColour(layer)) return pairs;
    for (GLenum factor : {GLenum(GL_SRC1_COLOR), GLenum(GL_ONE_MINUS_SRC1_COLOR), GLenum(GL_SRC1_ALPHA),
                          GLenum(GL_ONE_MINUS_SRC1_ALPHA)}) {
        // Each count doubles as the next free index: columns 9 to 12, rows 8 to 11, exactly
        // filling the arrays.
        pairs.sourceRows[pairs.shape.columns++] = sourceFactorRowOf(factor);
        pairs.destinationRows[pairs.shape.rows++] = destinationFactorRowOf(factor);
    }
    return pairs;
}
