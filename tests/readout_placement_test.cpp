// Where the inspector's readout lands, against the real geometry of frames
// drawn by the program's views: over a table of window sizes, render targets
// and pointer places, the readout (what changes when it is shown) lies
// inside the scene, above the panel, clear of the open drawer, and never
// over the pointer's pixel.
#include "blend_drawer.h"
#include "pixel_inspector.h"
#include "render_harness.h"
#include "scene_rect.h"
#include "target_formats.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct Area {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // window pixels from the top left, ends excluded
    bool empty() const { return x1 < 0; }
    bool overlaps(const Area& b) const { return !empty() && !b.empty() && x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// Where two frames differ, from the window's top left.
Area differing(const Frame& a, const Frame& b) {
    Area area;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) {
                int top = a.height - 1 - y;
                area.x0 = std::min(area.x0, x);
                area.x1 = std::max(area.x1, x + 1);
                area.y0 = std::min(area.y0, top);
                area.y1 = std::max(area.y1, top + 1);
            }
    return area;
}

// A few frames, so that whatever settles over frames has settled.
Frame settled() {
    drawFrame();
    drawFrame();
    return drawFrame();
}

int targetRow(const char* label) {
    for (int row = 0; row < targetFormatCount; ++row)
        if (std::strcmp(TargetFormats[row].label, label) == 0) return row;
    ADD_FAILURE() << "no target " << label;
    return 0;
}

enum class At { LayersCentre, TopLeft, TopRight, BottomLeft, BottomRight, BelowDrawer, LeftOfDrawer };

class ReadoutPlacement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override { resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128}); }
    void TearDown() override {
        scene.renderTarget = 0;
        showBlendDrawer(false);
        showPixelInspector(true);
        resizeHarness(700, 600);
        freeSceneTextures();
    }
    TempFolder folder;
};

TEST_F(ReadoutPlacement, TheReadoutStaysInTheSceneClearOfThePointerTheDrawerAndThePanel) {
    const struct {
        int width, height;
        const char* target;
        bool reverse;  // the front layer by GL_FUNC_REVERSE_SUBTRACT: long float rows
        bool drawer;
        At at;
    } cases[] = {
        {700, 600, "window", false, false, At::LayersCentre},
        {700, 600, "GL_RGBA32F", true, false, At::LayersCentre},
        {700, 600, "GL_RGBA32F", true, false, At::TopRight},
        {700, 600, "GL_SRGB8_ALPHA8", false, false, At::BottomLeft},
        {700, 600, "window", false, true, At::BelowDrawer},
        {700, 600, "GL_RGBA32F", true, true, At::BelowDrawer},
        {420, 380, "window", false, false, At::LayersCentre},
        {420, 380, "window", false, false, At::BottomRight},
        {420, 380, "GL_RGBA32F", true, false, At::TopLeft},
        {700, 600, "GL_RGBA32F", true, true, At::LeftOfDrawer},
        {1000, 800, "GL_RGBA32F", true, false, At::LayersCentre},
        {1000, 800, "window", false, true, At::BottomRight},
    };
    for (const auto& c : cases) {
        std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + c.target +
                           (c.reverse ? " reverse subtract" : "") + (c.drawer ? ", drawer open" : "") + ", place " +
                           std::to_string(int(c.at));
        SCOPED_TRACE(what);
        resizeHarness(c.width, c.height);
        scene.renderTarget = targetRow(c.target);
        scene.front.blend.colourEquation = c.reverse ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD;
        SceneRect area = sceneRect(c.width, c.height);
        const int sceneBottom = area.height;  // from the top: the panel below it

        // The drawer's own pixels, the pointer away from everything.
        showPixelInspector(false);
        pointerOut();
        showBlendDrawer(false);
        Frame closed = settled();
        showBlendDrawer(c.drawer);
        Area drawer = c.drawer ? differing(settled(), closed) : Area();
        if (c.drawer) {
            ASSERT_FALSE(drawer.empty()) << "no drawer drawn";
        }

        int x = 0, y = 0;
        switch (c.at) {
        case At::LayersCentre:
            pairCentre(c.width, c.height, &x, &y);
            y = c.height - 1 - y;
            break;
        case At::TopLeft: x = 4, y = 4; break;
        case At::TopRight: x = c.width - 5, y = 4; break;
        case At::BottomLeft: x = 4, y = sceneBottom - 5; break;
        case At::BottomRight: x = c.width - 5, y = sceneBottom - 5; break;
        case At::BelowDrawer: x = (drawer.x0 + drawer.x1) / 2, y = std::min(drawer.y1 + 2, sceneBottom - 2); break;
        case At::LeftOfDrawer: x = drawer.x0 - 3, y = (drawer.y0 + drawer.y1) / 2; break;
        }
        pointerTo(x, y);
        Frame without = settled();
        showPixelInspector(true);
        Frame with = settled();
        Area readout = differing(with, without);

        ASSERT_FALSE(readout.empty()) << "no readout at " << x << ", " << y;
        EXPECT_GE(readout.x0, 0);
        EXPECT_LE(readout.x1, c.width);
        EXPECT_GE(readout.y0, 0);
        EXPECT_LE(readout.y1, sceneBottom) << "the readout reaches under the panel";
        const unsigned char* shown = with.at(x, c.height - 1 - y);
        const unsigned char* scenePixel = without.at(x, c.height - 1 - y);
        EXPECT_EQ(std::memcmp(shown, scenePixel, 3), 0) << "the readout covers the pointer's pixel " << x << ", " << y;
        EXPECT_FALSE(readout.overlaps(drawer)) << "the readout covers the drawer";
    }
}

}  // namespace
