#include "readout_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const float unlimited = std::numeric_limits<float>::max();
const char* const ellipsis = "...";

struct Column {
    std::vector<int> blocks;  // indices into the blocks given
};

float titleOffset(const ReadoutBlock& b, const ReadoutMetrics& m) {
    return b.mark == ReadoutBlock::None ? 0.0f : m.swatch + m.swatchGap;
}

float lineOffset(const ReadoutBlock& b, const ReadoutMetrics& m) {
    return b.mark == ReadoutBlock::None ? 0.0f : m.indent;
}

float titleHeight(const ReadoutBlock& b, const ReadoutMetrics& m) {
    return b.mark == ReadoutBlock::Swatch ? std::max(m.fontSize, m.swatch) : m.fontSize;
}

// The text cut at its end, "..." in place of what is left out, to fit the
// width: the longest start that fits, found by halving (a text grows no
// narrower as it grows), cut between characters, never inside one.
std::string fitted(const std::string& text, float room, int font, const TextWidth& width) {
    if (width(text, font) <= room) return text;
    auto boundary = [&](std::size_t at) {
        while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
        return at;
    };
    std::size_t fits = 0, tooLong = text.size();  // the start of `fits` bytes fits; of `tooLong`, not
    while (tooLong - fits > 1) {
        std::size_t middle = fits + (tooLong - fits) / 2;
        if (width(text.substr(0, middle) + ellipsis, font) <= room)
            fits = middle;
        else
            tooLong = middle;
    }
    fits = boundary(fits);
    return width(text.substr(0, fits) + ellipsis, font) <= room ? text.substr(0, fits) + ellipsis : "";
}

// One column set at (x, y) within the room: lines too wide cut at their end,
// and where the column is too tall, the last lines of its blocks left out
// (from the bottom up) with "..." in their place. Its width and height.
struct ColumnSet {
    std::vector<SetLine> lines;
    std::vector<SetSwatch> swatches;
    std::vector<Box> separators;
    float width = 0, height = 0;
    bool cut = false;
};

// A line too wide for the room broken after its commas ("..., GPU 1.434
// 1.031 ..."), each further piece indented: what the GPU stored is then read
// whole on a line of its own rather than cut. A piece that still does not
// fit is left for cutting.
std::vector<std::string> wrapped(const std::string& line, float room, int font, const TextWidth& width) {
    std::vector<std::string> pieces;
    std::string rest = line;
    while (width(rest, font) > room) {
        std::size_t after = std::string::npos;
        for (std::size_t at = rest.find(", "); at != std::string::npos; at = rest.find(", ", at + 1)) {
            if (width(rest.substr(0, at + 1), font) > room) break;
            after = at;
        }
        if (after == std::string::npos) break;
        pieces.push_back(rest.substr(0, after + 1));
        rest = "  " + rest.substr(after + 2);
    }
    pieces.push_back(rest);
    return pieces;
}

ColumnSet setColumn(const std::vector<ReadoutBlock>& given, const Column& column, const ReadoutMetrics& m, int font,
                    const TextWidth& width, float roomWidth, float roomHeight) {
    std::vector<ReadoutBlock> blocks = given;
    for (int b : column.blocks) {
        std::vector<std::string> lines;
        for (const std::string& line : given[b].lines)
            for (const std::string& piece : wrapped(line, roomWidth - lineOffset(given[b], m), font, width))
                lines.push_back(piece);
        blocks[b].lines = lines;
    }
    // How many of each block's lines are kept; then fewer while too tall.
    std::vector<int> kept;
    for (int b : column.blocks) kept.push_back(int(blocks[b].lines.size()));
    std::vector<bool> keptBlock(column.blocks.size(), true);
    auto heightNow = [&] {
        float h = 0;
        bool first = true;
        for (std::size_t i = 0; i < column.blocks.size(); ++i) {
            if (!keptBlock[i]) continue;
            const ReadoutBlock& b = blocks[column.blocks[i]];
            if (!first) h += m.separator;
            first = false;
            h += titleHeight(b, m);
            int lines = kept[i] + (kept[i] < int(b.lines.size()) ? 1 : 0);  // "..." for those left out
            h += float(lines) * (m.lineGap + m.fontSize);
        }
        return h;
    };
    bool cut = false;
    for (int i = int(column.blocks.size()) - 1; i >= 0 && heightNow() > roomHeight; --i) {
        while (kept[i] > 0 && heightNow() > roomHeight) {
            --kept[i];
            cut = true;
        }
    }
    for (int i = int(column.blocks.size()) - 1; i > 0 && heightNow() > roomHeight; --i) {
        keptBlock[i] = false;  // whole blocks, last first; the first stays
        cut = true;
    }

    ColumnSet set;
    set.cut = cut;
    float y = 0;
    bool first = true;
    for (std::size_t i = 0; i < column.blocks.size(); ++i) {
        if (!keptBlock[i]) continue;
        const ReadoutBlock& b = blocks[column.blocks[i]];
        if (!first) {
            set.separators.push_back({0, y + std::floor(m.separator / 2), 0, y + std::floor(m.separator / 2) + 1});
            y += m.separator;
        }
        first = false;
        float th = titleHeight(b, m);
        if (b.mark == ReadoutBlock::Swatch) set.swatches.push_back({column.blocks[i], 0, y});
        float tx = titleOffset(b, m);
        std::string title = fitted(b.title, roomWidth - tx, font, width);
        set.cut = set.cut || title != b.title;
        set.lines.push_back({title, tx, y + (th - m.fontSize) / 2, b.dim});
        set.width = std::max(set.width, tx + width(title, font));
        y += th;
        float lx = lineOffset(b, m);
        int shown = kept[i];
        for (int l = 0; l <= shown && l < int(b.lines.size()); ++l) {
            std::string text = l < shown ? b.lines[l] : ellipsis;
            std::string line = fitted(text, roomWidth - lx, font, width);
            set.cut = set.cut || line != text;
            y += m.lineGap;
            set.lines.push_back({line, lx, y, b.dim});
            set.width = std::max(set.width, lx + width(line, font));
            y += m.fontSize;
        }
    }
    set.height = y;
    return set;
}

// The blocks in `columns` columns, each as tall as it needs: split where the
// taller column is least tall.
std::vector<Column> splitInto(const std::vector<ReadoutBlock>& blocks, int columns, const ReadoutMetrics& m,
                              int font, const TextWidth& width) {
    std::vector<Column> best;
    int n = int(blocks.size());
    if (columns <= 1 || n < 2) {
        Column all;
        for (int b = 0; b < n; ++b) all.blocks.push_back(b);
        return {all};
    }
    float bestHeight = unlimited;
    for (int k = 1; k < n; ++k) {
        Column a, b;
        for (int i = 0; i < n; ++i) (i < k ? a : b).blocks.push_back(i);
        float h = std::max(setColumn(blocks, a, m, font, width, unlimited, unlimited).height,
                           setColumn(blocks, b, m, font, width, unlimited, unlimited).height);
        if (h < bestHeight) {
            bestHeight = h;
            best = {a, b};
        }
    }
    return best;
}

SetReadout setIn(const std::vector<ReadoutBlock>& blocks, const ReadoutMetrics& m, int font, int columns,
                 const TextWidth& width, float roomWidth, float roomHeight) {
    std::vector<Column> split = splitInto(blocks, columns, m, font, width);
    SetReadout set;
    set.font = font;
    set.columns = int(split.size());
    float innerWidth = roomWidth == unlimited ? unlimited
                                              : (roomWidth - 2 * m.padding - m.columnGap * float(split.size() - 1)) /
                                                    float(split.size());
    float innerHeight = roomHeight == unlimited ? unlimited : roomHeight - 2 * m.padding;
    float x = m.padding, tallest = 0;
    for (const Column& column : split) {
        ColumnSet c = setColumn(blocks, column, m, font, width, std::max(0.0f, innerWidth), std::max(0.0f, innerHeight));
        for (SetLine line : c.lines) {
            line.x += x;
            line.y += m.padding;
            set.lines.push_back(line);
        }
        for (SetSwatch swatch : c.swatches) {
            swatch.x += x;
            swatch.y += m.padding;
            set.swatches.push_back(swatch);
        }
        for (Box separator : c.separators) {
            set.separators.push_back({x, separator.y0 + m.padding, x + c.width, separator.y1 + m.padding});
        }
        set.cut = set.cut || c.cut;
        tallest = std::max(tallest, c.height);
        x += c.width + m.columnGap;
    }
    set.width = std::ceil(x - m.columnGap + m.padding);
    set.height = std::ceil(tallest + 2 * m.padding);
    return set;
}

bool contains(const Box& outer, const Box& inner) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// A place for a w × h readout in the scene, clear of the pointer's pixel (and
// the pixel round it) and of every box to avoid: the one nearest the pointer
// among those beside it, against an edge or against a box.
bool place(const Box& scene, float px, float py, float gap, const std::vector<Box>& avoid, float w, float h,
           float* x, float* y) {
    Box pointer{px - 1, py - 1, px + 2, py + 2};
    std::vector<float> xs = {px + gap, px - gap - w, px + 2, px - 1 - w, scene.x0, scene.x1 - w};
    std::vector<float> ys = {py + gap, py - gap - h, py + 2, py - 1 - h, scene.y0, scene.y1 - h};
    for (const Box& b : avoid) {
        xs.push_back(b.x0 - w);
        xs.push_back(b.x1);
        ys.push_back(b.y0 - h);
        ys.push_back(b.y1);
    }
    bool found = false;
    float bestDistance = unlimited;
    for (float cx : xs)
        for (float cy : ys) {
            Box box{std::round(cx), std::round(cy), std::round(cx) + w, std::round(cy) + h};
            if (!contains(scene, box) || box.overlaps(pointer)) continue;
            bool clear = true;
            for (const Box& b : avoid) clear = clear && !box.overlaps(b);
            if (!clear) continue;
            // From the pointer to the box's nearest point: the readout beside it.
            float dx = std::max({box.x0 - px, 0.0f, px - box.x1}), dy = std::max({box.y0 - py, 0.0f, py - box.y1});
            float distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                *x = box.x0;
                *y = box.y0;
                found = true;
            }
        }
    return found;
}

// The largest room beside the pointer that holds none of the boxes to avoid.
Box largestRoom(const Box& scene, float px, float py, float gap, const std::vector<Box>& avoid) {
    const Box sides[] = {{px + gap, scene.y0, scene.x1, scene.y1},
                         {scene.x0, scene.y0, px - gap, scene.y1},
                         {scene.x0, py + gap, scene.x1, scene.y1},
                         {scene.x0, scene.y0, scene.x1, py - gap},
                         {px + 2, scene.y0, scene.x1, scene.y1},
                         {scene.x0, scene.y0, px - 1, scene.y1},
                         {scene.x0, py + 2, scene.x1, scene.y1},
                         {scene.x0, scene.y0, scene.x1, py - 1}};
    Box best;
    float bestArea = -1;
    for (Box room : sides) {
        for (const Box& b : avoid) {
            if (!room.overlaps(b)) continue;
            const Box shrunk[] = {{room.x0, room.y0, b.x0, room.y1},
                                  {b.x1, room.y0, room.x1, room.y1},
                                  {room.x0, room.y0, room.x1, b.y0},
                                  {room.x0, b.y1, room.x1, room.y1}};
            Box kept = shrunk[0];
            for (const Box& s : shrunk)
                if (s.width() * s.height() > kept.width() * kept.height()) kept = s;
            room = kept;
        }
        if (room.width() <= 0 || room.height() <= 0) continue;
        float area = room.width() * room.height();
        if (area > bestArea) {
            bestArea = area;
            best = room;
        }
    }
    return best;
}

}  // namespace

SetReadout setReadout(const std::vector<ReadoutBlock>& blocks, const std::vector<ReadoutMetrics>& fonts,
                      const TextWidth& width, const Box& scene, float px, float py, float gap,
                      const std::vector<Box>& avoid) {
    // Smaller type first, then a second column, before anything is cut.
    for (int font = 0; font < int(fonts.size()); ++font)
        for (int columns : {1, 2}) {
            SetReadout set = setIn(blocks, fonts[font], font, columns, width, unlimited, unlimited);
            if (place(scene, px, py, gap, avoid, set.width, set.height, &set.x, &set.y)) return set;
        }
    int smallest = int(fonts.size()) - 1;
    Box room = largestRoom(scene, px, py, gap, avoid);
    // Whole pixels inside the room.
    room = {std::ceil(room.x0), std::ceil(room.y0), std::floor(room.x1), std::floor(room.y1)};
    SetReadout best;
    best.width = best.height = 0;
    std::size_t bestShown = 0;
    for (int columns : {2, 1}) {
        SetReadout set = setIn(blocks, fonts[smallest], smallest, columns, width, room.width() - 1, room.height() - 1);
        if (set.width > room.width() || set.height > room.height()) continue;
        std::size_t shown = 0;
        for (const SetLine& line : set.lines) shown += line.text.size();
        if (shown > bestShown) {
            bestShown = shown;
            best = set;
        }
    }
    // In the room, at its corner nearest the pointer.
    best.x = px < (room.x0 + room.x1) / 2 ? room.x0 : room.x1 - best.width;
    best.y = py < (room.y0 + room.y1) / 2 ? room.y0 : room.y1 - best.height;
    if (best.width <= 0 || best.height <= 0) {
        best.lines.clear();
        best.swatches.clear();
        best.separators.clear();
    }
    return best;
}
