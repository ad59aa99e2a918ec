// The scene's part of the real program's 700 × 600 window as the user sees it
// (above the panel), and the same once it holds still.
#pragma once

#include "desktop_driver.h"
#include "panel_layout.h"

#include <chrono>
#include <string>
#include <vector>

// Empty while the window is not shown at 700 pixels across.
inline std::vector<unsigned char> sceneShot(const std::string& window) {
    Screenshot shot = screenshotOf(window);
    if (shot.width != 700) return {};
    return std::vector<unsigned char>(shot.rgb.begin(), shot.rgb.begin() + 3 * 700 * (600 - panelHeight()));
}

// Once the scene has stayed the same for a quarter of a second: longer than
// a few frames even at 20 a second, so a frame still to come is not missed
// between two quick shots. Empty when it never held still.
inline std::vector<unsigned char> settledScene(const std::string& window) {
    using Clock = std::chrono::steady_clock;
    std::vector<unsigned char> last = sceneShot(window), now;
    Clock::time_point since = Clock::now();
    bool settled = waitFor([&] {
        now = sceneShot(window);
        if (now.empty() || now != last) {
            last = now;
            since = Clock::now();
            return false;
        }
        return Clock::now() - since >= std::chrono::milliseconds(250);
    });
    return settled ? now : std::vector<unsigned char>();
}
