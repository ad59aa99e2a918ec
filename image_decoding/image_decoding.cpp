/*
 * Passes an open file to the decoder for its kind and turns a failure into one message and a
 * refusal id for the caller.
 */
#include "format_decoders.h"

#include <string>

namespace {

// Owns the text that *reason points to after decodeImage returns; the next refusal overwrites it.
std::string lastReason;

}  // namespace

bool decodeImage(std::FILE* file, ImageKind kind, int maxSide, DecodedImage* image, const char** reason,
                 ImageRefusal* refusal) {
    Refusal why;
    bool ok = false;
    switch (kind) {
    case ImageKind::Png: ok = decodePng(file, maxSide, image, &why); break;
    case ImageKind::Jpeg: ok = decodeJpeg(file, maxSide, image, &why); break;
    case ImageKind::Gif: ok = decodeGif(file, maxSide, image, &why); break;
    case ImageKind::Tiff: ok = decodeTiff(file, maxSide, image, &why); break;
    case ImageKind::Webp: ok = decodeWebp(file, maxSide, image, &why); break;
    case ImageKind::Bmp: ok = decodeBmp(file, maxSide, image, &why); break;
    case ImageKind::Other: why = {ImageRefusal::NoSignature, ""}; break;
    }
    if (!ok) {
        // Drops pixels a failed decoder may have left, but keeps width and height, which the
        // message may print.
        image->rows.reset();
        if (why.id == ImageRefusal::None) why = {ImageRefusal::Damaged, "its decoder refused it"};
        lastReason = refusalMessage(why, kind, fileno(file), *image, maxSide);
        *reason = lastReason.c_str();
    }
    if (refusal != nullptr) *refusal = ok ? ImageRefusal::None : why.id;
    return ok;
}
