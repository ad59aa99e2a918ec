// Decode time and peak memory of a 4096 x 4096 PNG, JPEG and TIFF, Palvane's
// decoders (the layer's reading half, rows flipped for GL) beside GdkPixbuf's
// gdk_pixbuf_new_from_file, in one run, the two alternated. Each decode runs in a child process
// of its own, so that one's peak cannot hide the other's: the peak is the
// child's largest resident size past what it had before decoding.
#include "image_decoding.h"
#include "in_child.h"
#include "texture_image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int side = 4096;
const int rounds = 9;

// Smooth colour with some grain, as a photograph has: neither format gets
// an unusually easy or hard file.
void writeFiles(const std::string& folder) {
    GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, side, side);
    guchar* pixels = gdk_pixbuf_get_pixels(image);
    int stride = gdk_pixbuf_get_rowstride(image);
    unsigned noise = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            noise = noise * 1103515245u + 12345u;
            int grain = int(noise >> 28) - 8;
            guchar* p = pixels + std::size_t(y) * stride + x * 3;
            p[0] = guchar(std::lround(127 + 100 * std::sin(x * 0.003)) + grain);
            p[1] = guchar(std::lround(127 + 100 * std::cos(y * 0.002)) + grain);
            p[2] = guchar((x + y) * 255 / (2 * side) + grain / 2 + 4);
        }
    gdk_pixbuf_save(image, (folder + "/big.png").c_str(), "png", nullptr, "compression", "6", nullptr);
    gdk_pixbuf_save(image, (folder + "/big.jpg").c_str(), "jpeg", nullptr, "quality", "90", nullptr);
    gdk_pixbuf_save(image, (folder + "/big.tif").c_str(), "tiff", nullptr, nullptr);
    g_object_unref(image);
}

long maxResidentKiB() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool decodeWithPalvane(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    unsigned char head[imageSignatureLength];
    ssize_t got = pread(fileno(file), head, sizeof head, 0);
    TextureImage image;
    std::string reason;
    bool ok = readTextureImage(file, head, got > 0 ? std::size_t(got) : 0, 16384, &image, &reason) == Loaded;
    std::fclose(file);
    return ok;
}

bool decodeWithGdkPixbuf(const std::string& path) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (pixbuf == nullptr) return false;
    g_object_unref(pixbuf);
    return true;
}

struct Figures {
    double milliseconds = 0;
    double peakMiB = 0;
};

// In a child of its own: one decode of a small file first (the libraries
// loaded), then the file's, timed, and the resident memory it added.
Figures measure(bool (*decode)(const std::string&), const std::string& path) {
    return inChild<Figures>([&](Figures* f) {
        decode(path + ".warm");  // the decoder's libraries, loaded on a file of its own kind
        long before = maxResidentKiB();
        auto start = std::chrono::steady_clock::now();
        if (!decode(path)) return false;
        f->milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        f->peakMiB = double(maxResidentKiB() - before) / 1024.0;
        return true;
    });
}

}  // namespace

int main() {
    char pattern[] = "/tmp/palvane-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    writeFiles(folder);
    // Small files of each kind, to load the libraries before the peak is taken.
    GdkPixbuf* small = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 8, 8);
    gdk_pixbuf_fill(small, 0x336699ff);
    gdk_pixbuf_save(small, (folder + "/big.png.warm").c_str(), "png", nullptr, nullptr);
    gdk_pixbuf_save(small, (folder + "/big.jpg.warm").c_str(), "jpeg", nullptr, nullptr);
    gdk_pixbuf_save(small, (folder + "/big.tif.warm").c_str(), "tiff", nullptr, nullptr);
    g_object_unref(small);

    // Alternated, a decode of each a round, so that the machine's drift
    // reaches both alike: the median of the rounds and their spread.
    std::printf("%d x %d, %d rounds, each decode in a process of its own, the two alternated;\n"
                "median ms (lowest to highest); peak = resident memory added by one decode\n",
                side, side, rounds);
    std::printf("%-5s %24s %24s %20s %10s %10s\n", "file", "Palvane ms", "GdkPixbuf ms", "ratio", "MiB ours",
                "MiB theirs");
    for (const char* name : {"big.png", "big.jpg", "big.tif"}) {
        std::string path = folder + "/" + name;
        std::vector<double> ours, theirs, ratios;
        Figures ourPeak, theirPeak;
        for (int round = 0; round < rounds; ++round) {
            ourPeak = measure(decodeWithPalvane, path);
            theirPeak = measure(decodeWithGdkPixbuf, path);
            ours.push_back(ourPeak.milliseconds);
            theirs.push_back(theirPeak.milliseconds);
            ratios.push_back(theirPeak.milliseconds > 0 ? ourPeak.milliseconds / theirPeak.milliseconds : 0.0);
        }
        auto spread = [](const std::vector<double>& v, const char* format) {
            char text[64];
            std::snprintf(text, sizeof text, format, median(v), *std::min_element(v.begin(), v.end()),
                          *std::max_element(v.begin(), v.end()));
            return std::string(text);
        };
        std::printf("%-5s %24s %24s %20s %10.1f %10.1f\n", name + 4, spread(ours, "%.1f (%.1f-%.1f)").c_str(),
                    spread(theirs, "%.1f (%.1f-%.1f)").c_str(), spread(ratios, "%.2f (%.2f-%.2f)").c_str(),
                    ourPeak.peakMiB, theirPeak.peakMiB);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
