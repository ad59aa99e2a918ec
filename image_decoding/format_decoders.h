// One decoder per format, behind decodeImage, and what they share. Each
// fills the image (top row first, straight alpha, 8 bits) or says why not in
// *reason. Internal to image_decoding/ (and its tests).
#pragma once

#include "image_decoding.h"

#include <cstdio>
#include <string>

bool decodePng(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeJpeg(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeGif(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeTiff(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeWebp(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeBmp(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);

// Checks the size a header gives and reserves the pixels: false with the
// reason for a side of 0, one past maxSide (the size is then kept in the
// image, no pixels) or a block that cannot be had.
bool startImage(int width, int height, int channels, int maxSide, DecodedImage* image, std::string* reason);

std::size_t rowBytes(const DecodedImage& image);
unsigned char* rowOf(DecodedImage& image, int y);

// An associated-alpha (premultiplied) image made straight: each colour divided
// by its alpha, rounded; where alpha is 0 the colour is 0.
void unpremultiply(DecodedImage* image);
