// What the decoders share: a refusal with its detail, the size check that
// follows a header, reserving the pixels, rows, and straight alpha from
// premultiplied. Internal to image_decoding/.
#pragma once

#include "image_decoding.h"

#include <cstddef>
#include <string>

struct Refusal {
    ImageRefusal id = ImageRefusal::None;
    std::string detail;  // what the message fills in: the library's words, the field at fault
};

inline bool refuse(Refusal* why, ImageRefusal id, std::string detail = "") {
    *why = {id, std::move(detail)};
    return false;
}

// The size a header gives, checked before anything is reserved for it:
// false for a side of 0 or one past maxSide (the size is then kept in the
// image, to say why).
bool sizeAllowed(long long width, long long height, int maxSide, DecodedImage* image, Refusal* why);

// sizeAllowed, then the pixels reserved (zeroed when asked); false for a
// block that cannot be had.
bool startImage(int width, int height, int channels, int maxSide, DecodedImage* image, Refusal* why,
                bool zeroed = false);

std::size_t rowBytes(const DecodedImage& image);
// Row y of the picture from its top, wherever bottomFirst puts it.
unsigned char* rowOf(DecodedImage& image, int y);

// An associated-alpha (premultiplied) image made straight: each colour divided
// by its alpha, rounded; where alpha is 0 the colour is 0.
void unpremultiply(DecodedImage* image);

// Makes the large block prefer 2 MiB pages (advice the kernel may ignore).
void withLargePages(void* block, std::size_t bytes);
