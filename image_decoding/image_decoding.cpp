#include "format_decoders.h"

#include <string>

namespace {

std::string lastReason;

}  // namespace

bool decodeImage(std::FILE* file, ImageKind kind, int maxSide, DecodedImage* image, const char** reason) {
    std::string why;
    bool ok = false;
    switch (kind) {
    case ImageKind::Png: ok = decodePng(file, maxSide, image, &why); break;
    case ImageKind::Jpeg: ok = decodeJpeg(file, maxSide, image, &why); break;
    case ImageKind::Gif: ok = decodeGif(file, maxSide, image, &why); break;
    case ImageKind::Tiff: ok = decodeTiff(file, maxSide, image, &why); break;
    case ImageKind::Webp: ok = decodeWebp(file, maxSide, image, &why); break;
    case ImageKind::Bmp: ok = decodeBmp(file, maxSide, image, &why); break;
    case ImageKind::Other: why = "no image signature"; break;
    }
    if (!ok) {
        image->rows.reset();
        lastReason = why.empty() ? std::string("the ") + imageKindName(kind) + " decoder refused it" : why;
        *reason = lastReason.c_str();
    }
    return ok;
}
