// BMP through GdkPixbuf's loader (none of the formats' own libraries reads
// BMP), fed the file piece by piece. The loader says nothing when the pixels
// stop short, so the rows it reports as decoded are counted: an image is
// whole only when every row came.
#include "format_decoders.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct BmpLoad {
    int maxSide = 0;
    int width = 0, height = 0;
    bool tooLarge = false;
    long rowsDone = 0;
};

void onSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* load = static_cast<BmpLoad*>(data);
    load->width = width;
    load->height = height;
    // 0 x 0 stops the loader before it reserves the pixels.
    if (width > load->maxSide || height > load->maxSide) {
        load->tooLarge = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

void onRows(GdkPixbufLoader*, int, int, int, int height, gpointer data) {
    static_cast<BmpLoad*>(data)->rowsDone += height;
}

unsigned littleEndian32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24; }

// GdkPixbuf's loader reserves what three header fields make (up to 4 GiB)
// before it reads what they describe, and its arithmetic on them can run
// below zero: the info header's size, the pixels' offset, and the number of
// palette colours. Only files whose fields are possible reach it: an info
// header size it reads, a palette of at most 2^depth colours, and pixels that
// start past the headers and the palette and within the file.
bool headerFieldsPossible(std::FILE* file, std::string* reason) {
    unsigned char bytes[14 + 40] = {};
    struct stat info;
    ssize_t got = pread(fileno(file), bytes, sizeof bytes, 0);
    if (got < 18 || fstat(fileno(file), &info) != 0) {
        *reason = endsEarly("BMP", true, fileno(file));
        return false;
    }
    unsigned pixelsAt = littleEndian32(bytes + 10), size = littleEndian32(bytes + 14);
    bool known = false;
    for (unsigned k : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) known = known || size == k;
    if (!known) {
        *reason = "the BMP is damaged: its info header claims " + std::to_string(size) + " bytes, a size no BMP has";
        return false;
    }
    if (got < ssize_t(14 + (size < 40 ? size : 40))) {
        *reason = endsEarly("BMP", true, fileno(file));
        return false;
    }
    unsigned depth = size == 12 ? unsigned(bytes[24] | bytes[25] << 8) : unsigned(bytes[28] | bytes[29] << 8);
    std::uint64_t colours = 0;
    if (depth <= 8) {
        std::uint64_t most = std::uint64_t(1) << depth;
        std::uint64_t stated = size == 12 ? most : littleEndian32(bytes + 46);
        if (stated > most) {
            *reason = "the BMP is damaged: a palette of " + std::to_string(stated) + " colours for " +
                      std::to_string(depth) + " bits a pixel";
            return false;
        }
        colours = stated != 0 ? stated : most;
    }
    std::uint64_t pixelsEarliest = 14 + std::uint64_t(size) + colours * (size == 12 ? 3 : 4);
    if (pixelsAt < pixelsEarliest) {
        *reason = "the BMP is damaged: its pixels would start at byte " + std::to_string(pixelsAt) +
                  ", inside its header or palette";
        return false;
    }
    if (pixelsAt > std::uint64_t(info.st_size)) {
        *reason = endsEarly("BMP", false, fileno(file), ", which would start at byte " + std::to_string(pixelsAt));
        return false;
    }
    return true;
}

}  // namespace

bool decodeBmp(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason) {
    if (!headerFieldsPossible(file, reason)) return false;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
    if (loader == nullptr) {
        *reason = "this system's GdkPixbuf has no BMP loader";
        return false;
    }
    BmpLoad load;
    load.maxSide = maxSide;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(onSize), &load);
    g_signal_connect(loader, "area-updated", G_CALLBACK(onRows), &load);
    GError* error = nullptr;
    unsigned char chunk[65536];
    bool written = true;
    for (std::size_t got; written && !load.tooLarge && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        written = gdk_pixbuf_loader_write(loader, chunk, got, &error);
    bool closed = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    bool ok = false;
    if (load.tooLarge) {
        startImage(load.width, load.height, 3, maxSide, image, reason);
    } else if (!written) {
        *reason = std::string("the BMP is damaged: ") + (error != nullptr ? error->message : "its header is not read");
    } else if (!closed) {
        *reason = endsEarly("BMP", true, fileno(file));  // what closing the loader refuses
    } else if (pixbuf == nullptr || load.rowsDone < load.height) {
        *reason = endsEarly("BMP", false, fileno(file));
    } else if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB) {
        *reason = "the BMP decoder gave pixels of another kind than 8-bit RGB";
    } else {
        int channels = gdk_pixbuf_get_has_alpha(pixbuf) ? 4 : 3;
        ok = startImage(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), channels, maxSide, image, reason);
        const guchar* pixels = ok ? gdk_pixbuf_read_pixels(pixbuf) : nullptr;
        for (int y = 0; ok && y < image->height; ++y)
            std::memcpy(rowOf(*image, y), pixels + std::size_t(gdk_pixbuf_get_rowstride(pixbuf)) * y, rowBytes(*image));
    }
    if (error != nullptr) g_error_free(error);
    g_object_unref(loader);
    return ok;
}
