// BMP through GdkPixbuf's loader (none of the formats' own libraries reads
// BMP), fed the file piece by piece. The loader says nothing when the pixels
// stop short, so the rows it reports as decoded are counted: an image is
// whole only when every row came.
#include "format_decoders.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The loader's pixels, as soon as it has them and before it writes them.
void onPixels(GdkPixbufLoader* loader, gpointer) {
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf != nullptr) withLargePages(gdk_pixbuf_get_pixels(pixbuf), gdk_pixbuf_get_byte_length(pixbuf));
}

void onRows(GdkPixbufLoader*, int, int, int, int height, gpointer data) {
    *static_cast<long*>(data) += height;
}

unsigned littleEndian32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24; }

// GdkPixbuf's loader reserves what three header fields make (up to 4 GiB)
// before it reads what they describe, and its arithmetic on them can run
// below zero: the info header's size, the pixels' offset, and the number of
// palette colours; and it reserves a row of the width, and then the image,
// before asking whether their size is wanted. Only files whose fields are
// possible reach it: an info header size it reads, a size of at most maxSide
// a side, a palette of at most 2^depth colours, and pixels that start past
// the headers and the palette and within the file.
bool headerFieldsPossible(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    unsigned char bytes[14 + 40] = {};
    struct stat info;
    ssize_t got = pread(fileno(file), bytes, sizeof bytes, 0);
    if (got < 18 || fstat(fileno(file), &info) != 0) return refuse(why, ImageRefusal::EndsInHeader);
    unsigned pixelsAt = littleEndian32(bytes + 10), size = littleEndian32(bytes + 14);
    bool known = false;
    for (unsigned k : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) known = known || size == k;
    if (!known)
        return refuse(why, ImageRefusal::Damaged,
                      "its info header claims " + std::to_string(size) + " bytes, a size no BMP has");
    if (got < ssize_t(14 + (size < 40 ? size : 40))) return refuse(why, ImageRefusal::EndsInHeader);
    // A negative height is a picture stored top row first.
    long long width = size == 12 ? (bytes[18] | bytes[19] << 8) : std::int32_t(littleEndian32(bytes + 18));
    long long height = size == 12 ? (bytes[20] | bytes[21] << 8) : std::int32_t(littleEndian32(bytes + 22));
    if (!sizeAllowed(width, height < 0 ? -height : height, maxSide, image, why)) return false;
    unsigned depth = size == 12 ? unsigned(bytes[24] | bytes[25] << 8) : unsigned(bytes[28] | bytes[29] << 8);
    std::uint64_t colours = 0;
    if (depth <= 8) {
        std::uint64_t most = std::uint64_t(1) << depth;
        std::uint64_t stated = size == 12 ? most : littleEndian32(bytes + 46);
        if (stated > most)
            return refuse(why, ImageRefusal::Damaged,
                          "a palette of " + std::to_string(stated) + " colours for " + std::to_string(depth) +
                              " bits a pixel");
        colours = stated != 0 ? stated : most;
    }
    std::uint64_t pixelsEarliest = 14 + std::uint64_t(size) + colours * (size == 12 ? 3 : 4);
    if (pixelsAt < pixelsEarliest)
        return refuse(why, ImageRefusal::Damaged,
                      "its pixels would start at byte " + std::to_string(pixelsAt) + ", inside its header or palette");
    if (pixelsAt > std::uint64_t(info.st_size))
        return refuse(why, ImageRefusal::EndsBeforePixels, ", which would start at byte " + std::to_string(pixelsAt));
    return true;
}

void unref(void* pixbuf) { g_object_unref(pixbuf); }

// The loader's own pixels become the image's, so that a large image is held
// once: turned over in place when asked, and the rows' padding closed up
// (each row moves to a lower address, so none is overwritten before it moves).
void takePixels(GdkPixbuf* pixbuf, DecodedImage* image) {
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* pixels = gdk_pixbuf_get_pixels(pixbuf);
    std::size_t length = rowBytes(*image);
    if (image->bottomFirst) {
        std::vector<unsigned char> spare(length);
        for (int top = 0, bottom = image->height - 1; top < bottom; ++top, --bottom) {
            unsigned char* a = pixels + std::size_t(stride) * top;
            unsigned char* b = pixels + std::size_t(stride) * bottom;
            std::memcpy(spare.data(), a, length);
            std::memcpy(a, b, length);
            std::memcpy(b, spare.data(), length);
        }
    }
    if (std::size_t(stride) != length)
        for (int y = 1; y < image->height; ++y)
            std::memmove(pixels + length * y, pixels + std::size_t(stride) * y, length);
    image->rows = PixelBlock(pixels, FreeBlock{unref, g_object_ref(pixbuf)});
}

}  // namespace

bool decodeBmp(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    if (!headerFieldsPossible(file, maxSide, image, why)) return false;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
    if (loader == nullptr) return refuse(why, ImageRefusal::NoDecoder, ": this system's GdkPixbuf has no BMP loader");
    long rowsDone = 0;
    g_signal_connect(loader, "area-prepared", G_CALLBACK(onPixels), nullptr);
    g_signal_connect(loader, "area-updated", G_CALLBACK(onRows), &rowsDone);
    GError* error = nullptr;
    unsigned char chunk[65536];
    bool written = true;
    for (std::size_t got; written && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        written = gdk_pixbuf_loader_write(loader, chunk, got, &error);
    bool closed = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    bool ok = false;
    if (!written) {
        refuse(why, ImageRefusal::Damaged, error != nullptr ? error->message : "its header is not read");
    } else if (!closed) {
        refuse(why, ImageRefusal::EndsInHeader);  // what closing the loader refuses
    } else if (pixbuf == nullptr || rowsDone < gdk_pixbuf_get_height(pixbuf)) {
        refuse(why, ImageRefusal::EndsBeforePixels);
    } else if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB) {
        refuse(why, ImageRefusal::KindNotRead, "the decoder gave pixels of another kind than 8-bit RGB");
    } else {
        image->width = gdk_pixbuf_get_width(pixbuf);
        image->height = gdk_pixbuf_get_height(pixbuf);
        image->channels = gdk_pixbuf_get_has_alpha(pixbuf) ? 4 : 3;
        takePixels(pixbuf, image);
        ok = true;
    }
    if (error != nullptr) g_error_free(error);
    g_object_unref(loader);
    return ok;
}
