// The blend recipes everyone names, each a layer's whole blend state (factors
// and equations, alpha as colour), and which one a layer's state is.
#pragma once

#include "scene_state.h"

struct BlendRecipe {
    const char* name;
    GLenum source, destination, equation;
    bool premultipliesTexture = false;  // the texture premultiplied on load too
};

const int blendRecipeCount = 14;
const int classicRecipeCount = 12;  // the rest dual-source, which read a layer's second colour
extern const BlendRecipe BlendRecipes[blendRecipeCount];

// Gives the layer the recipe's factors and equation, alpha linked to colour,
// and turns its logic op off; its constant colour, write mask and texture stay
// as they are, but for a recipe that premultiplies the texture on load (the
// caller reads it again).
void applyRecipe(TextureLayer& layer, const BlendRecipe& recipe);

// The recipe whose state the layer has, or -1 for none (always, while a logic
// op is on). One that premultiplies the texture is the layer's only when its
// texture is premultiplied on load, and comes before one that does not.
int currentRecipe(const TextureLayer& layer);
