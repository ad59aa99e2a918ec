#include "shot_text.h"

#include <imgui.h>

#include <map>
#include <vector>

namespace {

// The text as the font inks it, a row of bools per pixel row: the pen at the
// left of the box, each glyph at its offset from the pen, as ImGui draws it.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> on;
};

Ink inkOf(const std::string& text) {
    ImFontAtlas atlas;  // needs no context
    ImFont* font = atlas.AddFontDefault();
    unsigned char* pixels = nullptr;
    int atlasWidth = 0, atlasHeight = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &atlasWidth, &atlasHeight);
    Ink ink;
    ink.height = int(font->FontSize);
    for (char c : text) ink.width += int(font->FindGlyph(ImWchar(static_cast<unsigned char>(c)))->AdvanceX);
    ink.on.assign(std::size_t(ink.width * ink.height), false);
    int pen = 0;
    for (char c : text) {
        const ImFontGlyph* g = font->FindGlyph(ImWchar(static_cast<unsigned char>(c)));
        int u0 = int(g->U0 * float(atlasWidth) + 0.5f), v0 = int(g->V0 * float(atlasHeight) + 0.5f);
        for (int y = int(g->Y0); y < int(g->Y1); ++y)
            for (int x = int(g->X0); x < int(g->X1); ++x) {
                int px = pen + x;
                if (px < 0 || px >= ink.width || y < 0 || y >= ink.height) continue;
                if (pixels[std::size_t((v0 + y - int(g->Y0)) * atlasWidth + u0 + x - int(g->X0))] > 127)
                    ink.on[std::size_t(y * ink.width + px)] = true;
            }
        pen += int(g->AdvanceX);
    }
    return ink;
}

}  // namespace

bool shotShowsText(const Screenshot& shot, const std::string& text) {
    static std::map<std::string, Ink> inks;  // the atlas is built once a text
    auto known = inks.find(text);
    if (known == inks.end()) known = inks.emplace(text, inkOf(text)).first;
    const Ink& ink = known->second;
    if (ink.width == 0 || shot.width < ink.width || shot.height < ink.height) return false;
    std::vector<bool> light(std::size_t(shot.width) * std::size_t(shot.height));
    for (std::size_t i = 0; i < light.size(); ++i) {
        const unsigned char* p = shot.rgb.data() + 3 * i;
        light[i] = int(p[0]) + int(p[1]) + int(p[2]) > 3 * 127;
    }
    // Only where the text's first inked pixel finds a light one is the rest compared.
    std::size_t first = 0;
    while (first < ink.on.size() && !ink.on[first]) ++first;
    int firstX = int(first) % ink.width, firstY = int(first) / ink.width;
    for (int top = 0; top + ink.height <= shot.height; ++top)
        for (int left = 0; left + ink.width <= shot.width; ++left) {
            if (!light[std::size_t(top + firstY) * std::size_t(shot.width) + std::size_t(left + firstX)]) continue;
            bool same = true;
            for (int y = 0; y < ink.height && same; ++y)
                for (int x = 0; x < ink.width && same; ++x)
                    same = light[std::size_t(top + y) * std::size_t(shot.width) + std::size_t(left + x)] ==
                           ink.on[std::size_t(y * ink.width + x)];
            if (same) return true;
        }
    return false;
}
