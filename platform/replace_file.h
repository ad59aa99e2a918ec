// Writing a whole file so that nothing half-written is ever left under its
// name: the bytes go to a new file beside it, which then takes the name.
#pragma once

#include <cstddef>
#include <string>

// True once path holds exactly these bytes. On failure a file already there is
// as it was, no new file is left behind, and *reason says why. Only a regular
// file the user may write is replaced; anything else under the name is refused.
bool replaceFile(const std::string& path, const unsigned char* bytes, std::size_t size, std::string* reason);
