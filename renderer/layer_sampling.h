// A layer's texture as the scene samples it: bound with the layer's filters,
// wrap and anisotropy, and its mipmaps built from the texels as uploaded the
// first time a mipmap filter asks for them. Needs a current context.
#pragma once

#include "scene_state.h"

void bindLayerTexture(const TextureLayer& layer);
// Another texture of the layer's (its second) bound and sampled the same way.
void bindSampledAs(const TextureLayer& layer, GLuint texture);

// The context's largest anisotropy (GL_MAX_TEXTURE_MAX_ANISOTROPY), or 0
// where it offers none; read once, from the context current at the first call.
float anisotropyLimit();
// Why the context offers no anisotropy: "" where it does.
const char* anisotropyMissing();
// Why the context cannot build mipmaps: "" where it can. Without them a
// mipmap filter samples level 0 by its filter within a level.
const char* mipmapsMissing();
