// Every control within reach at every window size that shows a scene and at
// every display scale: the blend drawer and each list it opens lie within the
// scene (never under the panel), the panel within its own window, and where
// their controls need more room than they have, ImGui gives that window a
// scrollbar on that axis. Read from ImGui's own windows: their rectangles,
// content sizes and scrollbars. The layouts run headless at those sizes.
#include "blend_drawer_layout.h"
#include "drawer_targets.h"
#include "headless_panel.h"
#include "scene_rect.h"
#include "scene_state.h"
#include "ui_scale.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

namespace {

struct Case {
    int width, height;
    float scale;
};

std::string describe(const Case& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale);
}

HeadlessLayout drawerAt(int width, int height) {
    return sceneLayout(styleBlendDrawer, [] { layoutBlendDrawer(scene, drawerTargets()); }, width, height);
}

bool within(const ImRect& inner, const ImRect& outer) {
    return inner.Min.x >= outer.Min.x - 0.5f && inner.Min.y >= outer.Min.y - 0.5f &&
           inner.Max.x <= outer.Max.x + 0.5f && inner.Max.y <= outer.Max.y + 0.5f;
}

// A window whose controls are all on show, or scroll to show on each axis
// where they do not; the window itself within the scene.
void expectReachable(const ImGuiWindow* window, const ImRect& sceneArea, const std::string& what) {
    EXPECT_TRUE(within(window->Rect(), sceneArea))
        << what << ": " << window->Name << " at " << window->Pos.x << "," << window->Pos.y << " size "
        << window->Size.x << "x" << window->Size.y << " leaves the scene";
    float shownWidth = window->InnerRect.GetWidth(), shownHeight = window->InnerRect.GetHeight();
    float neededWidth = window->ContentSize.x + window->WindowPadding.x * 2.0f;
    float neededHeight = window->ContentSize.y + window->WindowPadding.y * 2.0f;
    if (neededWidth > shownWidth + 1.0f) {
        EXPECT_TRUE(window->ScrollbarX) << what << ": " << window->Name << " needs " << neededWidth << " across, shows "
                                        << shownWidth << ", and has no scrollbar";
    }
    if (neededHeight > shownHeight + 1.0f) {
        EXPECT_TRUE(window->ScrollbarY) << what << ": " << window->Name << " needs " << neededHeight
                                        << " down, shows " << shownHeight << ", and has no scrollbar"
                                        << " (across: needs " << neededWidth << ", shows " << shownWidth
                                        << (window->ScrollbarX ? ", scrolls" : "") << ")";
    }
}

std::vector<ImGuiWindow*> shownWindows() {
    std::vector<ImGuiWindow*> windows;
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && !(window->Flags & ImGuiWindowFlags_Tooltip)) windows.push_back(window);
    return windows;
}

const char* const lists[] = {"recipe",           "copy as",          "colour source",   "colour destination",
                             "colour equation",  "alpha source",     "alpha destination", "alpha equation"};

class ReachGeometry : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        static const SceneState defaults = scene;
        scene = defaults;
        setUiScale(GetParam().scale);
    }
    void TearDown() override { setUiScale(1.0f); }
};

TEST_P(ReachGeometry, EveryControlAndEveryRowOfEveryListIsWithinReach) {
    const Case c = GetParam();
    if (c.height - panelHeight() < 1) GTEST_SKIP() << describe(c) << " shows no scene";
    HeadlessPanel drawer(drawerAt(c.width, c.height));
    const ImRect sceneArea(0.0f, 0.0f, float(c.width), float(c.height - panelHeight()));
    drawer.frame(2);
    for (ImGuiWindow* window : shownWindows()) expectReachable(window, sceneArea, describe(c));

    // Alpha unlinked, so that its lists open too; each list opened alone.
    scene.front.blend.alphaLinked = 0;
    drawer.frame(2);
    for (const char* list : lists) {
        std::string name = std::string("front ") + list;
        ASSERT_TRUE(drawer.laidOut(name)) << name;
        ControlRect at = drawer.control(name);
        // Scrolled away, or under a scrollbar: the drawer's scrollbars were checked.
        ImGuiWindow* shown = ImGui::FindWindowByName("Blend drawer");
        ASSERT_NE(shown, nullptr);
        if (!within(ImRect(at.x0, at.y0, at.x1, at.y1), shown->InnerClipRect)) continue;
        drawer.click(name);
        std::vector<ImGuiWindow*> windows = shownWindows();
        bool popup = false;
        for (ImGuiWindow* window : windows) {
            if (window->Flags & ImGuiWindowFlags_Popup) popup = true;
            expectReachable(window, sceneArea, describe(c) + ", " + list + " open");
        }
        EXPECT_TRUE(popup) << describe(c) << ": " << list << " did not open";
        drawer.key(ImGuiKey_Escape);
        drawer.frame(2);
        EXPECT_FALSE(ImGui::IsPopupOpen(0u, ImGuiPopupFlags_AnyPopupId)) << describe(c) << ": Escape left " << list << " open";
    }
}

// The panel is as wide as the window: narrower than its layout, it scrolls.
TEST_P(ReachGeometry, ThePanelsControlsAreWithinReachAcrossTheWindow) {
    const Case c = GetParam();
    HeadlessPanel panel;
    ImGui::GetIO().DisplaySize.x = float(c.width);
    panel.frame(3);
    const ImRect panelArea(0.0f, 0.0f, float(c.width), float(panelHeight()));
    for (ImGuiWindow* window : shownWindows()) expectReachable(window, panelArea, describe(c) + ", the panel");
}

INSTANTIATE_TEST_SUITE_P(SizesAndScales, ReachGeometry,
                         ::testing::Values(Case{700, 600, 1.0f}, Case{601, 401, 1.0f}, Case{333, 457, 1.0f},
                                           Case{1000, 700, 1.0f}, Case{700, 600, 1.5f}, Case{601, 401, 1.5f},
                                           Case{333, 457, 1.5f}, Case{1000, 700, 1.5f}, Case{1400, 1200, 2.0f},
                                           Case{700, 600, 2.0f}, Case{601, 401, 2.0f}, Case{1000, 700, 2.0f}));

}  // namespace
