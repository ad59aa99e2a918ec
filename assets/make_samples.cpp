// Writes the two sample textures into the folder given as the argument:
// back.tga, 24 bits, a gradient with a grid; front.tga, 32 bits, rings whose
// alpha falls off from the centre. Each carries an upward arrow and a marker in
// its bottom-left corner, so that a flipped or mirrored upload shows at once.
// sprite.tga, 32 bits, a soft-edged disc whose transparent texels hold a loud
// magenta, as image editors leave them: filtered or mipmapped with straight
// alpha, the magenta fringes the edge; premultiplied or bled, it does not.
// glyph-lcd.tga, 32 bits, the letters "Ag" rendered by FreeType with
// per-channel (LCD) coverage: red, green and blue each the coverage of its
// subpixel, alpha their largest, for subpixel text's second texture.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_LCD_FILTER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int side = 256;

struct Pixel {
    unsigned char r, g, b, a;
};

// An arrow pointing up, centred on x = cx: a triangle head over a shaft.
bool inUpArrow(int x, int y, int cx, int baseY) {
    int dx = std::abs(x - cx);
    bool head = y >= baseY + 50 && y < baseY + 90 && dx <= (baseY + 90 - y);
    bool shaft = y >= baseY && y < baseY + 50 && dx <= 10;
    return head || shaft;
}

bool inCornerMarker(int x, int y) { return x >= 8 && x < 40 && y >= 8 && y < 40; }

Pixel backPixel(int x, int y) {
    if (inCornerMarker(x, y)) return {255, 220, 0, 255};
    if (inUpArrow(x, y, side / 2, 110)) return {250, 250, 250, 255};
    bool grid = x % 32 == 0 || y % 32 == 0;
    auto r = static_cast<unsigned char>(40 + x * 180 / side);
    auto b = static_cast<unsigned char>(40 + y * 180 / side);
    return grid ? Pixel{200, 200, 200, 255} : Pixel{r, 60, b, 255};
}

Pixel frontPixel(int x, int y) {
    if (inCornerMarker(x, y)) return {0, 230, 255, 255};
    if (inUpArrow(x, y, side / 2, 20)) return {230, 30, 200, 255};
    double dx = x - side / 2 + 0.5, dy = y - side / 2 + 0.5;
    double radius = std::sqrt(dx * dx + dy * dy);
    bool ring = int(radius / 16) % 2 == 0;
    double alpha = std::fmax(0.0, 1.0 - radius / (side * 0.7));
    return ring ? Pixel{255, 140, 20, static_cast<unsigned char>(alpha * 255)}
                : Pixel{20, 160, 140, static_cast<unsigned char>(alpha * 180)};
}

// A white disc, its edge covered in part (16 samples a texel), over texels
// of alpha 0 that keep a colour of their own.
Pixel spritePixel(int x, int y) {
    int covered = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            double dx = x + (sx + 0.5) / 4 - side / 2.0, dy = y + (sy + 0.5) / 4 - side / 2.0;
            covered += dx * dx + dy * dy <= (side * 0.4) * (side * 0.4);
        }
    if (covered == 0) return {255, 0, 255, 0};
    return {250, 250, 240, static_cast<unsigned char>((covered * 255 + 8) / 16)};
}

// The glyphs' coverage, top row first, as FreeType renders it: three
// subpixels a pixel, filtered as LCD text is.
std::vector<Pixel> glyphs;

bool renderGlyphs(const char* fontPath) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face;
    bool ok = FT_New_Face(library, fontPath, 0, &face) == 0;
    if (ok) {
        FT_Library_SetLcdFilter(library, FT_LCD_FILTER_DEFAULT);
        FT_Set_Pixel_Sizes(face, 0, 40);
        glyphs.assign(std::size_t(side) * std::size_t(side), Pixel{0, 0, 0, 0});
        int penX = 6, baseline = 44;
        for (const char* c = "Ag"; ok && *c != '\0'; ++c) {
            ok = FT_Load_Char(face, FT_ULong(*c), FT_LOAD_TARGET_LCD) == 0 &&
                 FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LCD) == 0;
            if (!ok) break;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int left = penX + face->glyph->bitmap_left, top = baseline - face->glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row)
                for (unsigned column = 0; column + 2 < bitmap.width; column += 3) {
                    int x = left + int(column / 3), y = top + int(row);
                    if (x < 0 || y < 0 || x >= side || y >= side) continue;
                    const unsigned char* sub = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch + column;
                    glyphs[std::size_t(y) * std::size_t(side) + std::size_t(x)] =
                        Pixel{sub[0], sub[1], sub[2], std::max({sub[0], sub[1], sub[2]})};
                }
            penX += int(face->glyph->advance.x >> 6);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return ok;
}

Pixel glyphPixel(int x, int y) { return glyphs[std::size_t(side - 1 - y) * std::size_t(side) + std::size_t(x)]; }

// Uncompressed, bottom-left origin: the first stored row is the bottom one.
bool writeTga(const std::string& path, int depth, Pixel (*pixelAt)(int, int)) {
    std::vector<unsigned char> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = side & 0xFF;
    bytes[13] = side >> 8;
    bytes[14] = side & 0xFF;
    bytes[15] = side >> 8;
    bytes[16] = static_cast<unsigned char>(depth);
    bytes[17] = depth == 32 ? 8 : 0;  // alpha bits
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Pixel p = pixelAt(x, y);
            bytes.insert(bytes.end(), {p.b, p.g, p.r});
            if (depth == 32) bytes.push_back(p.a);
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    bool ok = writeTga(folder + "/back.tga", 24, backPixel) && writeTga(folder + "/front.tga", 32, frontPixel);
    side = 128;
    ok = ok && writeTga(folder + "/sprite.tga", 32, spritePixel);
    side = 64;
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // Debian's fonts-dejavu-core
    if (ok && !renderGlyphs(font)) {
        std::fprintf(stderr, "cannot render the glyphs with %s\n", font);
        return 1;
    }
    ok = ok && writeTga(folder + "/glyph-lcd.tga", 32, glyphPixel);
    if (!ok) std::fprintf(stderr, "cannot write the samples into %s\n", argv[1]);
    return ok ? 0 : 1;
}
