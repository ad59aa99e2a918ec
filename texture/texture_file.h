// Opening a texture path for reading, without ever blocking on something that
// is not a file. Internal to texture/ (and its tests).
#pragma once

#include <cstdio>
#include <string>

// The path opened as a stream when it is a readable regular file, else null
// with *reason saying why in a few words ("a FIFO", "no such file", ...). The
// type is taken from the open descriptor, so a file swapped for a pipe after
// some earlier check is still refused.
std::FILE* openRegularFile(const char* path, std::string* reason);
