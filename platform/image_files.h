// Images written in a format the desktop reads: PNG, through GdkPixbuf. No
// OpenGL, no display.
#pragma once

#include <string>
#include <vector>

// width x height pixels of 3 (RGB) or 4 (RGBA) eight-bit channels, first row
// first, no padding, as the bytes of a PNG file.
bool encodePng(int width, int height, int channels, const unsigned char* rows, std::vector<unsigned char>* bytes,
               std::string* reason);
