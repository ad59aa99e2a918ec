// Saving the frame in the real binary with the real GTK save dialog: s over
// the scene, the dialog taken as it opens (palvane.png in the current
// folder), and the PNG is the scene's part of the window pixel for pixel, as
// the screen shows it once the inspector's readout is hidden.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int sceneHeight = 600 - 236;

TEST(FrameSavingEndToEnd, TheDefaultNameInTheCurrentFolderGetsTheSceneAsShownWithoutTheReadout) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    RunningProgram program = startProgram(PALVANE_BINARY, folder.path());
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitFor([&] { return childGeometry(window).width == 700; }));
    Geometry at = windowGeometry(window);
    Screenshot before = screenshotOf(window);
    movePointer(at.x + 300, at.y + 150);
    ASSERT_TRUE(waitFor([&] { return regionDiffers(screenshotOf(window), before, 318, 168, 400, 200); }))
        << "the readout never showed";

    pressKeys(window, "s");
    std::string dialog = waitForWindow("^Save Frame$", 20);
    ASSERT_FALSE(dialog.empty());
    std::string saved = folder.file("palvane.png");
    pressKeys(dialog, "Return");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(saved) && visibleWindows("^Save Frame$").empty(); }, 20));

    GError* error = nullptr;
    GdkPixbuf* png = gdk_pixbuf_new_from_file(saved.c_str(), &error);
    ASSERT_NE(png, nullptr) << (error != nullptr ? error->message : "");
    ASSERT_EQ(gdk_pixbuf_get_width(png), 700);
    ASSERT_EQ(gdk_pixbuf_get_height(png), sceneHeight);
    const guchar* rows = gdk_pixbuf_read_pixels(png);
    int stride = gdk_pixbuf_get_rowstride(png), channels = gdk_pixbuf_get_n_channels(png);
    auto differing = [&](const Screenshot& shown) {
        if (shown.width != 700) return -1;
        int count = 0;
        for (int y = 0; y < sceneHeight; ++y)
            for (int x = 0; x < 700; ++x)
                count += !std::equal(shown.at(x, y), shown.at(x, y) + 3, rows + y * stride + x * channels);
        return count;
    };

    // The same frame with the readout hidden: nothing in the scene moves. What
    // the screen shows right after the dialog may still be its leftovers, so
    // the screen is watched until it has drawn again.
    pressKeys(window, "i");
    int left = -1;
    EXPECT_TRUE(waitFor([&] { return (left = differing(screenshotOf(window))) == 0; }))
        << left << " pixels of the saved frame that the screen does not show";
    g_object_unref(png);
    stopProgram(program);
    EXPECT_NE(fileText(program.outputPath).find("debug: frame saved: " + saved), std::string::npos)
        << fileText(program.outputPath);
}

}  // namespace
