#include "operators_on_context.h"

#include "advanced_blending.h"

namespace {

// What the layer is given on this context: the advanced equation where there
// is one and the context offers it, else the factors.
bool usesEquation(const CompositingOperator& op) { return isBlendMode(op) && advancedBlendOffered(); }

}  // namespace

bool operatorDrawable(const CompositingOperator& op, const char** why) {
    if (!isBlendMode(op) || advancedBlendOffered() || op.source != 0) return true;
    *why = advancedBlendMissing();
    return false;
}

bool applyOperator(TextureLayer& layer, const CompositingOperator& op) {
    const char* why = "";
    if (!operatorDrawable(op, &why)) return false;
    LayerBlend& blend = layer.blend;
    blend = storedBlend(layer);  // the panel's rows, where they were chosen, count as set
    if (usesEquation(op)) {
        blend.colourEquation = op.equation;
        blend.alphaEquation = GL_FUNC_ADD;
    } else {
        blend.colourSource = op.source;
        blend.colourDestination = op.destination;
        blend.colourEquation = blend.alphaEquation = GL_FUNC_ADD;
    }
    blend.alphaLinked = true;
    blend.alphaSource = blend.colourSource;
    blend.alphaDestination = blend.colourDestination;
    blend.logicOp = 0;
    blend.premultipliedSource = true;
    rowsFollowStage(layer);
    return true;
}

int currentOperator(const TextureLayer& layer) {
    if (!layer.blend.premultipliedSource) return -1;
    LayerBlend blend = layerBlend(layer);
    if (blend.logicOp != 0) return -1;
    for (int o = 0; o < compositingOperatorCount; ++o) {
        const CompositingOperator& op = CompositingOperators[o];
        const char* why = "";
        if (operatorDrawable(op, &why) && hasOperatorState(op, blend, usesEquation(op))) return o;
    }
    return -1;
}
