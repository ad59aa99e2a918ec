/*
 * Repeats a GL texture lookup on the CPU, keeping a record of each texel that took part.
 * sampleTexture picks the filter and the one or two levels from the level of detail, and
 * filterLevel appends each level's texels with weights already scaled by that level's share. The
 * colour is then summed from that same list, so the texels reported and the result cannot
 * disagree.
 */
#include "texture_sample.h"

#include "scene_state.h"

#include <algorithm>
#include <cmath>

namespace {

// A whole texel coordinate wrapped into 0..size-1.
int wrapped(int i, int size, GLenum wrap) {
    if (wrap == GL_CLAMP_TO_EDGE) return std::clamp(i, 0, size - 1);
    int period = wrap == GL_MIRRORED_REPEAT ? 2 * size : size;
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again: -1 in a size of 4 gives 3.
    int m = ((i % period) + period) % period;
    if (wrap == GL_REPEAT) return m;
    // Mirrored, size 4: i = 5 gives m = 5, a = 1 and texel 2; i = -1 gives m = 7, a = 3 and texel
    // 0.
    int a = m - size;  // mirror(a) = a for a >= 0, -(1 + a) below
    return (size - 1) - (a >= 0 ? a : -(1 + a));
}

float decoded(unsigned char byte, bool srgb) {
    float c = byte / 255.0f;
    if (!srgb) return c;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// One level filtered at (s, t), each texel added to *sample with its weight
// times the level's share.
void filterLevel(const SampledTexture& texture, int level, GLenum filter, float s, float t, float share,
                 TextureSample* sample) {
    const TextureLevel& l = texture.levels[std::size_t(level)];
    float u = s * float(l.width), v = t * float(l.height);
    auto take = [&](int i, int j, float weight) {
        // A texel without weight is left out of the list, so a sample exactly on a texel's centre
        // lists one texel, not four.
        if (weight <= 0.0f) return;
        int x = wrapped(i, l.width, texture.wrap), y = wrapped(j, l.height, texture.wrap);
        TexelTaken texel;
        texel.level = level;
        texel.x = x;
        texel.y = y;
        const unsigned char* p = l.rgba.data() + 4 * (std::size_t(y) * std::size_t(l.width) + std::size_t(x));
        std::copy(p, p + 4, texel.rgba);
        texel.weight = weight * share;
        sample->texels.push_back(texel);
    };
    if (filter == GL_NEAREST) {
        take(int(std::floor(u)), int(std::floor(v)), 1.0f);
        return;
    }
    // Texel centres lie at half coordinates. With a width of 4 and s = 0.5, u is 2 and fu 1.5, so
    // texels 1 and 2 take half each.
    float fu = u - 0.5f, fv = v - 0.5f;
    int i0 = int(std::floor(fu)), j0 = int(std::floor(fv));
    // The GPU filters 8-bit texels with weights of 8 bits: the fractions
    // are taken as it takes them.
    float a = std::floor((fu - float(i0)) * 256.0f + 0.5f) / 256.0f, b = std::floor((fv - float(j0)) * 256.0f + 0.5f) / 256.0f;
    take(i0, j0, (1 - a) * (1 - b));
    take(i0 + 1, j0, a * (1 - b));
    take(i0, j0 + 1, (1 - a) * b);
    take(i0 + 1, j0 + 1, a * b);
}

}  // namespace

TextureSample sampleTexture(const SampledTexture& texture, float s, float t, float lod) {
    TextureSample sample;
    // Without levels there is nothing to index, and last would be -1.
    if (texture.levels.empty()) return sample;
    // Magnified at a level of detail of 0 or less, whatever the filters: GL 4
    // dropped the 0.5 that older versions kept for a linear mag filter with a
    // nearest mipmap one, and the GPU samples so.
    const float c = 0.0f;
    int last = int(texture.levels.size()) - 1;
    GLenum minFilter = isMipmapFilter(texture.minFilter) && last == 0 ? GL_LINEAR : texture.minFilter;
    if (lod <= c || !isMipmapFilter(texture.minFilter)) {
        sample.magnified = lod <= c;
        sample.named = sample.magnified ? texture.magFilter : texture.minFilter;
        sample.filter = sample.magnified ? texture.magFilter : isMipmapFilter(texture.minFilter) ? GL_LINEAR : texture.minFilter;
        filterLevel(texture, 0, sample.filter, s, t, 1.0f, &sample);
    } else {
        sample.named = texture.minFilter;
        bool nearestLevel = minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_LINEAR_MIPMAP_NEAREST;
        sample.filter = minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_NEAREST_MIPMAP_LINEAR ? GL_NEAREST
                                                                                                       : GL_LINEAR;
        float level = std::clamp(lod, 0.0f, float(last));
        if (nearestLevel) {
            // Rounds to the nearest level with ties going to the finer one: 1.5 gives 1, 1.6 gives
            // 2.
            int d = lod <= 0.5f ? 0 : int(std::ceil(lod + 0.5f)) - 1;
            sample.levels[0] = std::clamp(d, 0, last);
            filterLevel(texture, sample.levels[0], sample.filter, s, t, 1.0f, &sample);
        } else {
            int d1 = std::min(int(std::floor(level)), last), d2 = std::min(d1 + 1, last);
            // A level of 1.25 takes 0.75 of level 1 and 0.25 of level 2. At the last level, or on
            // a whole number, one level takes the full share.
            float f = level - float(d1);
            sample.levels[0] = d1;
            sample.levels[1] = d2;
            sample.levelWeight = d2 == d1 ? 0.0f : f;
            sample.levelCount = d2 == d1 || f == 0.0f ? 1 : 2;
            filterLevel(texture, d1, sample.filter, s, t, 1.0f - sample.levelWeight, &sample);
            if (sample.levelCount == 2) filterLevel(texture, d2, sample.filter, s, t, sample.levelWeight, &sample);
        }
    }
    float sum[4] = {0, 0, 0, 0};
    // Each texel is decoded before it is weighted, so sRGB colours are averaged in linear light;
    // alpha is stored linear and stays as it is.
    for (const TexelTaken& texel : sample.texels)
        for (int ch = 0; ch < 4; ++ch) sum[ch] += texel.weight * decoded(texel.rgba[ch], texture.srgb && ch < 3);
    // Channels the base format lacks are filled in here, whatever the download put in their bytes.
    if (texture.baseFormat == GL_RGB) sum[3] = 1.0f;
    if (texture.baseFormat == GL_ALPHA) sum[0] = sum[1] = sum[2] = 1.0f;
    sample.colour = {sum[0], sum[1], sum[2], sum[3]};
    return sample;
}
