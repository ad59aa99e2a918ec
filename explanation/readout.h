// What the inspector says about one pixel, row by row: for the overlay (a
// swatch, the row's name, a few short lines) and for the clipboard (one line a
// row, values 0..255, each layer's call as C code, "screen: R G B A" last).
#pragma once

#include "pixel_stages.h"

#include <string>
#include <vector>

struct ReadoutRow {
    std::string name;  // "background", "back", "front", "layer 3", ..., "screen"
    bool hasColour = false;
    Rgba colour;                       // the row's swatch
    std::string summary;               // beside the name
    std::vector<std::string> details;  // under it
    std::string copied;                // the row's line in the copied text
};

std::vector<ReadoutRow> describePixel(const PixelStages& stages);
// The same for a pixel weighted blended OIT drew (weighted_readout.cpp):
// each layer's premultiplied colour, alpha, depth and weight, both targets'
// sums after it worked out beside the GPU's, the composite, the screen.
std::vector<ReadoutRow> describeWeightedPixel(const PixelStages& stages);

// A stored colour in the format's own terms: 8-bit values for the window and
// the 8-bit formats, each channel's steps for the other fixed-point ones,
// floats for float formats; "-" for a channel not stored.
std::string storedText(const TargetFormat& format, const Rgba& colour);
std::string copiedText(const std::vector<ReadoutRow>& rows);  // the lines, each ended by '\n'

extern const char* const inspectorHint;  // the keys, in one line
