// The texture folder and default paths that start-up composes from the current
// directory, and the load that warns on failure.
#include "gl_window.h"
#include "scene_state.h"
#include "scripted_dialogs.h"
#include "startup.h"
#include "temp_folder.h"
#include "texture_loading.h"
#include "tga_bytes.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

// Composing the default paths depends on the current directory, which belongs to the whole
// process. The fixture records it before each test and goes back afterwards, so a test may change
// directory freely without moving the tests that run after it.
class DefaultPaths : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr); }
    void TearDown() override { ASSERT_EQ(chdir(startFolder), 0); }
    char startFolder[4096];
};

TEST_F(DefaultPaths, JoinTheCurrentDirectoryAndTheFileNames) {
    TempFolder folder;
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    composeDefaultPaths();
    EXPECT_EQ(std::string(scene.textureFolder), folder.path());
    EXPECT_EQ(std::string(scene.back.texturePath), folder.path() + "/back.tga");
    EXPECT_EQ(std::string(scene.front.texturePath), folder.path() + "/front.tga");
}

// The root's own slash is kept and the joining slash still added, hence the doubled one.
TEST_F(DefaultPaths, RootFolderGetsTheSeparatorAllTheSame) {
    ASSERT_EQ(chdir("/"), 0);
    composeDefaultPaths();
    EXPECT_EQ(std::string(scene.back.texturePath), "//back.tga");
    EXPECT_EQ(std::string(scene.front.texturePath), "//front.tga");
}

// 501 characters leave room for "/front.tga" and the NUL in 512 bytes; one more
// would cut the file name, so the folder falls back to ".".
TEST_F(DefaultPaths, AFolderTooLongForTheFileNameFallsBackToTheCurrentFolder) {
    TempFolder folder;
    // Each round starts again from the temporary folder and nests folders until the path has
    // exactly the wanted length.
    for (std::size_t longest : {501u, 502u, 700u}) {
        SCOPED_TRACE(longest);
        std::string path = folder.path();
        ASSERT_EQ(chdir(path.c_str()), 0);
        while (path.size() < longest) {
            // The 1 is for the slash. From a 20-character path to 501, four steps of 101 reach
            // 424, then 76 letters and a slash end it.
            std::string part(std::min<std::size_t>(100, longest - path.size() - 1), 'd');
            // Later rounds walk through the 100-letter folders that the first one made, so an
            // existing folder is accepted.
            ASSERT_EQ(mkdir(part.c_str(), 0700) == 0 || errno == EEXIST, true);
            ASSERT_EQ(chdir(part.c_str()), 0);
            path += "/" + part;
        }
        ASSERT_EQ(path.size(), longest);
        composeDefaultPaths();
        bool fits = longest <= 501;
        EXPECT_EQ(std::string(scene.textureFolder), fits ? path : ".");
        EXPECT_EQ(std::string(scene.front.texturePath), (fits ? path : ".") + "/front.tga");
    }
}

TEST(LoadTextureOrWarn, WarnsOnceForEveryFailedLoadAndOnlyThen) {
    openTestWindow();
    TempFolder folder;
    TgaFields fields;
    std::string good = folder.write("good.tga", tgaFile(fields));
    GLuint names[4];
    glGenTextures(4, names);
    scriptedDialogs.boxes.clear();
    const struct {
        std::string path;
        bool loads;
    } loads[] = {{folder.file("missing.tga"), false}, {good, true}, {folder.path(), false}, {good, true}};
    // Boxes add up over the loop: 1, 1, 2, 2 after the four loads.
    std::size_t expectedBoxes = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(loads[i].path);
        testing::internal::CaptureStdout();
        loadTextureOrWarn(loads[i].path.c_str(), names[i]);
        std::string printed = testing::internal::GetCapturedStdout();
        if (!loads[i].loads) ++expectedBoxes;
        EXPECT_EQ(scriptedDialogs.boxes.size(), expectedBoxes);
        // glGenTextures only reserves names; one becomes a texture when first bound. False here
        // means the failed load never bound its name.
        EXPECT_EQ(bool(glIsTexture(names[i])), loads[i].loads);
        EXPECT_EQ(printed.empty(), loads[i].loads) << printed;  // a debug line says why, only on failure
    }
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(scriptedDialogs.boxes.size(), 2u);
    EXPECT_EQ(scriptedDialogs.boxes[0], "HATA: HATA: dosya yuklenemedi!");
    glDeleteTextures(4, names);
}

}  // namespace
