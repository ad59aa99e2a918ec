// Writes Palvane's icon, palvane.png (64 × 64, RGBA), into the folder given as
// the argument: a back square and a front square, the front one blended over
// the back by its alpha, as the program's default front layer is.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int side = 64;

struct Colour {
    double r, g, b, a;
};

// Source over destination, the GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA pair.
Colour over(Colour s, Colour d) {
    double a = s.a + d.a * (1 - s.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](double sc, double dc) { return (sc * s.a + dc * d.a * (1 - s.a)) / a; };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a};
}

bool inside(int x, int y, int x0, int y0, int size) { return x >= x0 && x < x0 + size && y >= y0 && y < y0 + size; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> rgba(std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Colour c{0, 0, 0, 0};
            if (inside(x, y, 4, 4, 38)) c = over({0.95, 0.55, 0.1, 1.0}, c);
            if (inside(x, y, 22, 22, 38)) c = over({0.1, 0.45, 0.95, 0.7}, c);
            bool edge = (inside(x, y, 4, 4, 38) && !inside(x, y, 6, 6, 34)) ||
                        (inside(x, y, 22, 22, 38) && !inside(x, y, 24, 24, 34));
            if (edge) c = over({0.1, 0.1, 0.15, 0.9}, c);
            unsigned char* p = &rgba[(std::size_t(y) * side + x) * 4];
            p[0] = static_cast<unsigned char>(c.r * 255 + 0.5);
            p[1] = static_cast<unsigned char>(c.g * 255 + 0.5);
            p[2] = static_cast<unsigned char>(c.b * 255 + 0.5);
            p[3] = static_cast<unsigned char>(c.a * 255 + 0.5);
        }
    }
    std::string path = std::string(argv[1]) + "/palvane.png";
    if (!stbi_write_png(path.c_str(), side, side, 4, rgba.data(), side * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
