// Preloaded into every program an end-to-end test starts: each buffer swap
// waits for the next tick of a 60 Hz clock, as a monitor's refresh paces a
// program on a desktop. Xvfb has no refresh, and every window there drew as
// fast as a core let it, starving the tests beside it. tests/slow_frames.sh
// sets PALVANE_SWAP_DELAY_MS instead: every swap then waits that long (50:
// 20 frames a second), as a loaded machine draws.
#include <GL/glx.h>

#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void sleepNs(long long ns) {
    if (ns <= 0) return;
    timespec delay{time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
    nanosleep(&delay, nullptr);
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static long delayMs = [] {
        const char* set = std::getenv("PALVANE_SWAP_DELAY_MS");
        return set != nullptr ? std::strtol(set, nullptr, 10) : -1L;
    }();
    if (delayMs >= 0) {
        sleepNs(delayMs * 1000000LL);
    } else {
        const long long period = 1000000000LL / 60;
        long long now = nowNs();
        sleepNs(period - now % period);  // the next tick
    }
    if (real != nullptr) real(display, drawable);
}
