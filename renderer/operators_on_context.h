// The canvas's compositing operators as the GL context in use can draw them:
// a blend mode by its advanced equation where the context offers it, else by
// its fixed-function form where it has one.
#pragma once

#include "compositing_operators.h"

// Whether this context can draw it; *why says why not.
bool operatorDrawable(const CompositingOperator& op, const char** why);

// Gives the layer the operator's state on this context, alpha linked, logic op
// off, and ticks its premultiplied texture; false when it cannot be drawn.
bool applyOperator(TextureLayer& layer, const CompositingOperator& op);

// The operator whose state the layer has on this context (premultiplied
// texture ticked, every channel's state as the operator gives it), or -1.
int currentOperator(const TextureLayer& layer);
