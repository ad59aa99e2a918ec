// The process's current directory.
#pragma once

#include <cstddef>

// False when the query fails or the path does not fit in size bytes with its NUL;
// the buffer then holds no usable path.
bool readCurrentDirectory(char* buffer, std::size_t size);

// A folder that cannot be made current leaves the current directory as it was.
void setCurrentDirectory(const char* path);
