/*
 * Swaps bytes 0 and 2 of each pixel in place. On x86-64 the vector functions take whole groups of
 * pixels and pass what remains to the next narrower one, ending in the plain loops. The table
 * lists the variants from narrowest to widest, and runnableVariants says how many of its leading
 * entries the processor can run. The two getters choose once from that part; pixelExchangeVariants
 * hands out the table with that count.
 */
#include "pixel_exchange.h"

#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void exchangeBgraPlain(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) std::swap(pixels[4 * i], pixels[4 * i + 2]);
}

void exchangeBgrPlain(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) std::swap(pixels[3 * i], pixels[3 * i + 2]);
}

#if defined(__x86_64__)
// The target attribute permits SSSE3 instructions here whatever the build's baseline, so a call is
// valid only on a processor that has them.
__attribute__((target("ssse3"))) void exchangeBgraSsse3(unsigned char* pixels, std::size_t count) {
    // Each entry names the source byte for its position: 2, 1, 0, 3 exchanges the outer colour
    // bytes and leaves alpha.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + 4 * i);
        _mm_storeu_si128(at, _mm_shuffle_epi8(_mm_loadu_si128(at), order));
    }
    exchangeBgraPlain(pixels + 4 * i, count - i);
}

__attribute__((target("avx2"))) void exchangeBgraAvx2(unsigned char* pixels, std::size_t count) {
    // The 256-bit shuffle works within each 16-byte half, with indices counted from that half's
    // start, hence the pattern twice.
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,  //
                                           2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(pixels + 4 * i);
        _mm256_storeu_si256(at, _mm256_shuffle_epi8(_mm256_loadu_si256(at), order));
    }
    // Up to 7 pixels remain: of 15, one pass here takes 8, the SSSE3 function 4 and the plain loop
    // 3.
    exchangeBgraSsse3(pixels + 4 * i, count - i);
}

// 16 pixels are 48 bytes, three registers; pixels 5 and 10 straddle two of
// them. Their outer bytes are read before the vector stores and written after
// them: reading a byte right behind a vector store would stall the processor.
__attribute__((target("ssse3"))) void exchangeBgrSsse3(unsigned char* pixels, std::size_t count) {
    const __m128i first = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    // This register starts at byte 16, inside pixel 5 (bytes 15 to 17), so positions 0 and 1 stay
    // put and the first whole pixel is at 2 to 4. Positions 14 and 15 belong to pixel 10.
    const __m128i second = _mm_setr_epi8(0, 1, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, 14, 15);
    const __m128i third = _mm_setr_epi8(0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    std::size_t i = 0;
    // Whole groups only, so no load or store reaches beyond the last pixel.
    for (; i + 16 <= count; i += 16) {
        unsigned char* group = pixels + 3 * i;
        auto* a = reinterpret_cast<__m128i*>(group);
        __m128i va = _mm_loadu_si128(a), vb = _mm_loadu_si128(a + 1), vc = _mm_loadu_si128(a + 2);
        unsigned char b15 = group[15], b17 = group[17], b30 = group[30], b32 = group[32];
        _mm_storeu_si128(a, _mm_shuffle_epi8(va, first));
        _mm_storeu_si128(a + 1, _mm_shuffle_epi8(vb, second));
        _mm_storeu_si128(a + 2, _mm_shuffle_epi8(vc, third));
        // Bytes 15, 17, 30 and 32 passed through the shuffles unmoved; these writes complete
        // pixels 5 and 10.
        group[15] = b17;
        group[17] = b15;
        group[30] = b32;
        group[32] = b30;
    }
    exchangeBgrPlain(pixels + 3 * i, count - i);
}

// The same in 256-bit registers: 32 pixels are 96 bytes, the 16-byte patterns
// above in the order first, second | third, first | second, third.
__attribute__((target("avx2"))) void exchangeBgrAvx2(unsigned char* pixels, std::size_t count) {
    const __m256i x = _mm256_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15,  //
                                       0, 1, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, 14, 15);
    const __m256i y = _mm256_setr_epi8(0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13,  //
                                       2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    const __m256i z = _mm256_setr_epi8(0, 1, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, 14, 15,  //
                                       0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        unsigned char* group = pixels + 3 * i;
        auto* a = reinterpret_cast<__m256i*>(group);
        __m256i va = _mm256_loadu_si256(a), vb = _mm256_loadu_si256(a + 1), vc = _mm256_loadu_si256(a + 2);
        unsigned char s15 = group[15], s17 = group[17], s30 = group[30], s32 = group[32];
        // The second 16 pixels start at byte 48, so their straddling bytes are 48 plus 15, 17, 30
        // and 32.
        unsigned char s63 = group[63], s65 = group[65], s78 = group[78], s80 = group[80];
        _mm256_storeu_si256(a, _mm256_shuffle_epi8(va, x));
        _mm256_storeu_si256(a + 1, _mm256_shuffle_epi8(vb, y));
        _mm256_storeu_si256(a + 2, _mm256_shuffle_epi8(vc, z));
        group[15] = s17;
        group[17] = s15;
        group[30] = s32;
        group[32] = s30;
        group[63] = s65;
        group[65] = s63;
        group[78] = s80;
        group[80] = s78;
    }
    exchangeBgrSsse3(pixels + 3 * i, count - i);
}

// A new variant has to go behind the narrower ones, with the counts below changed to match: widest
// takes the last match, and the count cuts the table off.
const PixelExchangeVariant allVariants[] = {
    {"plain", 4, exchangeBgraPlain}, {"plain", 3, exchangeBgrPlain}, {"ssse3", 4, exchangeBgraSsse3},
    {"ssse3", 3, exchangeBgrSsse3},  {"avx2", 4, exchangeBgraAvx2},   {"avx2", 3, exchangeBgrAvx2},
};

// Asked on first use, not at static initialisation: the loader's own tables
// are built from these in another file, in an order no one controls.
int runnableVariants() {
    static const int count = __builtin_cpu_supports("avx2") ? 6 : __builtin_cpu_supports("ssse3") ? 4 : 2;
    return count;
}
#else
const PixelExchangeVariant allVariants[] = {{"plain", 4, exchangeBgraPlain}, {"plain", 3, exchangeBgrPlain}};
int runnableVariants() { return 2; }
#endif

// The last runnable variant of each size is the widest.
PixelExchange widest(int bytesPerPixel) {
    // Stays null only for a size without an entry; the plain variants for 4 and 3 are in the
    // runnable part on every processor.
    PixelExchange best = nullptr;
    for (int i = 0; i < runnableVariants(); ++i)
        if (allVariants[i].bytesPerPixel == bytesPerPixel) best = allVariants[i].exchange;
    return best;
}

}  // namespace

PixelExchange bgraExchange() {
    static const PixelExchange chosen = widest(4);
    return chosen;
}

PixelExchange bgrExchange() {
    static const PixelExchange chosen = widest(3);
    return chosen;
}

// The table is static, so the caller frees nothing. Entries past the returned count need
// instructions the processor lacks and must not be called.
int pixelExchangeVariants(const PixelExchangeVariant** variants) {
    *variants = allVariants;
    return runnableVariants();
}
