// The canvas's compositing operators (globalCompositeOperation) as blend
// states of a layer: the Porter–Duff set as fixed-function factors on
// premultiplied colour, the blend modes (CSS's mix-blend-mode) as their
// advanced equations, or, for screen and multiply where the context has no
// advanced equations, as fixed-function factors (multiply exact only over an
// opaque destination). Every operator works on premultiplied colour.
#pragma once

#include "layer_blend.h"
#include "scene_state.h"

struct CompositingOperator {
    const char* name;           // "source-over", "multiply": the canvas's and CSS's name
    GLenum source, destination; // factors on premultiplied colour, colour and alpha alike; for a
                                // blend mode its fixed-function form, 0 where it has none
    GLenum equation;            // GL_FUNC_ADD, or the blend mode's advanced equation
};

const int porterDuffOperatorCount = 11;
const int compositingOperatorCount = 26;  // the Porter–Duff set, then the fifteen blend modes
extern const CompositingOperator CompositingOperators[compositingOperatorCount];

bool isBlendMode(const CompositingOperator& op);

// The blend state is the operator's: its equation, or its factors for colour
// and alpha alike with both equations adding.
bool hasOperatorState(const CompositingOperator& op, const LayerBlend& blend, bool byEquation);

// The operator a blend state is, whatever the context: premultiplied colour,
// every channel written, no logic op, and the operator's advanced equation, or
// its Porter–Duff factors (screen's too, which are exact) for colour and alpha;
// -1 for none.
int operatorOf(const LayerBlend& blend);

// The operator a canvas draws the state by, colour for colour: the state's own,
// or, on a straight texture (which the canvas premultiplies as it draws it),
// the one whose factors on premultiplied colour give the same colour, as
// GL_SRC_ALPHA on straight colour is GL_ONE on premultiplied. *alphaExact
// says whether the alpha stored is the state's too (the canvas's source alpha
// is never squared); -1 where no operator draws the state.
int canvasOperatorOf(const LayerBlend& blend, bool* alphaExact);
