// The panel's controls driven with synthetic input in a headless ImGui context,
// checked on the scene fields they are bound to and on the text ImGui draws.
#include "control_panel.h"
#include "headless_panel.h"
#include "panel_layout.h"
#include "scene_state.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The controls are bound to the global scene, so each test starts from a copy of its defaults with
// known paths and a new panel. Callbacks are recorded in HeadlessPanel::calls, which lets a test
// tell a control that only writes its field from one that also calls back.
class PanelLayout : public ::testing::Test {
protected:
    // Saved before the first test changes the scene; SetUp assigns it back each time.
    static void SetUpTestSuite() { defaults = new SceneState(scene); }
    void SetUp() override {
        scene = *defaults;
        std::strcpy(scene.textureFolder, "/textures");
        std::strcpy(scene.back.texturePath, "/textures/back.tga");
        std::strcpy(scene.front.texturePath, "/textures/front.tga");
        panel = new HeadlessPanel;
    }
    void TearDown() override { delete panel; }

    static SceneState* defaults;
    HeadlessPanel* panel = nullptr;
};

SceneState* PanelLayout::defaults = nullptr;

TEST_F(PanelLayout, ShowsTheDefaultsNotTheFirstItems) {
    EXPECT_EQ(panel->shownText("back Src:"), "GL_ONE");
    EXPECT_EQ(panel->shownText("back Dst:"), "GL_ONE");
    EXPECT_EQ(panel->shownText("front Src:"), "GL_SRC_ALPHA");
    EXPECT_EQ(panel->shownText("front Dst:"), "GL_ONE_MINUS_SRC_ALPHA");
    EXPECT_EQ(panel->shownText("Back Texture:"), "/textures/back.tga");
    EXPECT_EQ(panel->shownText("Front Texture:"), "/textures/front.tga");
    EXPECT_EQ(panel->shownText("Texture Path:"), "/textures");
}

TEST_F(PanelLayout, EveryControlFitsThePanelAt700Pixels) {
    const char* names[] = {"red:", "grn:", "blu:", "Render background", "Back Texture:", "##backVisible",
                           "...##back", "Front Texture:", "##frontVisible", "...##front", "Texture Path:",
                           "...##folder", "Reload Textures", "Rotate front", "Rotate back", "back Src:",
                           "back Dst:", "front Src:", "front Dst:", "Rotation", "Translation"};
    // The names cover the three columns, so a control pushed past the right or bottom edge is
    // reported by its label.
    for (const char* name : names) {
        ControlRect r = panel->control(name);
        EXPECT_GE(r.x0, 0.0f) << name;
        EXPECT_LE(r.x1, 700.0f) << name;
        EXPECT_LE(r.y1, float(panelHeight())) << name;
    }
    // ImGui's own account agrees: every window of the panel lies on it, with
    // nothing left over to scroll to.
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        // ImGui keeps windows in its context after they stop being submitted. Those have stale
        // positions and sizes and say nothing about the current layout.
        if (!window->Active) continue;
        SCOPED_TRACE(window->Name);
        EXPECT_GE(window->Pos.x, 0.0f);
        EXPECT_GE(window->Pos.y, 0.0f);
        EXPECT_LE(window->Pos.x + window->Size.x, 700.0f);
        EXPECT_LE(window->Pos.y + window->Size.y, float(panelHeight()));
        // A maximum scroll of zero means that the content fits its window; a control hidden by
        // clipping would make it positive.
        EXPECT_EQ(window->ScrollMax.x, 0.0f);
        EXPECT_EQ(window->ScrollMax.y, 0.0f);
    }
    // Three columns: background, textures, blend modes and motion.
    EXPECT_LT(panel->control("red:").x1, panel->control("Back Texture:").x0);
    // Columns are compared by edges: the right edge of one must lie left of where the next begins.
    EXPECT_LT(panel->control("...##back").x1, panel->control("back Src:").x0);
}

// Source and destination factors come from different tables: GL_SRC_ALPHA_SATURATE is offered for
// sources only and GL_SRC_COLOR for destinations only. A list wired to the wrong table shows the
// wrong one of the two.
TEST_F(PanelLayout, FactorListsWriteTheRowOfTheirOwnTable) {
    struct Case {
        const char* list;
        int* field;
        bool offersSaturate;
    } cases[] = {
        {"back Src:", &scene.back.sourceFactor, true},
        {"back Dst:", &scene.back.destinationFactor, false},
        {"front Src:", &scene.front.sourceFactor, true},
        {"front Dst:", &scene.front.destinationFactor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        panel->click(c.list);
        EXPECT_EQ(panel->laidOut("item GL_SRC_ALPHA_SATURATE"), c.offersSaturate);
        EXPECT_EQ(panel->laidOut("item GL_SRC_COLOR"), !c.offersSaturate);
        panel->click("item GL_DST_ALPHA");
        // The field holds a row number and not the GL constant. GL_DST_ALPHA is row 6 in both
        // tables, so one number serves all four lists.
        EXPECT_EQ(*c.field, 6);
        EXPECT_EQ(panel->shownText(c.list), "GL_DST_ALPHA");
        EXPECT_FALSE(panel->laidOut("item GL_DST_ALPHA")) << "the list stayed open";
    }
    EXPECT_TRUE(HeadlessPanel::calls.empty());
}

TEST_F(PanelLayout, TypedColourComponentsAreClampedToZeroToOne) {
    const struct {
        const char* spinner;
        int component;
        const char* typed;
        float expected;
    } cases[] = {{"red:", 0, "1.5", 1.0f}, {"grn:", 1, "-0.2", 0.0f}, {"blu:", 2, "0.25", 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spinner);
        // A start value that none of the rows expects, so an edit that is ignored cannot pass.
        scene.backgroundColor[c.component] = 0.5f;
        panel->doubleClick(c.spinner);
        // Selects the old number so that the typed one replaces it. Then 1.5 is cut to 1, -0.2 is
        // raised to 0, and 0.25 passes through unchanged.
        panel->key(ImGuiKey_A, true);
        panel->type(c.typed);
        panel->key(ImGuiKey_Enter);
        EXPECT_FLOAT_EQ(scene.backgroundColor[c.component], c.expected);
    }
}

TEST_F(PanelLayout, TranslationPadMovesATenthOfAUnitAPixel) {
    // The distance is the whole drag, not one step: 10 pixels at 0.1 give 1.0, although the drag
    // is made in 5 steps.
    panel->drag("Translation", 10.0f, 0.0f, 5);
    EXPECT_NEAR(scene.translation[0], 1.0f, 1e-5);
    EXPECT_EQ(scene.translation[1], 0.0f);
    // Screen y grows downward while the scene's y grows upward, so -20 pixels must come out as
    // +2.0.
    panel->drag("Translation", 0.0f, -20.0f, 4);  // upward on the screen
    EXPECT_NEAR(scene.translation[1], 2.0f, 1e-5);
}

// Two drags in different directions are combined, so errors that build up when rotations are
// multiplied would show in the checks on the matrix.
TEST_F(PanelLayout, RotationBallTurnsByAProperRotationAndBuildingResetsIt) {
    panel->drag("Rotation", 25.0f, 10.0f, 10);
    panel->drag("Rotation", -5.0f, 30.0f, 10);
    const float* m = scene.rotation;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            // The matrix is stored by columns as OpenGL expects, so column a is m[4a] to m[4a +
            // 2]. The dot product of a column with itself must be 1 and with another column 0.
            double d = m[4 * a] * m[4 * b] + m[4 * a + 1] * m[4 * b + 1] + m[4 * a + 2] * m[4 * b + 2];
            EXPECT_NEAR(d, a == b ? 1.0 : 0.0, 1e-5) << "columns " << a << ", " << b;
        }
    }
    // Columns of unit length at right angles also fit a mirror image, whose determinant is -1; +1
    // leaves a pure rotation.
    double determinant = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                         m[8] * (m[1] * m[6] - m[5] * m[2]);
    EXPECT_NEAR(determinant, 1.0, 1e-5);
    // The untouched identity matrix would pass all the checks above, so this one shows that the
    // drags had an effect.
    EXPECT_LT(m[0], 0.99f) << "the drag did not turn the matrix";
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[3] + m[7] + m[11] + m[12] + m[13] + m[14], 0.0f);

    resetControlPanel();
    // The diagonal of a 4 by 4 matrix lies at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(scene.rotation[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

TEST_F(PanelLayout, CheckBoxesWriteOneOrZeroAndCallNothing) {
    const struct {
        const char* box;
        int* field;
    } cases[] = {{"##backVisible", &scene.back.visible}, {"##frontVisible", &scene.front.visible},
                 {"Render background", &scene.renderBackground}, {"Rotate front", &scene.front.spinning},
                 {"Rotate back", &scene.back.spinning}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        int before = *c.field;
        panel->click(c.box);
        // Taken relative to the value before, so the test holds whether a box starts on or off,
        // and it demands exactly 0 or 1.
        EXPECT_EQ(*c.field, 1 - before);
        panel->click(c.box);
        EXPECT_EQ(*c.field, before);
    }
    EXPECT_TRUE(HeadlessPanel::calls.empty());
}

TEST_F(PanelLayout, ButtonsCallBackWithTheirIds) {
    panel->click("...##back");
    panel->click("...##front");
    panel->click("...##folder");
    panel->click("Reload Textures");
    EXPECT_EQ(HeadlessPanel::calls, (std::vector<int>{BackBrowseButton, FrontBrowseButton, FolderBrowseButton,
                                                       ReloadButton}));
}

TEST_F(PanelLayout, PathFieldsCallBackOnceWhenCommittedWithAChange) {
    const struct {
        const char* field;
        char* bound;
        int id;
    } cases[] = {{"Back Texture:", scene.back.texturePath, BackPathField},
                 {"Front Texture:", scene.front.texturePath, FrontPathField},
                 {"Texture Path:", scene.textureFolder, FolderPathField}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string before = c.bound;
        // The record carries over from row to row, and the counts below are for this field alone.
        HeadlessPanel::calls.clear();
        panel->click(c.field);
        panel->key(ImGuiKey_Enter);
        EXPECT_TRUE(HeadlessPanel::calls.empty()) << "no change, no call";

        panel->click(c.field);
        panel->key(ImGuiKey_End);
        panel->type("2");
        // Typing goes into the edit's own text; the scene's buffer changes only at the commit, so
        // an action that reads the path before then sees the old one.
        EXPECT_EQ(std::string(c.bound), before) << "written before the commit";
        panel->key(ImGuiKey_Enter);
        EXPECT_EQ(std::string(c.bound), before + "2");
        EXPECT_EQ(HeadlessPanel::calls, std::vector<int>{c.id});

        panel->click(c.field);  // focus lost with a change commits too
        panel->key(ImGuiKey_End);
        // Removes the "2" added above, so this commit both counts as a change and restores the
        // original path for the Escape step.
        panel->key(ImGuiKey_Backspace);
        panel->click("Rotate back");
        EXPECT_EQ(std::string(c.bound), before);
        EXPECT_EQ(HeadlessPanel::calls, (std::vector<int>{c.id, c.id}));

        panel->click(c.field);  // Escape gives the text back
        panel->type("zzz");
        panel->key(ImGuiKey_Escape);
        EXPECT_EQ(std::string(c.bound), before);
        // Still two: one commit from Enter and one from the lost focus. Giving up with Escape adds
        // none.
        EXPECT_EQ(HeadlessPanel::calls.size(), 2u);
    }
}

TEST_F(PanelLayout, APathLongerThanTheFieldStaysWholeWhenFocusedAndLeft) {
    // 401 characters, far more than the field can show at once. A field that wrote back only its
    // visible part would shorten the stored path.
    std::string longPath = "/" + std::string(400, 'p');
    std::strcpy(scene.back.texturePath, longPath.c_str());
    panel->frame();
    // Only the start is compared, because the drawn text need not contain the whole path.
    EXPECT_EQ(panel->shownText("Back Texture:").substr(0, 5), "/pppp");

    panel->click("Back Texture:");
    EXPECT_EQ(panel->editedText(), longPath) << "the field edits the whole path";
    panel->click("Rotate back");  // focus taken and given back without a change
    EXPECT_EQ(std::string(scene.back.texturePath), longPath);
    EXPECT_TRUE(HeadlessPanel::calls.empty());
}

}  // namespace
