/*
 * Decodes image files into unpadded 8-bit rows and encodes such rows as PNG, both through
 * GdkPixbuf. The kind of a file is told from its first bytes alone, without the decoder. Decoding
 * asks for the size first, then loads the pixels and copies them out row by row, while encoding
 * works on the caller's rows in place.
 */
#include "image_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace {

// Holds the text behind a reason that decodeImage hands out as a bare pointer. The next kept
// reason overwrites it, so a caller has to use or copy the text before then.
std::string lastReason;

const char* keepReason(const std::string& why) {
    lastReason = why;
    return lastReason.c_str();
}

// GdkPixbuf may pad rows: 5 pixels of RGB take 15 bytes, yet the stride can be 16. Copying
// rowBytes instead of the stride drops the padding and stays inside the last row, which may end
// without it.
void copyRows(GdkPixbuf* pixbuf, DecodedImage* image) {
    image->width = gdk_pixbuf_get_width(pixbuf);
    image->height = gdk_pixbuf_get_height(pixbuf);
    image->channels = gdk_pixbuf_get_has_alpha(pixbuf) ? 4 : 3;
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    std::size_t rowBytes = std::size_t(image->width) * image->channels;
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image->rows.resize(rowBytes * image->height);
    for (int y = 0; y < image->height; ++y)
        std::memcpy(image->rows.data() + rowBytes * y, pixels + std::size_t(stride) * y, rowBytes);
}

}  // namespace

ImageKind imageKindOf(const unsigned char* head, std::size_t length) {
    // The length is compared first, so a head shorter than the signature is no match and is not
    // read past its end.
    auto starts = [&](const char* signature, std::size_t n) {
        return length >= n && std::memcmp(head, signature, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8)) return ImageKind::Png;
    if (starts("\xff\xd8\xff", 3)) return ImageKind::Jpeg;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return ImageKind::Gif;
    if (starts("BM", 2)) return ImageKind::Bmp;
    // These signatures hold a zero byte, which is why lengths are passed instead of taken with
    // strlen.
    if (starts("II*\0", 4) || starts("MM\0*", 4)) return ImageKind::Tiff;
    return ImageKind::Other;
}

bool decodeImage(std::FILE* file, int maxSide, DecodedImage* image, const char** reason) {
    // The same open file, by a name GdkPixbuf can open: whatever that name
    // pointed at before, this is the regular file the caller checked. Its
    // whole-file decoders see an image that ends early; its incremental ones
    // may not.
    std::string path = "/proc/self/fd/" + std::to_string(fileno(file));
    // The size comes from the file's header, so a picture too large is turned away before memory
    // is spent on its pixels.
    int width = 0, height = 0;
    if (gdk_pixbuf_get_file_info(path.c_str(), &width, &height) == nullptr) {
        *reason = "the decoder does not know it";
        return false;
    }
    if (width > maxSide || height > maxSide) {
        image->width = width;  // says why to the caller
        image->height = height;
        *reason = keepReason(std::to_string(width) + " x " + std::to_string(height) +
                             ", larger than the largest texture, " + std::to_string(maxSide));
        return false;
    }
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    bool ok = false;
    if (pixbuf == nullptr) {
        *reason =
            keepReason(std::string("the decoder refused it: ") + (error != nullptr ? error->message : "no image"));
    } else if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB) {
        *reason = "the decoder gave pixels of another kind than 8-bit RGB";
    } else {
        // copyRows counts one byte per channel, which the check on bits per sample has just made
        // sure of.
        copyRows(pixbuf, image);
        ok = true;
    }
    if (error != nullptr) g_error_free(error);
    if (pixbuf != nullptr) g_object_unref(pixbuf);
    return ok;
}

bool encodePng(const DecodedImage& image, std::vector<unsigned char>* bytes, std::string* reason) {
    // The pixbuf borrows the rows and has no function to free them, so they must stay unchanged
    // until it is released below. The stride given is the unpadded one copyRows produces.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_data(image.rows.data(), GDK_COLORSPACE_RGB, image.channels == 4, 8, image.width,
                                 image.height, image.width * image.channels, nullptr, nullptr);
    if (pixbuf == nullptr) {
        *reason = "no memory for the image";
        return false;
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", &error, nullptr);
    if (saved)
        bytes->assign(buffer, buffer + size);
    else
        *reason = error != nullptr ? error->message : "the encoder failed";
    if (error != nullptr) g_error_free(error);
    g_free(buffer);
    g_object_unref(pixbuf);
    return saved;
}
