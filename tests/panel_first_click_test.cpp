// A click right after an edit: the control acts on that first click, the
// field's commit runs once and before the control's action, as a user of the
// panel expects. Headless layout, real actions, scripted dialogs, real GL.
#include "control_panel.h"
#include "dialogs.h"
#include "headless_panel.h"
#include "scene_state.h"
#include "scripted_dialogs.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The panel is headless but the actions behind it are real, so an effect is read from the scene or
// from the dialog counters. The three paths share a "/nowhere" prefix that is easy to recognise
// when a field shows its text.
class FirstClick : public ::testing::Test {
protected:
    // Copied when the suite starts and not in a static initialiser, because the order in which
    // globals of different source files are initialised is not fixed.
    static void SetUpTestSuite() { defaults = new SceneState(scene); }
    void SetUp() override {
        scene = *defaults;
        scriptedDialogs = ScriptedDialogs();
        std::strcpy(scene.textureFolder, "/nowhere");
        std::strcpy(scene.back.texturePath, "/nowhere/back.tga");
        std::strcpy(scene.front.texturePath, "/nowhere/front.tga");
        panel = new HeadlessPanel;
        // Must follow the assignment from defaults, which would overwrite the names. The reload
        // case below recognises its effect by a changed name.
        glGenTextures(1, &scene.back.textureName);
        glGenTextures(1, &scene.front.textureName);
    }
    void TearDown() override { delete panel; }

    static SceneState* defaults;
    HeadlessPanel* panel = nullptr;
};

SceneState* FirstClick::defaults = nullptr;

TEST_F(FirstClick, EveryControlActsOnTheFirstClickAfterAnEdit) {
    // The reload case captures this by reference, since SetUp generates new names on every pass
    // and the value is only known then.
    GLuint backName = 0;
    const struct Case {
        const char* edited;
        int fieldId;
        const char* control;
        enum { Click, Drag } how;
        std::function<bool()> acted;
    } cases[] = {
        // Laid out before the edited field.
        {"Texture Path:", FolderPathField, "...##back", Case::Click,
         [] { return scriptedDialogs.fileChooserCalls == 1; }},
        {"Texture Path:", FolderPathField, "Render background", Case::Click,
         [] { return scene.renderBackground == 0; }},
        {"Texture Path:", FolderPathField, "##backVisible", Case::Click, [] { return scene.back.visible == 0; }},
        {"Front Texture:", FrontPathField, "red:", Case::Drag, [] { return scene.backgroundColor[0] > 0.05f; }},
        // Laid out after it.
        {"Back Texture:", BackPathField, "...##folder", Case::Click,
         [] { return scriptedDialogs.folderChooserCalls == 1; }},
        {"Back Texture:", BackPathField, "Reload Textures", Case::Click,
         [&backName] { return scene.back.textureName != backName; }},
        {"Back Texture:", BackPathField, "back Src:", Case::Click, [this] { return panel->laidOut("item GL_ZERO"); }},
        {"Back Texture:", BackPathField, "Rotation", Case::Drag, [] { return scene.rotation[0] < 0.999f; }},
        {"Back Texture:", BackPathField, "Translation", Case::Drag, [] { return scene.translation[0] > 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edited) + " then " + c.control);
        // Gives each row a fresh scene, panel and dialog script. TearDown has to come first, or
        // the previous panel would leak; the framework's own TearDown deletes the last one.
        TearDown();
        SetUp();
        backName = scene.back.textureName;
        panel->click(c.edited);
        panel->key(ImGuiKey_End);
        panel->type("x");
        // Starts as true so that a commit that never happens fails the final check as well: only
        // the hook can set it to false.
        bool actedBeforeCommit = true;
        // Samples the control's effect at the moment the field's id is called back. An effect
        // already visible then means that the control overtook the commit.
        HeadlessPanel::beforeCall = [&](int id) {
            if (id == c.fieldId) actedBeforeCommit = c.acted();
        };
        if (c.how == Case::Click)
            panel->click(c.control);
        else
            panel->drag(c.control, 20.0f, 8.0f, 4);
        // For the drags, 20 pixels across are well past the threshold: at a tenth of a unit a
        // pixel, Translation reaches about 2.0 where the case asks for more than 1.0.
        EXPECT_TRUE(c.acted()) << "the first click was lost";
        // Counts the field's id alone, because a button adds its own id to the calls after it.
        EXPECT_EQ(std::count(HeadlessPanel::calls.begin(), HeadlessPanel::calls.end(), c.fieldId), 1);
        ASSERT_FALSE(HeadlessPanel::calls.empty());
        EXPECT_EQ(HeadlessPanel::calls.front(), c.fieldId);
        EXPECT_FALSE(actedBeforeCommit) << "the control acted before the field committed";
    }
}

TEST_F(FirstClick, AnActionShowsItsNewPathInAFieldBeingEdited) {
    panel->click("Back Texture:");
    panel->type("stale");
    scriptedDialogs.fileChoices.push_back({true, "/elsewhere/chosen.tga"});
    onPanelControl(BackBrowseButton);  // as the program runs it, after a frame
    panel->frame();
    EXPECT_EQ(panel->editedText(), "/elsewhere/chosen.tga") << "ImGui still edits the old text";
    // Escape normally returns the text from the start of the edit, so the sync has to replace that
    // remembered text too, not just the visible one.
    panel->key(ImGuiKey_Escape);  // giving up the edit keeps what the action stored
    EXPECT_EQ(std::string(scene.back.texturePath), "/elsewhere/chosen.tga");
    EXPECT_EQ(panel->shownText("Back Texture:").substr(0, 10), "/elsewhere");

    panel->click("Front Texture:");
    panel->key(ImGuiKey_End);
    panel->type("kept");
    for (int id : {int(BackPathField), int(FrontPathField), int(FolderPathField), 7, -1}) {
        SCOPED_TRACE(id);
        onPanelControl(id);
        panel->frame();
        // The scene still holds "/nowhere/front.tga", which already differs from the edited text.
        // The sync must therefore react to a path that changed in the scene, not to a mere
        // difference, or it would wipe what the user is typing.
        EXPECT_EQ(panel->editedText(), "/nowhere/front.tgakept") << "an id that changes nothing keeps the edit";
    }
    std::strcpy(scene.front.texturePath, "/moved/front.tga");
    onPanelControl(-1);  // every id ends in the sync
    panel->frame();
    EXPECT_EQ(panel->editedText(), "/moved/front.tga");
    // onPanelControl was called directly here, so an empty list shows that no edit in this test
    // was committed by the panel itself.
    EXPECT_TRUE(HeadlessPanel::calls.empty());
}

}  // namespace
