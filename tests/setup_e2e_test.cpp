// Setups in the real binary with the real GTK dialog: the front layer's pair
// changed in the panel, ctrl+s to palvane.palvane in the current folder,
// quit, and `palvane palvane.palvane` shows the same pixel at the layers'
// centre; ctrl+shift+c, a change, ctrl+v: the copied scene again; three
// changes and three ctrl+z give the starting pixel, ctrl+shift+z redoes one,
// and ctrl+z over the panel undoes it again.
#include "desktop_driver.h"
#include "panel_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int layerX = 250, layerY = 310;

std::vector<int> pixelOf(const std::string& window) {
    Screenshot shot = screenshotOf(window);
    if (shot.width != 700) return {-1, -1, -1};
    const unsigned char* p = shot.at(layerX, layerY);
    return {p[0], p[1], p[2]};
}

// The program up on the folder, its panel drawn, the pointer over the scene.
std::string startedOn(RunningProgram& program, const TempFolder& folder, std::vector<std::string> arguments = {}) {
    program = startProgram(PALVANE_BINARY, folder.path(), arguments);
    std::string window = waitForWindow(renderWindowName);
    if (window.empty() || !waitFor([&] { return childGeometry(window).width == 700; })) return "";
    Geometry at = windowGeometry(window);
    movePointer(at.x + 500, at.y + 60);
    return window;
}

void pick(const std::string& window, const std::string& list, const std::string& item) {
    PanelDriver panel(window);
    ASSERT_TRUE(panel.openList(list, item)) << list << " did not open";
    panel.click(item);
    Geometry at = windowGeometry(window);
    movePointer(at.x + 500, at.y + 60);
}

bool showsPixel(const std::string& window, const std::vector<int>& want) {
    return waitFor([&] {
        std::vector<int> p = pixelOf(window);
        return std::abs(p[0] - want[0]) <= 1 && std::abs(p[1] - want[1]) <= 1 && std::abs(p[2] - want[2]) <= 1;
    });
}

// Waits for the layers' pixel to hold still and differ from `from`.
std::vector<int> changedFrom(const std::string& window, const std::vector<int>& from) {
    std::vector<int> seen;
    waitFor([&] {
        seen = pixelOf(window);
        return seen[0] >= 0 && seen != from;
    });
    return seen;
}

TEST(SetupEndToEnd, ASavedSetupOpensAgainAndTheClipboardAndUndoCarryTheScene) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    RunningProgram program;
    std::string window = startedOn(program, folder);
    ASSERT_FALSE(window.empty());
    std::vector<int> start;
    ASSERT_TRUE(waitFor([&] { return (start = pixelOf(window))[0] >= 0 && std::abs(start[1] - 120) <= 3; }));

    // The front layer added: its pair changed in the panel, then saved.
    pick(window, "front Dst:", "item GL_ONE");
    std::vector<int> added = changedFrom(window, start);
    ASSERT_NE(added, start) << "the pick changed nothing";
    pressKeys(window, "ctrl+s");
    std::string dialog = waitForWindow("^Save Setup$", 20);
    ASSERT_FALSE(dialog.empty()) << "no Save Setup dialog";
    pressKeys(dialog, "Return");
    std::string saved = folder.file("palvane.palvane");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(saved) && visibleWindows("^Save Setup$").empty(); }, 20));
    stopProgram(program);

    window = startedOn(program, folder, {"palvane.palvane"});
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(showsPixel(window, added)) << "the opened setup is not the saved scene";

    // Copied, changed, pasted back.
    pressKeys(window, "ctrl+shift+c");
    EXPECT_TRUE(waitFor([&] {
        return commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null").find("palvane-setup") !=
               std::string::npos;
    })) << "ctrl+shift+c copied no setup";
    pick(window, "front Dst:", "item GL_ZERO");
    ASSERT_NE(changedFrom(window, added), added);
    pressKeys(window, "ctrl+v");
    EXPECT_TRUE(showsPixel(window, added)) << "ctrl+v did not bring the copied scene back";

    // Three changes, three undos, one redo.
    std::vector<int> before = pixelOf(window);
    pick(window, "front Src:", "item GL_ONE");
    std::vector<int> first = changedFrom(window, before);
    pick(window, "front Dst:", "item GL_ZERO");
    std::vector<int> second = changedFrom(window, first);
    pick(window, "front Src:", "item GL_DST_COLOR");
    ASSERT_NE(changedFrom(window, second), second);
    for (int i = 0; i < 3; ++i) pressKeys(window, "ctrl+z");
    EXPECT_TRUE(showsPixel(window, before)) << "three ctrl+z did not give the frame before the changes";
    pressKeys(window, "ctrl+shift+z");
    EXPECT_TRUE(showsPixel(window, first)) << "ctrl+shift+z did not redo the first change";
    // Over the panel too, away from its text fields: the keys reach the panel there.
    Geometry at = windowGeometry(window);
    movePointer(at.x + 690, at.y + 595);
    pressKeys(window, "ctrl+z");
    EXPECT_TRUE(showsPixel(window, before)) << "ctrl+z over the panel did not undo";
    stopProgram(program);
}

}  // namespace
