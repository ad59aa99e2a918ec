// Writes the seed corpus: small valid files of each depth and orientation, and
// broken ones just past each check, into the folder given as the argument.
#include "tga_bytes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void write(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    for (int depth : {8, 24, 32}) {
        for (int descriptor : {0x00, 0x10, 0x20, 0x30}) {
            TgaFields f;
            f.depth = std::uint8_t(depth);
            f.descriptor = std::uint8_t(descriptor | (depth == 32 ? 8 : 0));
            f.width = 4;
            f.height = 2;
            f.imageType = depth == 8 ? 3 : 2;
            write(folder, "valid-" + std::to_string(depth) + "-" + std::to_string(descriptor) + ".tga", tgaFile(f));
        }
    }
    TgaFields withId;
    withId.id = "comment";
    write(folder, "valid-id.tga", tgaFile(withId));

    TgaFields f;
    std::vector<unsigned char> good = tgaFile(f);
    write(folder, "short-header.tga", std::vector<unsigned char>(good.begin(), good.begin() + 10));
    write(folder, "short-pixels.tga", std::vector<unsigned char>(good.begin(), good.end() - 1));
    f.colourMapType = 1;
    write(folder, "colour-mapped.tga", tgaFile(f));
    f = TgaFields();
    f.imageType = 10;
    write(folder, "run-length.tga", tgaFile(f));
    f = TgaFields();
    f.width = 3;
    write(folder, "bad-side.tga", tgaHeader(f));
    f = TgaFields();
    f.depth = 16;
    write(folder, "bad-depth.tga", tgaFile(f, std::vector<unsigned char>(8, 0)));
    return 0;
}
