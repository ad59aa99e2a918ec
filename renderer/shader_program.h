// A GL program from its shaders' sources, as the renderer's and the
// inspector's own shaders are made: each stage compiled, the outputs bound
// by the caller before linking. Needs a current context.
#pragma once

#include <GL/gl.h>

#include <functional>

// 0 where a stage does not compile (its log printed as a debug line, named
// by `what`) or the program does not link; a null vertex source leaves that
// stage to the fixed-function path.
GLuint linkedProgram(const char* what, const char* vertexSource, const char* fragmentSource,
                     const std::function<void(GLuint program)>& bindOutputs);
