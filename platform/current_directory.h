// The process's current directory.
#pragma once

#include <cstddef>

// False when the query fails or the path does not fit in size bytes with its NUL;
// the buffer then holds no usable path.
bool readCurrentDirectory(char* buffer, std::size_t size);

// False when the folder cannot be made current, which leaves the current
// directory as it was; *reason (when given) then says why, in the user's language.
bool setCurrentDirectory(const char* path, const char** reason = nullptr);
