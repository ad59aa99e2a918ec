// GL's blend factors, equations and logic ops as each target names them: one
// row a value, one column a target (in CodeTarget's order); null
// where the target has no such thing.
#pragma once

#include "code_targets.h"

#include <GL/gl.h>

#include <string>

struct BlendNameRow {
    GLenum gl;
    const char* in[codeTargetCount];
};

const int blendFactorNameCount = 19;
extern const BlendNameRow BlendFactorNames[blendFactorNameCount];
const int blendEquationNameCount = 20;
extern const BlendNameRow BlendEquationNames[blendEquationNameCount];
const int logicOpNameCount = 16;
extern const BlendNameRow LogicOpNames[logicOpNameCount];

// Null for a value no row holds, or a target without that factor.
const char* factorName(CodeTarget target, GLenum factor);
const char* equationName(CodeTarget target, GLenum equation);
const char* logicOpNameIn(CodeTarget target, GLenum operation);

// The other way: the GL value of the row whose name in the target's column
// is `name` (as the column writes it, quotes and namespace included); false
// for none.
bool valueNamed(const BlendNameRow* rows, int count, CodeTarget target, const std::string& name, GLenum* value);
