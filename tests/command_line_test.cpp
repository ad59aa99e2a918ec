// The command line through the real start-up steps, in a folder of the
// test's: what the panel's path fields then show and which boxes came.
#include "command_line.h"
#include "gl_window.h"
#include "headless_panel.h"
#include "scene_state.h"
#include "scripted_dialogs.h"
#include "startup.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

namespace {

// A table pairs argument lists with the outcome each must give. readCommandLine turns a row's list
// into an action and files; a Start row then goes on through the default paths, its own files and
// the texture loading, and a headless panel is clicked to read the path fields back. The rows
// share the global scene and the recorded boxes, so the steps run in a fixed order for each row. A
// separate test hands over a path that is too long and checks that the scene keeps the old one.
struct StartCase {
    const char* what;
    std::vector<std::string> arguments;
    CommandLine::Action action;
    std::string back, front;  // the fields, with "F/" for the folder; "" when there is no start
    int boxes;
    std::vector<std::string> above = {};  // the paths of layers 3 and up
};

// The defaults back.tga and front.tga exist in the folder, so a box in a row comes from the file
// that row names. The folder "sub" is never made, yet "./sub/../front.tga" must still come out as
// F/front.tga. Eight files is the most that starts; nine is Wrong.
TEST(CommandLine, EachArgumentListGivesItsActionFieldsAndBoxes) {
    openTestWindow();
    TempFolder folder;
    folder.write("back.tga", solidTga(10, 20, 30, -1));
    folder.write("front.tga", solidTga(40, 50, 60, 255));
    folder.write("sprite.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});  // refused by the decoder: one box
    folder.write("a.tga", solidTga(1, 2, 3, -1));
    char start[4096];
    ASSERT_NE(getcwd(start, sizeof start), nullptr);
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    const StartCase cases[] = {
        {"none", {}, CommandLine::Start, "F/back.tga", "F/front.tga", 0},
        {"one file, the front's", {"a.tga"}, CommandLine::Start, "F/back.tga", "F/a.tga", 0},
        {"two files, back then front",
         {"a.tga", "./sub/../front.tga"},
         CommandLine::Start,
         "F/a.tga",
         "F/front.tga",
         0},
        {"an absolute path", {folder.file("a.tga")}, CommandLine::Start, "F/back.tga", "F/a.tga", 0},
        {"a missing file", {"absent.png"}, CommandLine::Start, "F/back.tga", "F/absent.png", 1},
        {"a file the decoder refuses", {"sprite.png"}, CommandLine::Start, "F/back.tga", "F/sprite.png", 1},
        {"a file named like an option, after --", {"--", "--help"}, CommandLine::Start, "F/back.tga", "F/--help", 1},
        {"--help", {"--help", "a.tga"}, CommandLine::Help, "", "", 0},
        {"--version", {"a.tga", "--version"}, CommandLine::Version, "", "", 0},
        {"--bogus", {"--bogus"}, CommandLine::Wrong, "", "", 0},
        {"three files, bottom to top",
         {"a.tga", "front.tga", "back.tga"},
         CommandLine::Start,
         "F/a.tga",
         "F/front.tga",
         0,
         {"F/back.tga"}},
        {"eight files", {"a.tga", "a.tga", "a.tga", "a.tga", "a.tga", "a.tga", "a.tga", "back.tga"},
         CommandLine::Start, "F/a.tga", "F/a.tga", 0,
         {"F/a.tga", "F/a.tga", "F/a.tga", "F/a.tga", "F/a.tga", "F/back.tga"}},
        {"nine files", std::vector<std::string>(9, "a.tga"), CommandLine::Wrong, "", "", 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // argv[0] is the program's name, as the system passes it, so the count is one more than
        // the row's arguments.
        std::vector<const char*> argv = {"palvane"};
        for (const std::string& a : c.arguments) argv.push_back(a.c_str());
        CommandLine line = readCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action);
        if (line.action != CommandLine::Start) {
            // A problem text belongs to Wrong alone: Help and Version must leave it empty.
            EXPECT_EQ(line.problem.empty(), c.action != CommandLine::Wrong);
            continue;
        }
        // Boxes from the row before would be counted again. The default paths go in ahead of the
        // row's files, so a single file replaces the front and leaves the back at its default.
        scriptedDialogs.boxes.clear();
        composeDefaultPaths();
        std::string problem;
        ASSERT_TRUE(useCommandLineFiles(scene, line.files, &problem)) << problem;
        loadDefaultTextures();
        HeadlessPanel panel;
        panel.frame(2);
        // The whole path, as the field holds it once clicked into: shown, it is cut at the field's edge.
        auto fieldText = [&](const char* field) {
            panel.click(field);
            panel.frame();
            return panel.editedText();
        };
        // Drops the "F" and keeps the slash: "F/a.tga" becomes the folder's path and "/a.tga".
        auto expand = [&](const std::string& field) { return folder.path() + field.substr(1); };
        EXPECT_EQ(fieldText("Back Texture:"), expand(c.back));
        EXPECT_EQ(fieldText("Front Texture:"), expand(c.front));
        EXPECT_EQ(int(scriptedDialogs.boxes.size()), c.boxes);
        // Layers over the two: straight alpha, each 0.1 nearer than the one below.
        ASSERT_EQ(scene.layerCount, minLayerCount + int(c.above.size()));
        // The first extra layer has i = 0 and depth 0.2; the sixth, in the row of eight files, has
        // i = 5 and 0.7. The layer's factors are row numbers in the factor tables, so they are
        // looked up before the comparison with GL's names.
        for (std::size_t i = 0; i < c.above.size(); ++i) {
            const TextureLayer& layer = sceneLayer(scene, minLayerCount + int(i));
            EXPECT_EQ(layer.texturePath, expand(c.above[i]));
            EXPECT_EQ(SourceBlendFactors[layer.sourceFactor].factor, GLenum(GL_SRC_ALPHA));
            EXPECT_EQ(DestinationBlendFactors[layer.destinationFactor].factor, GLenum(GL_ONE_MINUS_SRC_ALPHA));
            EXPECT_FLOAT_EQ(layer.depth, 0.1f * float(i + 2));
        }
    }
    // The working folder belongs to the whole process, so later tests would otherwise start in
    // this one.
    ASSERT_EQ(chdir(start), 0);
}

TEST(CommandLine, APathTooLongForTheFieldIsRefusedAndChangesNothing) {
    std::strcpy(scene.front.texturePath, "/kept/front.tga");
    std::string problem;
    // The path has 605 characters: the slash, 600 letters and ".png".
    EXPECT_FALSE(useCommandLineFiles(scene, {"/" + std::string(600, 'p') + ".png"}, &problem));
    EXPECT_NE(problem.find("at most 511"), std::string::npos) << problem;
    EXPECT_STREQ(scene.front.texturePath, "/kept/front.tga");
}

}  // namespace
