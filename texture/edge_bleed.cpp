/*
 * Spreads colour from the texels with alpha over those without, one ring of neighbours at a time.
 * A first pass collects the starting texels; each round then marks the unreached texels around the
 * last ring, works out their colours from that ring and makes them the next start. Every texel
 * joins one ring at most, so the work grows with the image's area, not with the width of the gaps.
 */
#include "edge_bleed.h"

#include <vector>

void bleedEdges(unsigned char* pixels, int width, int height, GLenum format) {
    if (format != GL_RGBA || width <= 0 || height <= 0) return;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // A texel's ring: 0 for one with alpha, then 1, 2, ... outwards; -1 not yet reached.
    std::vector<int> ring(count, -1);
    std::vector<std::size_t> current, next;
    for (std::size_t i = 0; i < count; ++i)
        if (pixels[4 * i + 3] != 0) {
            ring[i] = 0;
            current.push_back(i);
        }
    // Ends when a round reaches nothing new; with no alpha anywhere it never begins.
    for (int r = 1; !current.empty(); ++r) {
        next.clear();
        for (std::size_t i : current) {
            int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    std::size_t n = std::size_t(ny) * std::size_t(width) + std::size_t(nx);
                    if (ring[n] != -1) continue;
                    // Marked at once, so a texel with several neighbours in the last ring is
                    // queued once.
                    ring[n] = r;
                    next.push_back(n);
                }
        }
        // Each texel of the new ring from its neighbours of the ring before:
        // all of the ring is worked out before any of it is read.
        std::vector<unsigned char> colours(next.size() * 3);
        for (std::size_t k = 0; k < next.size(); ++k) {
            std::size_t i = next[k];
            int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
            unsigned sum[3] = {0, 0, 0}, taken = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    std::size_t n = std::size_t(ny) * std::size_t(width) + std::size_t(nx);
                    if (ring[n] != r - 1) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += pixels[4 * n + std::size_t(c)];
                    ++taken;
                }
            // Rounds to the nearest: 10 and 11 give (21 + 1) / 2 = 11. taken is at least 1, since
            // a texel of the ring before put this one into next.
            for (int c = 0; c < 3; ++c) colours[3 * k + std::size_t(c)] = (unsigned char)((sum[c] + taken / 2) / taken);
        }
        for (std::size_t k = 0; k < next.size(); ++k)
            for (int c = 0; c < 3; ++c) pixels[4 * next[k] + std::size_t(c)] = colours[3 * k + std::size_t(c)];
        current.swap(next);
    }
}
