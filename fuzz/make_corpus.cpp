// Writes the seed corpus: small valid TGA files of each depth and orientation,
// broken ones just past each check, and small images of each decoded format,
// into the folder given as the argument.
#include "tga_bytes.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The folder must exist already, since fopen does not create it. A file that cannot be opened is
// skipped and the remaining seeds are still written.
void write(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A 3 x 2 image with alpha (without it for the formats that have none),
// written by the desktop's own encoders.
void writeImages(const std::string& folder) {
    for (bool alpha : {true, false}) {
        GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, 3, 2);
        // The fill is packed as RGBA: red 0x80, green 0x40, blue 0x20, alpha 0x80. The opaque
        // image has no alpha channel, so the last byte does not count there.
        gdk_pixbuf_fill(image, 0x80402080);
        const char* types[] = {"png", "jpeg", "bmp", "tiff"};
        for (const char* type : types) {
            // JPEG has no alpha channel, so only the opaque pass writes one: three files from the
            // first pass, four from the second.
            if (alpha && std::string(type) == "jpeg") continue;
            std::string name = folder + "/image-" + (alpha ? "alpha." : "opaque.") + type;
            gdk_pixbuf_save(image, name.c_str(), type, nullptr, nullptr);
        }
        g_object_unref(image);
    }
    // GdkPixbuf writes no GIF: the smallest one, 1 x 1 with transparency.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0,
                                 '!', 0xf9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    write(folder, "image.gif", std::vector<unsigned char>(gif, gif + sizeof gif));

    // WebP lossy and lossless, with alpha, through libwebp's encoder.
    const unsigned char rgba[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64,
                                           9, 9, 9, 0,   50, 60, 70, 255, 200, 100, 50, 128};
    std::uint8_t* encoded = nullptr;
    // The stride is in bytes: 3 pixels of 4 bytes make 12. The encoder allocates the output block
    // itself, so it goes back through WebPFree once write has copied it to disk.
    std::size_t size = WebPEncodeLosslessRGBA(rgba, 3, 2, 12, &encoded);
    write(folder, "image-lossless.webp", std::vector<unsigned char>(encoded, encoded + size));
    WebPFree(encoded);
    size = WebPEncodeRGBA(rgba, 3, 2, 12, 80, &encoded);
    write(folder, "image-lossy.webp", std::vector<unsigned char>(encoded, encoded + size));
    WebPFree(encoded);

    // TIFF with associated alpha, and with 16-bit straight alpha, through libtiff.
    for (int bits : {8, 16}) {
        // Each depth tests another reading of the fourth sample: 8 bits marks it as associated
        // alpha, 16 bits as straight alpha.
        std::string name = folder + (bits == 8 ? "/image-associated.tiff" : "/image-16-bits.tiff");
        TIFF* tiff = TIFFOpen(name.c_str(), "w");
        if (tiff == nullptr) continue;
        // The same numbers go into both files, so the associated one also holds colours above
        // their alpha, such as green 255 with alpha 128.
        std::uint16_t extra = bits == 8 ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 3);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
        // This tag takes a count and a pointer to 16-bit values, hence the type of extra.
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // The first stored row is the picture's bottom and the first column its right side, so a
        // reader that honours the tag has to turn the image by 180 degrees.
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_BOTRIGHT);
        for (std::uint32_t y = 0; y < 2; ++y) {
            std::uint16_t row[12];
            // Multiplying by 257 spreads 8 bits over the full 16-bit range: 255 becomes 65535 and
            // 128 becomes 32896.
            for (int i = 0; i < 12; ++i) row[i] = std::uint16_t(rgba[y * 12 + i] * (bits == 8 ? 1 : 257));
            unsigned char bytes[12];
            // Only the 8-bit file uses these narrowed copies; the 16-bit one is written from row,
            // whose samples are in the machine's byte order as libtiff expects.
            for (int i = 0; i < 12; ++i) bytes[i] = static_cast<unsigned char>(row[i]);
            TIFFWriteScanline(tiff, bits == 8 ? static_cast<void*>(bytes) : static_cast<void*>(row), y, 0);
        }
        TIFFClose(tiff);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    for (int depth : {8, 24, 32}) {
        // Bits 4 and 5 of a TGA descriptor give the horizontal and vertical pixel order, so the
        // four values cover each corner as the origin.
        for (int descriptor : {0x00, 0x10, 0x20, 0x30}) {
            TgaFields f;
            f.depth = std::uint8_t(depth);
            // The low four bits count the alpha bits in a pixel: 8 at depth 32, otherwise 0.
            f.descriptor = std::uint8_t(descriptor | (depth == 32 ? 8 : 0));
            f.width = 4;
            f.height = 2;
            // TGA type 3 is uncompressed greyscale and type 2 uncompressed true colour.
            f.imageType = depth == 8 ? 3 : 2;
            // The name has the descriptor in decimal and without the alpha bits: depth 32 with
            // 0x30 becomes valid-32-48.tga.
            write(folder, "valid-" + std::to_string(depth) + "-" + std::to_string(descriptor) + ".tga", tgaFile(f));
        }
    }
    TgaFields withId;
    withId.id = "comment";
    write(folder, "valid-id.tga", tgaFile(withId));

    TgaFields f;
    std::vector<unsigned char> good = tgaFile(f);
    // A TGA header is 18 bytes, so 10 bytes end inside it.
    write(folder, "short-header.tga", std::vector<unsigned char>(good.begin(), good.begin() + 10));
    // One byte short is the smallest cut that leaves the pixel data incomplete.
    write(folder, "short-pixels.tga", std::vector<unsigned char>(good.begin(), good.end() - 1));
    f.colourMapType = 1;
    write(folder, "colour-mapped.tga", tgaFile(f));
    // The fields go back to their defaults before each new change, so every broken seed differs
    // from a good file in one respect and is not refused for an earlier one.
    f = TgaFields();
    f.imageType = 10;
    write(folder, "run-length.tga", tgaFile(f));
    f = TgaFields();
    f.width = 3;
    write(folder, "bad-side.tga", tgaHeader(f));
    f = TgaFields();
    f.depth = 16;
    write(folder, "bad-depth.tga", tgaFile(f, std::vector<unsigned char>(8, 0)));
    writeImages(folder);
    return 0;
}
