// One decoder per format, behind decodeImage. Each fills the image (top row
// first, straight alpha, 8 bits) or says why not in *reason. Internal to
// image_decoding/ (and its tests).
#pragma once

#include "decoded_pixels.h"
#include "image_decoding.h"

#include <cstdio>
#include <string>

bool decodePng(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeJpeg(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeGif(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeTiff(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeWebp(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
bool decodeBmp(std::FILE* file, int maxSide, DecodedImage* image, std::string* reason);
