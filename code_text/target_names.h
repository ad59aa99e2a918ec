// The render target formats as each target names them: the colour
// attachment's format, or where the target renders to no such format the
// usual replacement, with the note to say beside it ("" for none).
#pragma once

#include "code_targets.h"

#include <GL/gl.h>

// False for a format no row holds; "" for a target without a column (the
// canvas).
bool formatNamedIn(CodeTarget target, GLenum internalFormat, const char** name, const char** note);
