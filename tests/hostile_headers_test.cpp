// Image headers that promise more than the largest texture, in every format
// read, each refused for its size before anything is reserved for it: every
// case is read in a child process whose address space is limited to 256 MB,
// so that a decoder that reserves first dies rather than passes. Then one
// small file for each kind of refusal, so that none goes untested.
#include "image_bytes.h"
#include "image_decoding.h"
#include "temp_folder.h"
#include "texture_image.h"
#include "tga_bytes.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = ImageBytes;
const int largestSide = 16384;

#if defined(__SANITIZE_ADDRESS__)
const bool addressSpaceLimited = false;  // the sanitizer's shadow takes terabytes of address space
#else
const bool addressSpaceLimited = true;
#endif
const rlim_t addressSpace = rlim_t(256) << 20;

// A 1 x 1 image written by GdkPixbuf in the format ("jpeg", "tiff").
Bytes saved(const char* format) {
    GdkPixbuf* one = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 1, 1);
    gdk_pixbuf_fill(one, 0x80808000);
    gchar* buffer = nullptr;
    gsize length = 0;
    gdk_pixbuf_save_to_buffer(one, &buffer, &length, format, nullptr, nullptr);
    Bytes b(buffer, buffer + length);
    g_free(buffer);
    g_object_unref(one);
    return b;
}

Bytes jpeg(unsigned width, unsigned height) {
    Bytes b = saved("jpeg");
    for (std::size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xff && b[i + 1] == 0xc0) {  // SOF0: length, precision, height, width
            put16(b, i + 5, height, true);
            put16(b, i + 7, width, true);
            break;
        }
    return b;
}

// The TIFF's first directory with one SHORT entry changed, or a size entry
// made a LONG.
Bytes tiff(std::uint32_t width, std::uint32_t height, unsigned photometric = 2) {
    Bytes b = saved("tiff");
    bool big = b[0] == 'M';
    auto get32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + std::size_t(i)]) << (big ? 24 - 8 * i : 8 * i);
        return v;
    };
    std::size_t ifd = get32(4);
    unsigned count = big ? b[ifd] << 8 | b[ifd + 1] : b[ifd] | b[ifd + 1] << 8;
    for (unsigned e = 0; e < count; ++e) {
        std::size_t at = ifd + 2 + 12 * e;
        unsigned tag = big ? b[at] << 8 | b[at + 1] : b[at] | b[at + 1] << 8;
        if (tag == 256 || tag == 257) {
            put16(b, at + 2, 4, big);  // LONG
            put32(b, at + 4, 1, big);
            put32(b, at + 8, tag == 256 ? width : height, big);
        } else if (tag == 262) {
            put16(b, at + 8, photometric, big);
        }
    }
    return b;
}

// A still WebP of 1 x 1 behind a VP8X chunk that gives the canvas's size (and flags).
Bytes webp(std::uint32_t width, std::uint32_t height, std::uint8_t flags = 0) {
    const std::uint8_t grey[3] = {128, 128, 128};
    std::uint8_t* encoded = nullptr;
    std::size_t length = WebPEncodeRGB(grey, 1, 1, 3, 90, &encoded);
    Bytes still(encoded + 12, encoded + length);  // its chunks, past "RIFF....WEBP"
    WebPFree(encoded);
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0, flags, 0, 0, 0};
    for (std::uint32_t side : {width - 1, height - 1})
        for (int i = 0; i < 3; ++i) b.push_back(std::uint8_t(side >> (8 * i)));
    b.insert(b.end(), still.begin(), still.end());
    put32(b, 4, std::uint32_t(b.size() - 8), false);
    return b;
}

struct Outcome {
    bool exited = false;  // the child ended of itself
    int status = -1;      // TgaStatus
    std::string refusal, reason;
};

// Reads the file in a child process (address space limited where it can be).
Outcome readInChild(const std::string& path) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (addressSpaceLimited) {
            rlimit limit = {addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::FILE* file = std::fopen(path.c_str(), "rb");
        unsigned char head[imageSignatureLength];
        ssize_t got = file != nullptr ? pread(fileno(file), head, sizeof head, 0) : 0;
        TextureImage image;
        std::string reason;
        ImageRefusal refusal = ImageRefusal::None;
        TgaStatus status = file == nullptr ? FileNotOpened
                                           : readTextureImage(file, head, got > 0 ? std::size_t(got) : 0, largestSide,
                                                              &image, &reason, path.c_str(), &refusal);
        std::string said = std::to_string(int(status)) + "\n" + imageRefusalName(refusal) + "\n" + reason;
        (void)!write(channel[1], said.data(), said.size());
        _exit(0);
    }
    close(channel[1]);
    std::string said;
    char chunk[512];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) said.append(chunk, std::size_t(got));
    close(channel[0]);
    int wait = 0;
    waitpid(child, &wait, 0);
    Outcome o;
    o.exited = WIFEXITED(wait) && WEXITSTATUS(wait) == 0;
    std::size_t first = said.find('\n'), second = said.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) return o;
    o.status = std::stoi(said.substr(0, first));
    o.refusal = said.substr(first + 1, second - first - 1);
    o.reason = said.substr(second + 1);
    return o;
}

struct Case {
    const char* what;
    const char* name;
    Bytes bytes;
    TgaStatus status;
    const char* refusal;
};

void expectEach(const std::vector<Case>& cases, std::set<std::string>* seen = nullptr) {
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = readInChild(folder.write(c.name, c.bytes));
        ASSERT_TRUE(o.exited) << "the reading died: it reserved more than the size check allows";
        EXPECT_EQ(o.status, int(c.status)) << o.reason;
        EXPECT_EQ(o.refusal, c.refusal) << o.reason;
        EXPECT_FALSE(o.reason.empty());
        if (seen != nullptr) seen->insert(o.refusal);
    }
}

TEST(HostileHeaders, ASizePastTheLargestTextureIsRefusedBeforeAnythingIsReserved) {
    const char* larger = "larger-than-texture";
    std::vector<Case> cases = {
        {"PNG of 2^31-1 a side", "huge.png", pngOfSize(0x7fffffff, 0x7fffffff), BadDimension, larger},
        {"PNG one column too wide", "wide.png", pngOfSize(16385, 1), BadDimension, larger},
        {"PNG one row too high", "high.png", pngOfSize(1, 16385), BadDimension, larger},
        {"JPEG of 65535 a side (past libjpeg's own 65500)", "huge.jpg", jpeg(65535, 65535), BadDimension, larger},
        {"JPEG one column too wide", "wide.jpg", jpeg(16385, 1), BadDimension, larger},
        {"GIF screen of 65535 a side around a 1 x 1 frame", "huge.gif", gifOfScreen(65535, 65535), BadDimension, larger},
        {"GIF screen one column too wide", "wide.gif", gifOfScreen(16385, 1), BadDimension, larger},
        {"GIF frame placed past the largest side", "placed.gif", gifOfScreen(1, 1, 16384), BadDimension, larger},
        // Its strip count wraps to 0: libtiff refuses the directory itself.
        {"TIFF of 2^32-1 a side", "huge.tif", tiff(0xffffffff, 0xffffffff), BadImageData, "damaged"},
        {"TIFF 2^31 rows high", "high.tif", tiff(1, 0x80000000u), BadDimension, larger},
        {"TIFF one column too wide", "wide.tif", tiff(16385, 1), BadDimension, larger},
        // A still WebP's frame gives its size in 14 bits (16384 at most), and
        // libwebp refuses a canvas that differs from it.
        {"WebP canvas of 2^24 a side", "huge.webp", webp(1u << 24, 1u << 24), BadImageData, "damaged"},
        {"WebP canvas one column too wide", "wide.webp", webp(16385, 1), BadImageData, "damaged"},
        {"BMP of 2^31-1 a side", "huge.bmp", bmpOfSize(0x7fffffff, 0x7fffffff), BadDimension, larger},
        {"BMP stored top first, -2^31 rows", "top.bmp", bmpOfSize(1, INT32_MIN), BadDimension, larger},
        {"BMP one column too wide", "wide.bmp", bmpOfSize(16385, 1), BadDimension, larger},
        {"BMP of the oldest header, 65535 a side", "core.bmp", bmpOfSize(65535, 65535, true), BadDimension, larger},
        {"TGA of 65535 a side", "huge.tga", tgaHeader({0, 2, 65535, 65535, 32, 0, ""}), BadDimension, "none"},
    };
    expectEach(cases);
}

TEST(HostileHeaders, EveryKindOfRefusalHasACase) {
    TempFolder folder;
    // 1 GiB and a byte, as a sparse file: past what a WebP is read whole to.
    std::string sparse = folder.write("large.webp", webp(1, 1));
    ASSERT_EQ(truncate(sparse.c_str(), (off_t(1) << 30) + 1), 0);
    Outcome large = readInChild(sparse);
    Bytes pngCut = pngOfSize(1, 1);
    pngCut.resize(20);
    Bytes gifCut = gifOfScreen(1, 1);
    gifCut.resize(gifCut.size() - 4);
    std::vector<Case> cases = {
        {"a BMP of no columns", "empty.bmp", bmpOfSize(0, 1), BadImageData, "empty-size"},
        {"a PNG cut inside its header", "cut.png", pngCut, BadImageData, "ends-in-header"},
        {"a GIF cut inside its frame", "cut.gif", gifCut, BadImageData, "ends-before-pixels"},
        {"a PNG whose header's checksum is wrong", "crc.png", pngOfSize(1, 1, false), BadImageData, "damaged"},
        {"a TIFF of an unknown photometric kind", "kind.tif", tiff(1, 1, 99), BadImageData, "kind-not-read"},
        {"a GIF without a frame", "empty.gif", gifOfScreen(1, 1, 0, false), BadImageData, "no-image"},
        {"a WebP that says it is animated", "moving.webp", webp(1, 1, 0x02), BadImageData, "animated"},
        {"text named as a PNG", "notes.png", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, BadImageData, "misnamed"},
    };
    // A size allowed, but more than the child's address space holds.
    if (addressSpaceLimited) cases.push_back({"a PNG of the largest side", "largest.png", pngOfSize(16384, 16384), BadImageData, "no-memory"});
    std::set<std::string> seen;
    expectEach(cases, &seen);
    EXPECT_EQ(large.refusal, "file-too-large") << large.reason;
    seen.insert(large.refusal);
    seen.insert("larger-than-texture");  // the test above

    // The one refusal that no file gives: a kind decodeImage is not asked to decode.
    std::FILE* none = std::fopen(sparse.c_str(), "rb");
    DecodedImage image;
    std::string reason;
    ImageRefusal refusal = ImageRefusal::None;
    EXPECT_FALSE(decodeImage(none, ImageKind::Other, largestSide, &image, &reason, &refusal));
    std::fclose(none);
    seen.insert(imageRefusalName(refusal));

    // Every kind but a decoder that cannot be started (this system's libraries
    // all start) and "none".
    for (int id = int(ImageRefusal::None) + 1; id <= int(ImageRefusal::Misnamed); ++id) {
        ImageRefusal kind = ImageRefusal(id);
        if (kind == ImageRefusal::NoDecoder || (kind == ImageRefusal::NoMemory && !addressSpaceLimited)) continue;
        EXPECT_EQ(seen.count(imageRefusalName(kind)), 1u) << imageRefusalName(kind) << " has no case";
    }
}

}  // namespace
