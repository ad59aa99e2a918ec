/*
 * Encodes float pixels of three or four channels as an OpenEXR file of half floats, held in
 * memory. Bad input and library exceptions both come back as false with a reason, and bytes is
 * replaced only after the encoding has succeeded.
 */
#include "exr_writing.h"

#include <ImfHeader.h>
#include <ImfRgbaFile.h>
#include <ImfStdIO.h>

#include <exception>

bool encodeExrHalf(const StoredValues& values, std::vector<unsigned char>* bytes, std::string* reason) {
    const int channels = values.channels;
    // The exact size match keeps the pixel loop's reads inside the array; the products are taken
    // in size_t so that they do not overflow int.
    if (values.width <= 0 || values.height <= 0 || (channels != 3 && channels != 4) ||
        values.values.size() != std::size_t(values.width) * std::size_t(values.height) * std::size_t(channels)) {
        *reason = "there are no stored values to write";
        return false;
    }
    std::vector<Imf::Rgba> pixels(std::size_t(values.width) * std::size_t(values.height));
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        const float* in = values.values.data() + p * std::size_t(channels);
        pixels[p] = Imf::Rgba(in[0], in[1], in[2], channels == 4 ? in[3] : 1.0f);
    }
    try {
        Imf::StdOSStream stream;
        {
            // The file is whole once its writer is gone: it ends with the table of its lines.
            Imf::RgbaOutputFile file(stream, Imf::Header(values.width, values.height),
                                     channels == 4 ? Imf::WRITE_RGBA : Imf::WRITE_RGB);
            // Strides count pixels, not bytes: 1 along a line, width between lines.
            file.setFrameBuffer(pixels.data(), 1, std::size_t(values.width));
            file.writePixels(values.height);
        }
        std::string written = stream.str();
        bytes->assign(written.begin(), written.end());
    } catch (const std::exception& error) {
        *reason = std::string("OpenEXR: ") + error.what();
        return false;
    }
    return true;
}
