// One measurement in a child process of its own, so that one's peak memory
// cannot hide another's: the child fills in a plain record and sends it back.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

// The record `measure` filled in the child; a default one if the child failed.
template <class Figures, class Measure>
Figures inChild(Measure measure) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Figures f{};
        bool ok = measure(&f);
        ssize_t wrote = write(channel[1], &f, sizeof f);
        _exit(ok && wrote == sizeof f ? 0 : 1);
    }
    close(channel[1]);
    Figures f{};
    ssize_t got = read(channel[0], &f, sizeof f);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == sizeof f && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? f : Figures{};
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
