// What the largest images cost: a 35-byte GIF (a 16384 x 16384 screen around
// a 1 x 1 frame) and a 1 KiB RLE BMP of 16384 x 16384 decoded and uploaded
// into a texture, and headers that promise more than the largest texture
// refused. Each in a child process of its own, three rounds alternated;
// prints the median milliseconds of the decode and of the upload, and the
// resident memory each added. Runs on a display (GL context).
#include "image_bytes.h"
#include "in_child.h"
#include "texture_image.h"
#include "texture_upload.h"

#include <GL/freeglut.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int rounds = 3;

// On Linux ru_maxrss is the process's high-water mark in KiB. It never falls, so a difference of
// two readings counts only growth past the earlier peak, not memory reused below it.
long residentKiB() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Sent through inChild's pipe as raw bytes, so it must stay free of pointers and owning members. A
// child that fails yields these defaults: zeros and status -1.
struct Figures {
    double decodeMs = 0, uploadMs = 0, decodeMiB = 0, uploadMiB = 0;
    int status = -1;
};

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// GLUT starts inside the child, after the fork, so each measurement has its own display connection
// and context and the parent never holds one.
Figures measure(const std::string& path) {
    return inChild<Figures>([&](Figures* out) {
        int argc = 1;
        char name[] = "large_image_bench";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutCreateWindow(name);
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        Figures f;
        // Read once the window and context exist, which keeps their memory out of the figures.
        long before = residentKiB();
        auto start = std::chrono::steady_clock::now();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        unsigned char head[imageSignatureLength];
        // pread leaves the file offset at 0, so the decoder still reads the stream from its
        // beginning.
        ssize_t got = pread(fileno(file), head, sizeof head, 0);
        TextureImage image;
        std::string reason;
        f.status = readTextureImage(file, head, got > 0 ? std::size_t(got) : 0, largest, &image, &reason);
        std::fclose(file);
        f.decodeMs = since(start);
        f.decodeMiB = double(residentKiB() - before) / 1024.0;
        // A refused image skips the upload, leaving both upload figures at 0.
        if (f.status == Loaded) {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            start = std::chrono::steady_clock::now();
            uploadTexture(texture, image.width, image.height, image.format, image.pixels.get(), false);
            // GL may return before the upload is done; waiting here brings that work into the
            // time.
            glFinish();
            f.uploadMs = since(start);
            // Counted from the baseline before decoding: peaks 1000 MiB and then 1500 MiB above it
            // give 1500 here, not 500.
            f.uploadMiB = double(residentKiB() - before) / 1024.0;
        }
        *out = f;
        // True for a refusal too, since false would make inChild drop the record and its status.
        return true;
    });
}

}  // namespace

int main() {
    // mkdtemp writes the name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/palvane-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    struct File {
        const char* name;
        ImageBytes bytes;
    } files[] = {{"screen.gif", gifOfScreen(16384, 16384)}, {"rle.bmp", rleBmpOfSize(16384, 16384)},
                 {"huge.png", pngOfSize(0x7fffffff, 0x7fffffff)}, {"huge.gif", gifOfScreen(65535, 65535)},
                 {"huge.bmp", bmpOfSize(0x7fffffff, 0x7fffffff)}};
    for (const File& f : files) std::ofstream(folder + "/" + f.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    const int count = int(sizeof files / sizeof files[0]);
    std::vector<Figures> seen[count];
    // Rounds are the outer loop, so a slow spell of the machine is spread over the files.
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < count; ++i) seen[i].push_back(measure(folder + "/" + files[i].name));
    std::printf("%d rounds, each load in a process of its own; medians\n", rounds);
    std::printf("%-11s %6s %7s %10s %10s %11s %11s\n", "file", "bytes", "status", "decode ms", "upload ms",
                "MiB decoded", "MiB uploaded");
    for (int i = 0; i < count; ++i) {
        std::vector<double> d, u, dm, um;
        for (const Figures& f : seen[i]) {
            d.push_back(f.decodeMs);
            u.push_back(f.uploadMs);
            dm.push_back(f.decodeMiB);
            um.push_back(f.uploadMiB);
        }
        // The status is the first round's; each median is the middle of three, values[3 / 2] =
        // values[1] after sorting.
        std::printf("%-11s %6zu %7d %10.1f %10.1f %11.1f %11.1f\n", files[i].name, files[i].bytes.size(),
                    seen[i][0].status, median(d), median(u), median(dm), median(um));
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
