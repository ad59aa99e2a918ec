// The render window's keys come from one table: a key outside it is taken by
// no view of the program, each key of it is taken where it acts, and --help
// and the manual's page on the window list the table as it is.
#include "blend_drawer.h"
#include "command_line.h"
#include "key_help.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "program_composition.h"
#include "render_harness.h"
#include "window_keys.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every key GLUT can give: the characters, and the special keys' codes.
std::vector<WindowKey> everyKey() {
    std::vector<WindowKey> keys;
    for (int c = 1; c < 256; ++c) keys.push_back({c, false});
    for (int c = 1; c < 0x80; ++c) keys.push_back({c, true});
    return keys;
}

std::string nameOf(const WindowKey& key) {
    return (key.special ? "special " : "key ") + std::to_string(key.code);
}

// The views as the owner offers a key to them: press and release.
bool taken(const WindowKey& key) {
    int count = 0;
    const RenderView* views = programViews(&count);
    bool any = false;
    for (bool down : {true, false}) {
        WindowKey event = key;
        event.down = down;
        for (int v = 0; v < count; ++v)
            if (views[v].key != nullptr && views[v].key(programContext(), event)) {
                if (down) any = true;
                break;
            }
    }
    return any;
}

class WindowKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        pointerTo(350, 100);  // over the scene, clear of the drawer's corner
        normal();
    }
    void TearDown() override { normal(); }
    // The normal view, with the inspector shown as at start.
    static void normal() {
        showKeyHelp(false);
        showPairGrid(scene, noGrid);
        showBlendDrawer(false);
        showPixelInspector(true);
    }
};

// One frame for each state the views are in: what the drawer takes depends on
// what its last frame showed, and keys need no frame of their own.
TEST_F(WindowKeys, NoViewTakesAKeyOutsideTheTable) {
    for (bool drawerOpen : {false, true}) {
        showBlendDrawer(drawerOpen);
        drawFrame();
        for (const WindowKey& key : everyKey()) {
            if (keyAction(key) != KeyAction::None) continue;
            EXPECT_FALSE(taken(key)) << nameOf(key) << (drawerOpen ? " with the drawer open" : "");
        }
        normal();
    }
}

TEST_F(WindowKeys, EveryKeyOfTheTableActsWhereItActs) {
    for (int r = 0; r < windowKeyRowCount; ++r) {
        const KeyRow& row = WindowKeyRows[r];
        // Escape leaves what is open; the drawer's keys need the drawer.
        if (row.action == KeyAction::Leave) showPairGrid(scene, 1);
        if (row.action == KeyAction::DrawerControls) showBlendDrawer(true);
        drawFrame();
        for (const KeyCode& code : row.codes) {
            if (code.code == 0) break;
            WindowKey key{code.code, code.special, true, code.modifiers < 0 ? 0 : code.modifiers};
            EXPECT_TRUE(taken(key)) << row.keys << ": " << nameOf(key);
            if (row.action == KeyAction::Leave) showPairGrid(scene, 1);  // left by the key just taken
        }
        normal();
    }
}

TEST_F(WindowKeys, HelpAndTheManualListTheTable) {
    const std::string keys = windowKeysText();
    for (int r = 0; r < windowKeyRowCount; ++r) {
        const KeyRow& row = WindowKeyRows[r];
        EXPECT_NE(keys.find(row.keys), std::string::npos) << row.keys;
        EXPECT_NE(keys.find(row.does), std::string::npos) << row.does;
    }
    EXPECT_NE(helpText().find(keys), std::string::npos);
    std::ifstream manual(PALVANE_SOURCE_DIR "/docs/window.md");
    std::stringstream text;
    text << manual.rdbuf();
    EXPECT_NE(text.str().find(keys), std::string::npos) << "the manual's list of keys is not the table's:\n" << keys;
}

}  // namespace
