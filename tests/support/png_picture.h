// A PNG file's pixels as RGB, top row first, for tests that hold a written
// picture against another; and how far two such pictures lie apart.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;  // 0 where the file could not be read
    std::vector<unsigned char> rgb;
};

Picture readPng(const std::string& path);

struct PictureDistance {
    std::size_t differing = 0;  // bytes not equal
    int furthest = 0;           // the largest difference of a byte
};

// Of two pictures of one size.
PictureDistance distanceBetween(const Picture& a, const Picture& b);
