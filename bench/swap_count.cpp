// Preloaded into the real binary by bench/program_targets.sh: counts its
// buffer swaps and writes "SWAPS SECONDS" to the file PALVANE_SWAP_COUNT
// names, twice a second, from the first swap on, so that a script can read
// the frame rate of the program as users run it, without changing it.
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace {

double nowSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static const char* path = std::getenv("PALVANE_SWAP_COUNT");
    static double start = nowSeconds(), written = start;
    static long swaps = 0;
    if (real != nullptr) real(display, drawable);
    ++swaps;
    double now = nowSeconds();
    if (path == nullptr || now - written < 0.5) return;
    written = now;
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%ld %.3f\n", swaps, now - start);
        std::fclose(out);
    }
}
