// Images in the formats other than TGA, each read by its own format's library:
// PNG (libpng), JPEG (libjpeg-turbo, EXIF orientation through libexif), GIF
// (giflib), TIFF (libtiff), WebP (libwebp), and BMP (GdkPixbuf). A decoded
// image is what the file holds: straight alpha, eight bits a channel (16-bit
// values rounded), turned as the file says it is to be shown. A file that
// ends early, or is damaged, is refused with a reason that says so.
// No OpenGL, no display.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

enum class ImageKind { Other, Png, Jpeg, Gif, Bmp, Tiff, Webp };

// What a file's first bytes say it is; Other for anything else (a TGA has no
// signature of its own). imageSignatureLength bytes are enough.
ImageKind imageKindOf(const unsigned char* head, std::size_t length);
const std::size_t imageSignatureLength = 12;

// "PNG", "JPEG", ...; "" for Other.
const char* imageKindName(ImageKind kind);

// A block of pixels: malloc'd, or a library's object's own, which it keeps alive.
struct FreeBlock {
    void (*release)(void* owner) = nullptr;  // set: the block is the owner's
    void* owner = nullptr;
    void operator()(unsigned char* block) const {
        if (release != nullptr) release(owner);
        else std::free(block);
    }
};
using PixelBlock = std::unique_ptr<unsigned char[], FreeBlock>;

struct DecodedImage {
    int width = 0, height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    // Asked for by the caller, so that no pass turns the rows over afterwards;
    // a decoder that cannot (a JPEG it turns) clears it.
    bool bottomFirst = false;
    PixelBlock rows;  // the top row first (or the bottom, as bottomFirst says), no padding
};

// Every kind of refusal, each with its message in one table (image_refusals.cpp).
enum class ImageRefusal {
    None,
    NoSignature,        // not a format decoded here
    EmptySize,          // a side of 0
    LargerThanTexture,  // a side past the largest texture
    FileTooLarge,       // a file to be read whole is past what is read
    EndsInHeader,
    EndsBeforePixels,
    Damaged,            // the library's words, or the field at fault, as the detail
    KindNotRead,        // a valid file of a kind not read (the detail says which)
    NoImage,            // a GIF without a frame
    Animated,           // an animated WebP
    NoMemory,
    NoDecoder,          // the library could not be started
    Misnamed,           // named as a format its first bytes are not (nor a TGA)
};
// Its stable name ("ends-before-pixels"), for tests and scripts.
const char* imageRefusalName(ImageRefusal refusal);
// Its message for a file of that kind, where the message needs no more.
std::string imageRefusalMessage(ImageRefusal refusal, ImageKind kind);

// Decodes the open file (a regular file, read from its start) of the kind its
// first bytes named. An image wider or higher than maxSide is refused as soon
// as its header gives its size, before the library or Palvane reserves
// anything for its pixels (its width and height are then set, and no
// pixels). False with *reason (valid until the next call) and *refusal when
// it cannot be decoded.
bool decodeImage(std::FILE* file, ImageKind kind, int maxSide, DecodedImage* image, std::string* reason,
                 ImageRefusal* refusal = nullptr);
