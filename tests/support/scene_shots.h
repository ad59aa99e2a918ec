// The scene's part of the real program's 700 × 600 window as the user sees it
// (above the panel), and the same once it holds still.
#pragma once

#include "desktop_driver.h"
#include "panel_layout.h"

#include <string>
#include <vector>

// Empty while the window is not shown at 700 pixels across.
inline std::vector<unsigned char> sceneShot(const std::string& window) {
    Screenshot shot = screenshotOf(window);
    if (shot.width != 700) return {};
    return std::vector<unsigned char>(shot.rgb.begin(), shot.rgb.begin() + 3 * 700 * (600 - panelHeight()));
}

// Once two shots in a row are alike; empty when they never were.
inline std::vector<unsigned char> settledScene(const std::string& window) {
    std::vector<unsigned char> last = sceneShot(window), now;
    bool settled = waitFor([&] {
        now = sceneShot(window);
        bool same = !now.empty() && now == last;
        last = now;
        return same;
    });
    return settled ? now : std::vector<unsigned char>();
}
