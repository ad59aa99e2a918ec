// Saving the frame through the render window's owner, with the save dialog
// scripted: the PNG written is the scene's part of the frame, exactly, with
// the inspector's readout (shown under the pointer) left out; a save that
// cannot be written gets the box and leaves nothing under the name.
#include "pixel_inspector.h"
#include "render_harness.h"
#include "scene_rect.h"
#include "scripted_dialogs.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class FrameSaving : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});
        resizeHarness(700, 600);
        showPixelInspector(true);
        scriptedDialogs = ScriptedDialogs();
        pointerTo(300, 200);
    }
    void TearDown() override { freeSceneTextures(); }

    // The scene's part of a frame, top row first, RGB.
    static std::vector<unsigned char> sceneOf(const Frame& frame) {
        SceneRect area = sceneRect(frame.width, frame.height);
        std::vector<unsigned char> rgb;
        for (int y = area.y + area.height - 1; y >= area.y; --y)
            for (int x = area.x; x < area.x + area.width; ++x)
                rgb.insert(rgb.end(), frame.at(x, y), frame.at(x, y) + 3);
        return rgb;
    }

    TempFolder folder;  // the textures'
    TempFolder saves;
};

TEST_F(FrameSaving, ThePngIsTheSceneAsShownWithoutTheReadout) {
    Frame shown = drawFrame();
    showPixelInspector(false);
    std::vector<unsigned char> withoutReadout = sceneOf(drawFrame());
    showPixelInspector(true);
    ASSERT_NE(sceneOf(shown), withoutReadout) << "the readout is not on show, so the test shows nothing";
    shown = drawFrame();  // the frame the user looks at when pressing s

    std::string path = saves.file("frame.png");
    scriptedDialogs.saveChoices.push_back({true, path});
    pressKey('s');
    EXPECT_EQ(scriptedDialogs.saveChooserCalls, 1);
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
    GError* error = nullptr;
    GdkPixbuf* saved = gdk_pixbuf_new_from_file(path.c_str(), &error);
    ASSERT_NE(saved, nullptr) << (error != nullptr ? error->message : "");
    EXPECT_EQ(gdk_pixbuf_get_width(saved), 700);
    EXPECT_EQ(gdk_pixbuf_get_height(saved), 600 - panelHeight());
    ASSERT_FALSE(gdk_pixbuf_get_has_alpha(saved));
    std::vector<unsigned char> rgb;
    const guchar* rows = gdk_pixbuf_read_pixels(saved);
    for (int y = 0; y < gdk_pixbuf_get_height(saved); ++y)
        rgb.insert(rgb.end(), rows + y * gdk_pixbuf_get_rowstride(saved),
                   rows + y * gdk_pixbuf_get_rowstride(saved) + 3 * gdk_pixbuf_get_width(saved));
    g_object_unref(saved);
    EXPECT_TRUE(rgb == withoutReadout) << "the saved picture is not the frame";

    // The frames go on with the readout.
    drawFrame();
    EXPECT_NE(sceneOf(drawFrame()), withoutReadout);
}

TEST_F(FrameSaving, SAwayFromTheSceneOrACancelWritesNothing) {
    drawFrame();
    pointerTo(300, 500);  // over the panel
    scriptedDialogs.saveChoices.push_back({true, saves.file("frame.png")});
    pressKey('s');
    EXPECT_EQ(scriptedDialogs.saveChooserCalls, 0);
    pointerTo(300, 200);
    scriptedDialogs.saveChoices.front().confirmed = false;
    pressKey('s');
    EXPECT_EQ(scriptedDialogs.saveChooserCalls, 1);
    EXPECT_TRUE(std::filesystem::is_empty(saves.path()));
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
}

TEST_F(FrameSaving, ASaveThatCannotBeWrittenGetsTheBoxAndLeavesNothing) {
    TempFolder& folder = saves;
    std::ofstream(folder.file("notes.txt")) << "kept";
    std::filesystem::create_directory(folder.file("taken"));
    struct Unwritable {
        const char* what;
        std::string path;
        const char* said;
    } cases[] = {
        {"a path under a regular file", folder.file("notes.txt/frame.png"),
         "cannot write in the folder: Not a directory"},
        {"a folder of that name", folder.file("taken"), "cannot take the name: Is a directory"},
        {"a folder that does not exist", folder.file("absent/frame.png"),
         "cannot write in the folder: No such file or directory"},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedDialogs.boxes.clear();
        drawFrame();
        scriptedDialogs.saveChoices.push_back({true, c.path});
        pressKey('s');
        ASSERT_EQ(scriptedDialogs.boxes.size(), 1u);
        EXPECT_EQ(scriptedDialogs.boxes[0],
                  "Frame not saved: The frame was not saved to " + c.path + ": " + c.said + ".");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "taken"})) << "something was left behind";
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("taken")));
    std::ifstream kept(folder.file("notes.txt"));
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept");
}

}  // namespace
