// Where the GPU samples a layer's texture at a pixel, and the texture as it
// holds it: for the CPU to work the sample out (texture_sample.h) from the
// GPU's own texture coordinate and level of detail.
#pragma once

#include "scene_drawing.h"
#include "texture_sample.h"

// The layer drawn alone through a shader that gives, at the pixel, the
// interpolated texture coordinate and textureQueryLod's level of detail,
// into the float image bound (scissored to the pixel, which it clears).
// False where the context has no textureQueryLod or the layer misses the pixel.
bool probeLayerTexel(const SceneState& scene, const SceneMode& mode, int layer, int x, int y, float* s, float* t,
                     float* lod);

// The layer's texture as uploaded: level 0, and the levels built when its
// filter reads mipmaps; its base format and whether it is sRGB.
SampledTexture layerTexture(const TextureLayer& layer);
// The same of its second texture (none: no levels), and of any texture
// sampled by the layer's settings.
SampledTexture layerSecondTexture(const TextureLayer& layer);
SampledTexture sampledTexture(const TextureLayer& layer, GLuint name, bool srgb);
