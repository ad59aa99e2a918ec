/*
 * Words a layer's sampling by looking up each GL value's label in its table, adding anisotropy and
 * edge bleed only where they are in use.
 */
#include "layer_sampling_text.h"

#include "snippet_writing.h"

std::string samplingWords(const LayerSampling& sampling) {
    std::string words = std::string("mag ") + samplerLabel(MagFilters, magFilterCount, sampling.magFilter) + ", min " +
                        samplerLabel(MinFilters, minFilterCount, sampling.minFilter) + ", wrap " +
                        samplerLabel(WrapModes, wrapModeCount, sampling.wrap);
    if (sampling.anisotropy > 1) words += ", anisotropy " + numberText(sampling.anisotropy);
    if (sampling.edgeBleed) words += ", its transparent texels given their neighbours' colour on load (edge bleed)";
    return words;
}

const char* samplerLabel(const SamplerEntry* rows, int count, GLenum value) {
    // The first match wins, and an unlisted value still gives printable text.
    for (int r = 0; r < count; ++r)
        if (rows[r].value == value) return rows[r].label;
    return "?";
}
