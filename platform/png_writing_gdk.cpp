/*
 * Wraps the caller's rows in a pixbuf, lets GdkPixbuf encode that in memory and copies the result
 * into the caller's vector.
 */
#include "image_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

bool encodePng(int width, int height, int channels, const unsigned char* rows, std::vector<unsigned char>* bytes,
               std::string* reason) {
    // The pixbuf borrows rows: nothing is copied and no destroy function is given, so the pixels
    // stay the caller's and must last until the unref below.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rows, GDK_COLORSPACE_RGB, channels == 4, 8, width, height,
                                                 width * channels, nullptr, nullptr);
    if (pixbuf == nullptr) {
        *reason = "no memory for the image";
        return false;
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    // Quick to write and lossless all the same: a frame is saved at a key press.
    bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", &error, "compression", "1", nullptr);
    if (saved)
        bytes->assign(buffer, buffer + size);
    else
        *reason = error != nullptr ? error->message : "the encoder failed";
    // Both outcomes share this cleanup, as g_free accepts the null that buffer may still be.
    if (error != nullptr) g_error_free(error);
    g_free(buffer);
    g_object_unref(pixbuf);
    return saved;
}
