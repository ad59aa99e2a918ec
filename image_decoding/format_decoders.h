// One decoder per format, behind decodeImage. Each fills the image (straight
// alpha, 8 bits, rows in the order the image asks for) or says why not.
// Internal to image_decoding/ (and its tests).
#pragma once

#include "decoded_pixels.h"
#include "image_decoding.h"

#include <cstdio>
#include <string>

bool decodePng(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why);
bool decodeJpeg(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why);
bool decodeGif(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why);
bool decodeTiff(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why);
bool decodeWebp(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why);
bool decodeBmp(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why);

// The refusal's message from the table, the file's details filled in.
std::string refusalMessage(const Refusal& why, ImageKind kind, int fd, const DecodedImage& image, int maxSide);
