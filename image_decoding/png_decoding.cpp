// PNG through libpng: palette, grey and tRNS expanded to RGB(A), 16-bit
// values rounded to 8 bits, gamma and colour profiles left alone (the values
// are what the file holds).
#include "format_decoders.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace {

struct PngRead {
    std::FILE* file = nullptr;
    bool ended = false;      // the file ran out under a read
    bool sizeKnown = false;  // the header was read
    std::string message;     // libpng's own words
};

void onError(png_structp png, png_const_charp message) {
    static_cast<PngRead*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // a damaged ancillary chunk, dropped as libpng drops it

void readBytes(png_structp png, png_bytep into, png_size_t length) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (std::fread(into, 1, length, read->file) != length) {
        read->ended = true;
        png_error(png, "end of file");
    }
}

// Everything that a longjmp may cross is set up before setjmp, in the caller.
bool readPng(png_structp png, png_infop info, PngRead* read, int maxSide, DecodedImage* image,
             std::vector<png_bytep>* rows, Refusal* why) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    read->sizeKnown = true;
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Before png_read_update_info, which reserves a row of that width.
    if (!sizeAllowed(width, height, maxSide, image, why)) return false;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int channels = png_get_channels(png, info);
    if (!startImage(int(width), int(height), channels, maxSide, image, why)) return false;
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = rowOf(*image, int(y));
    png_read_image(png, rows->data());
    return true;
}

}  // namespace

bool decodePng(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    PngRead read;
    read.file = file;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return refuse(why, ImageRefusal::NoDecoder);
    }
    png_set_read_fn(png, &read, readBytes);
    // A header may claim up to 2^31 a side; the size check is ours, with its own reason.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    std::vector<png_bytep> rows;
    bool ok = readPng(png, info, &read, maxSide, image, &rows, why);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok || why->id != ImageRefusal::None) return ok;
    if (read.ended) return refuse(why, read.sizeKnown ? ImageRefusal::EndsBeforePixels : ImageRefusal::EndsInHeader);
    return refuse(why, ImageRefusal::Damaged, read.message);
}
