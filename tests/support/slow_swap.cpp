// Preloaded into the end-to-end runs of tests/slow_frames.sh: every buffer swap
// waits PALVANE_SWAP_DELAY_MS (50 unless set) before it happens, so a program
// draws at most 20 frames a second and every event it gets meets a slow frame.
#include <GL/glx.h>

#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static long delayMs = [] {
        const char* set = std::getenv("PALVANE_SWAP_DELAY_MS");
        return set != nullptr ? std::strtol(set, nullptr, 10) : 50L;
    }();
    timespec delay{delayMs / 1000, (delayMs % 1000) * 1000000L};
    nanosleep(&delay, nullptr);
    if (real != nullptr) real(display, drawable);
}
