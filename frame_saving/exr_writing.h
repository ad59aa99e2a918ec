// A float target's stored values as an OpenEXR file of half floats, through
// the format's own library: values over 1 (and below 0) kept, the first row
// the top one, RGB or RGBA as the values have.
#pragma once

#include "render_target_view.h"

#include <string>
#include <vector>

// False with *reason when the library refuses the values.
bool encodeExrHalf(const StoredValues& values, std::vector<unsigned char>* bytes, std::string* reason);
