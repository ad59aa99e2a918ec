// Where the readout goes and how it is set: beside the pointer, never over
// the pointer's pixel, the views' controls or the panel, and never out of the
// scene. A readout too large for the room is set in a smaller font, then in
// two columns, and only then cut, with "..." where lines are left out. Plain
// arithmetic on boxes and text widths, so that every case can be tried
// without a window.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // origin top left; x1, y1 excluded
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// A block of the readout: a title line and the lines under it. A row of the
// readout has a mark before its title (a swatch, or the room for one) and
// its lines indented; the pixel's line and the hint have neither.
struct ReadoutBlock {
    enum Mark { None, Room, Swatch } mark = None;
    std::string title;
    std::vector<std::string> lines;
    bool dim = false;  // the hint
};

// The sizes the readout is set with at a font's size.
struct ReadoutMetrics {
    float fontSize = 13;
    float padding = 6, lineGap = 1, swatch = 14, swatchGap = 4, indent = 20, separator = 5, columnGap = 12;
};

struct SetLine {
    std::string text;
    float x = 0, y = 0;  // from the readout's top left
    bool dim = false;
};
struct SetSwatch {
    int block = 0;  // index into the blocks given
    float x = 0, y = 0;
};
struct SetReadout {
    int font = 0;  // index into the metrics given
    int columns = 1;
    bool cut = false;
    float width = 0, height = 0;
    float x = 0, y = 0;  // its top left corner, where it is placed
    std::vector<SetLine> lines;
    std::vector<SetSwatch> swatches;
    std::vector<Box> separators;  // lines between blocks, from the readout's top left
};

// Width of a text at a font (an index into the metrics).
using TextWidth = std::function<float(const std::string& text, int font)>;

// The readout for the blocks, placed in `scene` beside the pointer's pixel
// (px, py), `gap` away where there is room, clear of the boxes in `avoid`.
// The fonts are tried largest first (metrics in that order). Always gives a
// readout: when nothing fits, the one cut to the largest free room.
SetReadout setReadout(const std::vector<ReadoutBlock>& blocks, const std::vector<ReadoutMetrics>& fonts,
                      const TextWidth& width, const Box& scene, float px, float py, float gap,
                      const std::vector<Box>& avoid);
