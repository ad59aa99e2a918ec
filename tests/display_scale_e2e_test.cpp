// The real binary at the display's scale: with GDK_SCALE=2 on a 2560 × 1600
// screen the window opens at 1400 × 1200, and the panel's text, measured on a
// screenshot, is twice as tall as at scale 1. Where the text lies comes from
// the panel's layout run headless at each scale.
#include "desktop_driver.h"
#include "headless_panel.h"
#include "scene_rect.h"
#include "temp_folder.h"
#include "tga_bytes.h"
#include "ui_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";

struct Shown {
    Geometry window;
    int textHeight = -1;  // rows of dark pixels of the "red:" label
};

// The program started at a scale, its window measured and its "red:" label's
// ink found where the layout at that scale puts it.
Shown startAt(float scale, const TempFolder& folder) {
    if (scale == 1.0f)
        unsetenv("GDK_SCALE");
    else
        setenv("GDK_SCALE", std::to_string(int(scale)).c_str(), 1);
    setUiScale(scale);
    Shown shown;
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path());
    std::string window = waitForWindow(renderWindowName);
    EXPECT_FALSE(window.empty());
    int width = int(700 * scale);
    EXPECT_TRUE(waitFor([&] { return childGeometry(window).width == width; })) << "the panel never came";
    shown.window = windowGeometry(window);
    ControlRect field;
    {
        HeadlessPanel layout;
        field = layout.control("red:");
    }
    int top = shown.window.height - panelHeight();
    int first = -1, last = -1;
    waitFor([&] {
        Screenshot shot = screenshotOf(window);
        // The panel drawn: its light background at its corner.
        if (shot.height != shown.window.height || shot.at(1, top + 1)[0] < 200) return false;
        first = last = -1;
        for (int y = top + int(field.y0); y < top + int(field.y1); ++y)
            for (int x = 0; x < int(field.x0); ++x) {
                const unsigned char* p = shot.at(x, y);
                if (p[0] < 80 && p[1] < 80 && p[2] < 80) {
                    if (first < 0) first = y;
                    last = y;
                }
            }
        return first >= 0;
    });
    shown.textHeight = first < 0 ? -1 : last - first + 1;
    stopProgram(program);
    unsetenv("GDK_SCALE");
    setUiScale(1.0f);
    return shown;
}

TEST(DisplayScale, AtTwiceTheScaleTheWindowAndThePanelsTextAreTwiceAsLarge) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    Shown plain = startAt(1.0f, folder);
    EXPECT_EQ(plain.window.width, 700);
    EXPECT_EQ(plain.window.height, 600);
    Shown doubled = startAt(2.0f, folder);
    EXPECT_EQ(doubled.window.width, 1400);
    EXPECT_EQ(doubled.window.height, 1200);
    ASSERT_GT(plain.textHeight, 0) << "no text where the layout puts red:";
    EXPECT_NEAR(double(doubled.textHeight) / plain.textHeight, 2.0, 0.25)
        << doubled.textHeight << " rows at scale 2, " << plain.textHeight << " at 1";
}

}  // namespace
