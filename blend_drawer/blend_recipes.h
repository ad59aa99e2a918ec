// The blend recipes everyone names, each a layer's whole blend state (factors
// and equations, alpha as colour), and which one a layer's state is.
#pragma once

#include "scene_state.h"

struct BlendRecipe {
    const char* name;
    GLenum source, destination, equation;
};

const int blendRecipeCount = 11;
extern const BlendRecipe BlendRecipes[blendRecipeCount];

// Gives the layer the recipe's factors and equation, alpha linked to colour,
// and turns its logic op off; its constant colour, write mask and texture stay
// as they are.
void applyRecipe(TextureLayer& layer, const BlendRecipe& recipe);

// The recipe whose state the layer has, or -1 for none (always, while a logic
// op is on).
int currentRecipe(const TextureLayer& layer);
