/*
 * Puts a blend state into words for the report of a paste, colour before alpha, and names the
 * channels its write mask lets through.
 */
#include "paste_reading.h"

#include "pasted_text.h"

#include "layer_blend.h"

std::string stagePhrase(const LayerBlend& b) {
    return std::string("colour ") + blendFactorName(b.colourSource) + ", " + blendFactorName(b.colourDestination) + ", " +
           blendEquationName(b.colourEquation) + "; alpha " + blendFactorName(b.alphaSource) + ", " +
           blendFactorName(b.alphaDestination) + ", " + blendEquationName(b.alphaEquation);
}

std::string maskPhrase(const LayerBlend& b) {
    std::string channels;
    for (int c = 0; c < 4; ++c)
        if (b.writeMask[c]) channels += "RGBA"[c];
    // With only red and alpha on this gives "write mask RA".
    return "write mask " + (channels.empty() ? std::string("none") : channels);
}
