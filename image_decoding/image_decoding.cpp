/*
 * Hands an open file to the decoder of its kind and turns a failure into one message and one
 * refusal id, leaving no pixels behind.
 */
#include "format_decoders.h"

#include <string>

bool decodeImage(std::FILE* file, ImageKind kind, int maxSide, DecodedImage* image, std::string* reason,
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
        // Only the pixels are dropped: the width and height stay, since refusalMessage is given
        // the image.
        image->rows.reset();
        // A decoder that fails without naming a cause still gets an id, so None is reported only
        // for success.
        if (why.id == ImageRefusal::None) why = {ImageRefusal::Damaged, "its decoder refused it"};
        *reason = refusalMessage(why, kind, fileno(file), *image, maxSide);
    }
    if (refusal != nullptr) *refusal = ok ? ImageRefusal::None : why.id;
    return ok;
}
