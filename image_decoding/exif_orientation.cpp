/*
 * Reads the orientation tag out of a JPEG's EXIF bytes and rearranges decoded pixels to match it.
 * The two functions share no state: the number from the first is what the second takes. Turning
 * builds a second image and moves it over the original, so both are in memory for a while and a
 * failed allocation leaves the original pixels in place.
 */
#include "exif_orientation.h"

#include "decoded_pixels.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cstring>

int exifOrientation(const unsigned char* data, std::size_t length) {
    ExifData* exif = exif_data_new();
    if (exif == nullptr) return 1;
    // Read as stored: no repairs, no maker notes.
    exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(exif, EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    exif_data_load_data(exif, data, unsigned(length));
    int orientation = 1;
    ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // The type and size are checked first because exif_get_short reads two bytes from the entry's
    // data without knowing its length.
    if (entry != nullptr && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
        int value = exif_get_short(entry->data, exif_data_get_byte_order(exif));
        if (value >= 1 && value <= 8) orientation = value;
    }
    exif_data_unref(exif);
    return orientation;
}

bool orientImage(DecodedImage* image, int orientation, Refusal* why) {
    if (orientation < 2 || orientation > 8) return true;
    int w = image->width, h = image->height, n = image->channels;
    bool swapped = orientation >= 5;
    DecodedImage turned;
    // The limit is the image's own longer side, so swapping the sides cannot get it refused as too
    // large.
    if (!startImage(swapped ? h : w, swapped ? w : h, n, std::max(w, h), &turned, why))
        return false;
    for (int y = 0; y < turned.height; ++y) {
        unsigned char* out = rowOf(turned, y);
        for (int x = 0; x < turned.width; ++x, out += n) {
            // Where the pixel shown at (x, y) is stored.
            int sx = x, sy = y;
            // For orientation 6 a 3 x 2 image becomes 2 x 3, and its top left pixel (0, 0) comes
            // from sx = 0, sy = 1, the stored bottom left.
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            }
            std::memcpy(out, rowOf(*image, sy) + std::size_t(sx) * n, std::size_t(n));
        }
    }
    *image = std::move(turned);
    return true;
}
