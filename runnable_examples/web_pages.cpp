/*
 * Writes the fixed opening of an example's web page, down to a script tag left open for the
 * caller's code, and turns a layer's texel rows over.
 */
#include "web_pages.h"

#include "example_writing.h"

#include <algorithm>

std::string pageHead(const char* title, const std::string& comment, CodeTarget target, const ExampleScene& scene) {
    std::string side = std::to_string(exampleSide);
    std::string notes = notCarriedOverText(target, scene, "  ");
    return "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Palvane example, " + std::string(title) + "</title>\n<!-- " +
           comment + (notes.empty() ? " " : "\n" + notes) + "-->\n<canvas id=\"canvas\" width=\"" + side + "\" height=\"" + side +
           "\"></canvas>\n<pre id=\"centre\"></pre>\n<script>\n";
}

// The texels with their rows the other way up: a canvas's ImageData starts at the top.
std::vector<unsigned char> topFirst(const ExampleLayer& layer) {
    std::vector<unsigned char> rows(layer.texels.size());
    std::size_t row = std::size_t(layer.width) * 4;
    // Row y lands in row height - 1 - y: with four rows, row 0 goes to row 3. A height of zero
    // copies nothing.
    for (int y = 0; y < layer.height; ++y)
        std::copy_n(layer.texels.begin() + std::ptrdiff_t(row * std::size_t(y)), row,
                    rows.begin() + std::ptrdiff_t(row * std::size_t(layer.height - 1 - y)));
    return rows;
}
