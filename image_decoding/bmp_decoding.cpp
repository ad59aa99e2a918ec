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

// GdkPixbuf reserves what two header fields state (up to 4 GiB each) before
// it reads what they describe: the info header's size, and the offset of the
// pixels (its arithmetic on an offset inside the headers runs below zero).
// Only the info header sizes it reads, and pixels that start past the headers
// and within the file, are let through.
bool headerFieldsPossible(std::FILE* file, std::string* reason) {
    unsigned char bytes[18];
    struct stat info;
    if (pread(fileno(file), bytes, sizeof bytes, 0) != ssize_t(sizeof bytes) || fstat(fileno(file), &info) != 0) {
        *reason = "the BMP ends inside its header";
        return false;
    }
    unsigned pixelsAt = littleEndian32(bytes + 10), size = littleEndian32(bytes + 14);
    if (pixelsAt > std::uint64_t(info.st_size)) {
        *reason = "the BMP ends before its pixels, which would start at byte " + std::to_string(pixelsAt);
        return false;
    }
    bool known = false;
    for (unsigned k : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) known = known || size == k;
    if (!known) {
        *reason = "the BMP is damaged: its info header claims " + std::to_string(size) + " bytes, a size no BMP has";
        return false;
    }
    if (pixelsAt < 14 + size) {
        *reason = "the BMP is damaged: its pixels would start at byte " + std::to_string(pixelsAt) +
                  ", inside its header";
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
        *reason = "the BMP ends inside its header";  // what closing the loader refuses
    } else if (pixbuf == nullptr || load.rowsDone < load.height) {
        *reason = "the BMP ends before its pixels";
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
