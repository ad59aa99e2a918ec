// A layer's sampling said in GL's names, for the comments of every API's
// text and the examples' notes.
#pragma once

#include "code_text.h"

#include <string>

// "mag GL_NEAREST, min GL_LINEAR_MIPMAP_LINEAR, wrap GL_REPEAT, anisotropy 4".
std::string samplingWords(const LayerSampling& sampling);
// The table's enumerant's name for the value, "?" for none.
const char* samplerLabel(const SamplerEntry* rows, int count, GLenum value);
