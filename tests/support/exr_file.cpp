/*
 * Reads the file's whole data window into one tightly packed array, wherever that window's origin
 * lies.
 */
#include "exr_file.h"

#include <ImfRgbaFile.h>

ExrFile readExr(const std::string& path) {
    ExrFile exr;
    Imf::RgbaInputFile file(path.c_str());
    Imath::Box2i window = file.dataWindow();
    exr.width = window.max.x - window.min.x + 1;
    exr.height = window.max.y - window.min.y + 1;
    exr.alpha = (file.channels() & Imf::WRITE_A) != 0;
    exr.pixels.resize(std::size_t(exr.width) * exr.height);
    // OpenEXR addresses pixels by absolute coordinates, so the base moves back: for a 100-wide
    // window starting at (10, 5), offset 10 + 500 lands on element 0.
    file.setFrameBuffer(exr.pixels.data() - window.min.x - std::size_t(window.min.y) * exr.width, 1, exr.width);
    file.readPixels(window.min.y, window.max.y);
    return exr;
}
