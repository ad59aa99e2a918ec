// The EXIF orientation (1 to 8) of a JPEG, and an image turned by it into the
// way it is meant to be seen. Internal to image_decoding/ (and its tests).
#pragma once

#include "decoded_pixels.h"

#include <cstddef>
#include <string>

// The Orientation tag of EXIF data (the APP1 marker's bytes, "Exif\0\0"
// first); 1 (as stored) when there is none or it is out of range.
int exifOrientation(const unsigned char* data, std::size_t length);

// Orientations 2 to 8 mirror and turn the image (5 to 8 swap its sides); 1 and
// anything else leave it. False only for want of memory.
bool orientImage(DecodedImage* image, int orientation, Refusal* why);
