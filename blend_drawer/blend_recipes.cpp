#include "blend_recipes.h"

#include "layer_blend.h"

const BlendRecipe BlendRecipes[blendRecipeCount] = {
    {"straight alpha", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
    {"premultiplied alpha", GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
    // Straight alpha's fringe, where filtering and mipmaps mix in the colour of
    // transparent texels, is gone once the texels are premultiplied first.
    {"fix dark fringes", GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, true},
    {"additive", GL_ONE, GL_ONE, GL_FUNC_ADD},
    {"soft additive", GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_FUNC_ADD},
    {"multiply", GL_DST_COLOR, GL_ZERO, GL_FUNC_ADD},
    {"2 x multiply", GL_DST_COLOR, GL_SRC_COLOR, GL_FUNC_ADD},
    {"screen", GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_FUNC_ADD},
    {"darken", GL_ONE, GL_ONE, GL_MIN},
    {"lighten", GL_ONE, GL_ONE, GL_MAX},
    {"subtract", GL_ONE, GL_ONE, GL_FUNC_REVERSE_SUBTRACT},  // what is there, less the layer
    {"opaque", GL_ONE, GL_ZERO, GL_FUNC_ADD},
    // Dual-source: the glyph's colour in the first output, its per-channel
    // coverage in the second; a glass's reflection in the first, added, and
    // its transmission in the second, multiplying what is behind.
    {"subpixel text", GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR, GL_FUNC_ADD},
    {"tinted glass", GL_ONE, GL_SRC1_COLOR, GL_FUNC_ADD},
};

void applyRecipe(TextureLayer& layer, const BlendRecipe& recipe) {
    LayerBlend& blend = layer.blend;
    blend.colourSource = blend.alphaSource = recipe.source;
    blend.colourDestination = blend.alphaDestination = recipe.destination;
    blend.colourEquation = blend.alphaEquation = recipe.equation;
    blend.alphaLinked = true;
    blend.logicOp = 0;  // no recipe is a logic op: it would hide the recipe's blending
    if (recipe.premultipliesTexture) blend.premultipliedSource = true;
    rowsFollowStage(layer);
}

int currentRecipe(const TextureLayer& layer) {
    LayerBlend blend = layerBlend(layer);
    if (blend.logicOp != 0) return -1;
    for (bool premultiplies : {true, false})
        for (int r = 0; r < blendRecipeCount; ++r) {
            const BlendRecipe& recipe = BlendRecipes[r];
            if (recipe.premultipliesTexture != premultiplies || (premultiplies && !blend.premultipliedSource)) continue;
            if (blend.colourSource == recipe.source && blend.colourDestination == recipe.destination &&
                blend.alphaSource == recipe.source && blend.alphaDestination == recipe.destination &&
                blend.colourEquation == recipe.equation && blend.alphaEquation == recipe.equation)
                return r;
        }
    return -1;
}
