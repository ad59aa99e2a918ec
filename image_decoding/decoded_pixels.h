// The pixels a decoder fills: reserving them once the size is known, rows,
// and straight alpha from premultiplied. Internal to image_decoding/.
#pragma once

#include "image_decoding.h"

#include <cstddef>
#include <string>

// Checks the size a header gives and reserves the pixels: false with the
// reason for a side of 0, one past maxSide (the size is then kept in the
// image, no pixels) or a block that cannot be had.
bool startImage(int width, int height, int channels, int maxSide, DecodedImage* image, std::string* reason);

std::size_t rowBytes(const DecodedImage& image);
unsigned char* rowOf(DecodedImage& image, int y);

// Why a file that ran out is refused: "the PNG ends inside its header" (or
// "before its pixels", then the detail), with the file's size, read from the
// open descriptor.
std::string endsEarly(const char* format, bool inHeader, int fd, const std::string& detail = "");

// An associated-alpha (premultiplied) image made straight: each colour divided
// by its alpha, rounded; where alpha is 0 the colour is 0.
void unpremultiply(DecodedImage* image);
