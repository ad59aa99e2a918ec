// What the frame-rate benches share: frames a second of a frame function
// over a round, each frame finished and shown; the median of rounds; and two
// settings' medians over rounds taken in turn, printed side by side with
// their ratio. Needs the render window's context current.
#pragma once

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

inline double framesPerSecond(void (*frame)(), double seconds) {
    using Clock = std::chrono::steady_clock;
    long frames = 0;
    Clock::time_point start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        frame();
        glutSwapBuffers();
        glFinish();
        glutMainLoopEvent();
        ++frames;
    }
    return double(frames) / std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Five rounds of each setting, alternated, so that a slower stretch of the
// machine falls on both; `width` the first column's.
inline void compareSettings(const char* what, void (*set)(bool on), void (*frame)(), double seconds, int width) {
    std::vector<double> with, without;
    for (int r = 0; r < 5; ++r) {
        set(true);
        with.push_back(framesPerSecond(frame, seconds));
        set(false);
        without.push_back(framesPerSecond(frame, seconds));
    }
    double a = median(with), b = median(without);
    std::printf("%-*s %10.1f %10.1f %7.3f\n", width, what, a, b, a / b);
}
