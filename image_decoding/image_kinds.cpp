/*
 * Recognises an image format by comparing a file's first bytes with fixed signatures, and names
 * each format for messages.
 */
#include "image_decoding.h"

#include <cstring>

ImageKind imageKindOf(const unsigned char* head, std::size_t length) {
    // The length test comes first, so a short head just fails to match; WebP needs 8 + 4 = 12
    // bytes.
    auto at = [&](std::size_t offset, const char* signature, std::size_t n) {
        return length >= offset + n && std::memcmp(head + offset, signature, n) == 0;
    };
    if (at(0, "\x89PNG\r\n\x1a\n", 8)) return ImageKind::Png;
    if (at(0, "\xff\xd8\xff", 3)) return ImageKind::Jpeg;
    if (at(0, "GIF87a", 6) || at(0, "GIF89a", 6)) return ImageKind::Gif;
    if (at(0, "BM", 2)) return ImageKind::Bmp;
    if (at(0, "II*\0", 4) || at(0, "MM\0*", 4)) return ImageKind::Tiff;
    // Other formats share the RIFF container, so the form type at offset 8 decides.
    if (at(0, "RIFF", 4) && at(8, "WEBP", 4)) return ImageKind::Webp;
    return ImageKind::Other;
}

const char* imageKindName(ImageKind kind) {
    switch (kind) {
    case ImageKind::Png: return "PNG";
    case ImageKind::Jpeg: return "JPEG";
    case ImageKind::Gif: return "GIF";
    case ImageKind::Bmp: return "BMP";
    case ImageKind::Tiff: return "TIFF";
    case ImageKind::Webp: return "WebP";
    case ImageKind::Other: break;
    }
    return "";
}
