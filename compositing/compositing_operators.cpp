/*
 * Finds the canvas operator that a layer's blend state amounts to, by searching one table for the
 * first row that fits. operatorOf turns away states that no row describes, then settles whether
 * the equation or the factors decide, and hasOperatorState compares them. canvasOperatorOf asks it
 * first; for a straight source it rewrites a copy of the state for premultiplied colour and
 * searches again, at last with the alpha factor relaxed. Results are indices into the table, or
 * -1.
 */
#define GL_GLEXT_PROTOTYPES
#include "compositing_operators.h"

#include "layer_blend.h"

#include <GL/glext.h>

// A row's position is the number the searches return, so reordering rows changes what callers get.
// The 0 of a missing fixed-function form equals GL_ZERO, so those rows must not be matched by
// factors.
const CompositingOperator CompositingOperators[compositingOperatorCount] = {
    {"copy", GL_ONE, GL_ZERO, GL_FUNC_ADD},
    {"source-over", GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
    {"source-in", GL_DST_ALPHA, GL_ZERO, GL_FUNC_ADD},
    {"source-out", GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_FUNC_ADD},
    {"source-atop", GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
    {"destination-over", GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_FUNC_ADD},
    {"destination-in", GL_ZERO, GL_SRC_ALPHA, GL_FUNC_ADD},
    {"destination-out", GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
    {"destination-atop", GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA, GL_FUNC_ADD},
    {"xor", GL_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
    {"lighter", GL_ONE, GL_ONE, GL_FUNC_ADD},
    {"multiply", GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_MULTIPLY_KHR},
    {"screen", GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_SCREEN_KHR},
    {"overlay", 0, 0, GL_OVERLAY_KHR},
    {"darken", 0, 0, GL_DARKEN_KHR},
    {"lighten", 0, 0, GL_LIGHTEN_KHR},
    {"color-dodge", 0, 0, GL_COLORDODGE_KHR},
    {"color-burn", 0, 0, GL_COLORBURN_KHR},
    {"hard-light", 0, 0, GL_HARDLIGHT_KHR},
    {"soft-light", 0, 0, GL_SOFTLIGHT_KHR},
    {"difference", 0, 0, GL_DIFFERENCE_KHR},
    {"exclusion", 0, 0, GL_EXCLUSION_KHR},
    {"hue", 0, 0, GL_HSL_HUE_KHR},
    {"saturation", 0, 0, GL_HSL_SATURATION_KHR},
    {"color", 0, 0, GL_HSL_COLOR_KHR},
    {"luminosity", 0, 0, GL_HSL_LUMINOSITY_KHR},
};

bool isBlendMode(const CompositingOperator& op) { return isAdvancedEquation(op.equation); }

// The blend state is the operator's: its equation, or its factors for colour
// and alpha alike with both equations adding.
bool hasOperatorState(const CompositingOperator& op, const LayerBlend& blend, bool byEquation) {
    // The advanced equation settles colour and alpha together, so neither the factors nor
    // alphaEquation are compared.
    if (byEquation) return blend.colourEquation == op.equation;
    return blend.colourSource == op.source && blend.colourDestination == op.destination &&
           blend.alphaSource == op.source && blend.alphaDestination == op.destination &&
           blend.colourEquation == GL_FUNC_ADD && blend.alphaEquation == GL_FUNC_ADD;
}


int operatorOf(const LayerBlend& blend) {
    if (!blend.premultipliedSource || blend.logicOp != 0 || !writesEveryChannel(blend)) return -1;
    for (int o = 0; o < compositingOperatorCount; ++o) {
        const CompositingOperator& op = CompositingOperators[o];
        bool byEquation = isAdvancedEquation(blend.colourEquation);
        // Without this test a GL_ZERO, GL_ZERO state would match "overlay", whose factors are 0.
        // Multiply's factors are left out too, being exact only over an opaque destination.
        bool factorsExact = !isBlendMode(op) || op.equation == GL_SCREEN_KHR;
        if ((byEquation || factorsExact) && hasOperatorState(op, blend, byEquation)) return o;
    }
    return -1;
}

int canvasOperatorOf(const LayerBlend& blend, bool* alphaExact) {
    *alphaExact = true;
    int found = operatorOf(blend);
    if (found >= 0 || blend.premultipliedSource) return found;
    // Colour by colour, straight source colour C under factor F is premultiplied
    // C·a under F / a: only GL_SRC_ALPHA (to GL_ONE) and GL_ZERO carry over, and a
    // destination factor that reads no source colour.
    auto readsSourceColour = [](GLenum f) { return f == GL_SRC_COLOR || f == GL_ONE_MINUS_SRC_COLOR; };
    if ((blend.colourSource != GL_SRC_ALPHA && blend.colourSource != GL_ZERO) ||
        readsSourceColour(blend.colourDestination) || blend.colourEquation != GL_FUNC_ADD)
        return -1;
    // The copy keeps the write mask, logic op and alpha state, so operatorOf still checks those.
    LayerBlend premultiplied = blend;
    premultiplied.premultipliedSource = true;
    premultiplied.colourSource = blend.colourSource == GL_SRC_ALPHA ? GL_ONE : GL_ZERO;
    found = operatorOf(premultiplied);
    // With GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA for colour and alpha alike, the first search fails
    // on the alpha source factor alone, and the next finds "source-over". At alpha 0.5 over an
    // empty pixel the state stores 0.25, the canvas 0.5.
    if (found >= 0 || blend.alphaSource != GL_SRC_ALPHA) return found;
    // Alpha too by the operator's factor: the colour is exact, the alpha stored is not.
    premultiplied.alphaSource = GL_ONE;
    found = operatorOf(premultiplied);
    *alphaExact = found < 0;
    // On -1 *alphaExact is true and means nothing; read it only with an operator found.
    return found;
}
