// Saving the frame through the render window's owner, with the save dialog
// scripted: the PNG written is the scene's part of the frame, exactly, with
// the inspector's readout (shown under the pointer) left out; a save that
// cannot be written gets the box and leaves nothing under the name. A float
// target's stored values, offered beside, come out as OpenEXR half floats,
// past 1 where the target holds more, each column from the target it shows.
#include "program_composition.h"
#include "exr_file.h"
#include "pixel_inspector.h"
#include "render_harness.h"
#include "render_target_view.h"
#include "scene_rect.h"
#include "scripted_dialogs.h"
#include "target_formats.h"
#include "target_framebuffer.h"


#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Every test starts from the same state: a pair of textures in the scene, a 700 by 600 window, the
// readout on, no dialog answers queued and the pointer over the scene. Tests change shared state
// such as scene and scriptedDialogs directly, so SetUp has to put it back each time.
class FrameSaving : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});
        resizeHarness(700, 600);
        showPixelInspector(true);
        // The scripted dialogs outlive a test, so a fresh value drops the queued answers, recorded
        // boxes and call counts of the one before.
        scriptedDialogs = ScriptedDialogs();
        pointerTo(300, 200);
    }
    void TearDown() override { freeSceneTextures(); }

    // The scene's part of a frame, top row first, RGB.
    static std::vector<unsigned char> sceneOf(const Frame& frame) {
        SceneRect area = sceneRect(frame.width, frame.height);
        std::vector<unsigned char> rgb;
        // Frame rows run bottom up, so the walk goes down from the area's top row. An area with y
        // 236 and height 364 gives rows 599 to 236. The fourth byte of each pixel is dropped to
        // match a PNG without alpha.
        for (int y = area.y + area.height - 1; y >= area.y; --y)
            for (int x = area.x; x < area.x + area.width; ++x)
                rgb.insert(rgb.end(), frame.at(x, y), frame.at(x, y) + 3);
        return rgb;
    }

    TempFolder folder;  // the textures'
    // Kept apart from the textures so that a test can ask whether this folder is empty.
    TempFolder saves;
};

TEST_F(FrameSaving, ThePngIsTheSceneAsShownWithoutTheReadout) {
    Frame shown = drawFrame();
    showPixelInspector(false);
    std::vector<unsigned char> withoutReadout = sceneOf(drawFrame());
    showPixelInspector(true);
    // Without a visible readout the comparison further down would pass even if the save had kept
    // it in the picture.
    ASSERT_NE(sceneOf(shown), withoutReadout) << "the readout is not on show, so the test shows nothing";
    // The last frame drawn had no readout, and a save that merely copied it would pass. Drawing
    // again puts the readout back before the key is pressed.
    shown = drawFrame();  // the frame the user looks at when pressing s

    std::string path = saves.file("frame.png");
    // The answer has to be queued before the key, because the dialog is asked for and answered
    // while pressKey runs.
    scriptedDialogs.saveChoices.push_back({true, path});
    pressKey('s');
    EXPECT_EQ(scriptedDialogs.saveChooserCalls, 1);
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
    GError* error = nullptr;
    GdkPixbuf* saved = gdk_pixbuf_new_from_file(path.c_str(), &error);
    ASSERT_NE(saved, nullptr) << (error != nullptr ? error->message : "");
    EXPECT_EQ(gdk_pixbuf_get_width(saved), 700);
    EXPECT_EQ(gdk_pixbuf_get_height(saved), 600 - panelHeight());
    // The copy below takes three bytes per pixel, which holds only without an alpha channel.
    ASSERT_FALSE(gdk_pixbuf_get_has_alpha(saved));
    std::vector<unsigned char> rgb;
    const guchar* rows = gdk_pixbuf_read_pixels(saved);
    // Rows may be padded up to the rowstride, so each one contributes just its 3 * 700 = 2100
    // bytes of pixels.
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
    // The first s opened no dialog, so its answer is still at the front of the queue. Turned into
    // a cancel, it serves the second s.
    scriptedDialogs.saveChoices.front().confirmed = false;
    pressKey('s');
    EXPECT_EQ(scriptedDialogs.saveChooserCalls, 1);
    EXPECT_TRUE(std::filesystem::is_empty(saves.path()));
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
}

TEST_F(FrameSaving, ASaveThatCannotBeWrittenGetsTheBoxAndLeavesNothing) {
    // This hides the fixture's folder of the same name: below, folder means the one for saves, not
    // the textures'.
    TempFolder& folder = saves;
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // save is tried. The file and the folder are both obstacles for the saves and the things that
    // must survive them.
    std::ofstream(folder.file("notes.txt")) << "kept";
    std::filesystem::create_directory(folder.file("taken"));
    struct Unwritable {
        const char* what;
        std::string path;
        const char* said;
    } cases[] = {
        {"a path under a regular file", folder.file("notes.txt/frame.png"),
         "cannot write in the folder: Not a directory"},
        {"a folder of that name", folder.file("taken"), "it is a folder"},
        {"a folder that does not exist", folder.file("absent/frame.png"),
         "cannot write in the folder: No such file or directory"},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each round so that the count of one below belongs to this case alone.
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
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "taken"})) << "something was left behind";
    }
    // The listing above does not go into subfolders, so a file left inside this one needs its own
    // check.
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("taken")));
    std::ifstream kept(folder.file("notes.txt"));
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept");
}

// Judges by the file's contents and not its name, which is how a PNG called frame.exr is
// recognised.
bool holdsPng(const std::string& path) {
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr);
    return format != nullptr && std::string(gdk_pixbuf_format_get_name(format)) == "png";
}

class StoredValuesSaving : public FrameSaving {
protected:
    void SetUp() override {
        FrameSaving::SetUp();
        showPixelInspector(false);
        // Added light past 1 over the whole pair, moved up so that no row is another's mirror.
        resetScene(folder, {200, 210, 220, 255}, {180, 190, 100, 255});
        // With both factors at one the textures add up: green is 210/255 + 190/255, about 1.57,
        // and even blue reaches 320/255, about 1.25. A target limited to 1 could not store these.
        scene.front.sourceFactor = sourceFactorRow(GL_ONE);
        scene.front.destinationFactor = destinationFactorRow(GL_ONE);
        scene.translation[1] = 0.6f;
    }
    void TearDown() override {
        // The comparison and the render target are undone here so that later tests draw to the
        // window again, which is row 0.
        compareTargets(scene, false);
        scene.renderTarget = 0;
        FrameSaving::TearDown();
    }

    // s pressed and the dialog answered; the filters it offered.
    std::vector<std::string> save(const std::string& path, int filter) {
        drawFrame();
        scriptedDialogs.saveChoices.push_back({true, path, filter});
        pressKey('s');
        // The message after the check is evaluated only on failure, when there is a first box to
        // read.
        EXPECT_TRUE(scriptedDialogs.boxes.empty()) << scriptedDialogs.boxes[0];
        return scriptedDialogs.saveFilters;
    }

    // Every pixel of the file against what the target shown there stores, as
    // half floats: the stored values, the right way up.
    void expectStoredValues(const ExrFile& exr, int target, int fromColumn, int toColumn) {
        SceneRect area = sceneRect(700, 600);
        // The loop indexes file and target by the area's size, so a mismatch must stop here. A
        // failed assertion leaves only this helper, not the calling test.
        ASSERT_EQ(exr.width, area.width);
        ASSERT_EQ(exr.height, area.height);
        std::vector<float> stored(std::size_t(area.width) * area.height * 4);
        // This reads what the target holds now, so the scene and its settings must still be those
        // of the save.
        readTargetArea(programContext().targets.sides[target], area.x, area.y, area.width, area.height, stored.data());
        int differing = 0;
        for (int y = 0; y < area.height; ++y)
            for (int x = fromColumn; x < toColumn; ++x) {
                // The file starts with the top row and the target with the bottom one: at height
                // 364, file row 0 is stored row 363.
                const float* s = stored.data() + (std::size_t(area.height - 1 - y) * area.width + x) * 4;
                const Imf::Rgba& p = exr.at(x, y);
                // Stored floats are rounded to half before comparing, since a 32-bit value need
                // not fit a half exactly. Alpha counts only where the file has it.
                differing += p.r != half(s[0]) || p.g != half(s[1]) || p.b != half(s[2]) || (exr.alpha && p.a != half(s[3]));
            }
        EXPECT_EQ(differing, 0) << "pixels of the file that the target does not store";
    }
};

TEST_F(StoredValuesSaving, AFloatTargetsValuesGoToOpenExrAsTheTargetStoresThem) {
    const struct {
        const char* format;
        bool alpha;
    } formats[] = {{"GL_RGBA16F", true}, {"GL_RGBA32F", true}, {"GL_R11F_G11F_B10F", false}};
    // The name's extension decides where it names a kind, else the filter.
    const struct {
        const char* name;
        int filter;
        bool exr;
    } names[] = {{"glow.exr", 1, true}, {"glow", 1, true}, {"GLOW.EXR", 0, true}, {"glow.png", 1, false}};
    for (const auto& f : formats) {
        for (int row = 0; row < targetFormatCount; ++row)
            if (std::string(TargetFormats[row].label) == f.format) scene.renderTarget = row;
        for (const auto& n : names) {
            SCOPED_TRACE(std::string(f.format) + ", " + n.name + " with filter " + std::to_string(n.filter));
            std::string path = saves.file(n.name);
            std::vector<std::string> offered = save(path, n.filter);
            // The order matters as well as the names, because the filter numbers in the table
            // above index this list.
            ASSERT_EQ(offered, (std::vector<std::string>{"PNG images (*.png)",
                                                         "OpenEXR half floats, the stored values (*.exr)"}));
            if (!n.exr) {
                EXPECT_TRUE(holdsPng(path));
                std::filesystem::remove(path);
                continue;
            }
            // Reading back the very path that was given also shows that "glow" gets no extension
            // added.
            ExrFile exr = readExr(path);
            // The same names come round for each format, so a file left here could pass for the
            // next save's.
            std::filesystem::remove(path);
            EXPECT_EQ(exr.alpha, f.alpha);
            expectStoredValues(exr, 0, 0, exr.width);
            int x = 0, y = 0;
            pairCentre(700, 600, &x, &y);
            SceneRect area = sceneRect(700, 600);
            // The comparison above would also agree if target and file were both cut off at 1, so
            // the pair's centre is checked by value. Its y counts from the bottom of the window
            // and is turned into a file row counted from the top.
            EXPECT_GT(exr.at(x - area.x, area.y + area.height - 1 - y).g, 1.2f) << "the added light was clamped";
        }
    }
}

TEST_F(StoredValuesSaving, ComparedTargetsGiveEachColumnFromTheTargetShownThere) {
    compareTargets(scene, true);
    scene.compareTarget = 3;
    // The row numbers say nothing by themselves, so these checks pin the formats the test depends
    // on: one side without values past 1, the other with them.
    ASSERT_STREQ(targetFormatOf(scene, 0).label, "GL_RGBA8");
    ASSERT_STREQ(targetFormatOf(scene, 1).label, "GL_RGBA16F");
    scene.compareSplit = 0.5f;
    std::string path = saves.file("pair.exr");
    ASSERT_EQ(save(path, 1).size(), 2u);
    ExrFile exr = readExr(path);
    // At a split of 0.5 and a width of 700, columns 0 to 349 come from the first target and 350 to
    // 699 from the second.
    int middle = exr.width / 2;
    expectStoredValues(exr, 0, 0, middle);
    expectStoredValues(exr, 1, middle, exr.width);
}

// Nothing a PNG cannot hold: one filter, and a PNG whatever the name.
TEST_F(StoredValuesSaving, WithoutAFloatTargetShownTheDialogOffersThePngAlone) {
    const struct {
        const char* what;
        // Both are rows of the format table. A compareWith of 0 means that no comparison is
        // switched on.
        int target, compareWith;
    } cases[] = {
        {"the window", 0, 0},
        {"GL_RGBA16", 9, 0},
        {"GL_RGBA8 beside GL_SRGB8_ALPHA8", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene.renderTarget = c.target;
        if (c.compareWith != 0) {
            compareTargets(scene, true);
            scene.compareTarget = c.compareWith;
        }
        std::string path = saves.file("frame.exr");
        // The name and the filter both ask for OpenEXR here, and filter 1 lies past the single
        // entry offered, yet a PNG must come out.
        EXPECT_EQ(save(path, 1), std::vector<std::string>{"PNG images (*.png)"});
        EXPECT_TRUE(holdsPng(path));
        std::filesystem::remove(path);
        // TearDown does not run between the cases, so the comparison is ended here before the next
        // one.
        compareTargets(scene, false);
    }
}

}  // namespace
