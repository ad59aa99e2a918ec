// onPanelControl with scripted choosers and message box, loading into a real GL
// context: what each id prints, stores, loads and leaves as the current folder.
#include "control_panel.h"
#include "layer_textures.h"
#include "dialogs.h"
#include "gl_window.h"
#include "scene_compare.h"
#include "scene_state.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The result is empty when getcwd fails, for example when the path and its terminating zero do not
// fit into the 4096 bytes.
std::string currentFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// The actions work on process-wide state: the global scene, the scripted dialogs, the GL names and
// the current folder. SetUp puts all of these into a known condition, so a test needs to write
// only what it wants different. Tests that check the current folder first move to a folder other
// than the one they expect.
class PanelActions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        // Taken once, before any test has called chdir; SetUp and TearDown both return here.
        startFolder = currentFolder();
    }

    void SetUp() override {
        // Drops the counters, recorded boxes and queued answers together. A test may end with
        // answers unused: the cancelling test queues three of each kind for two file choosers and
        // one folder chooser.
        scriptedDialogs = ScriptedDialogs();
        std::memset(chooserBuffer, 0, chooserBufferSize);
        TgaFields good;
        good.width = 4;
        good.height = 4;
        textures.write("back.tga", tgaFile(good));
        textures.write("front.tga", tgaFile(good));
        // A well-formed file with a side the loader refuses: 300 lies between the powers 256 and
        // 512. The failure it gives is therefore about size and not about a damaged or absent
        // file.
        good.width = 300;
        good.height = 300;
        textures.write("wide.tga", tgaFile(good));
        std::strcpy(scene.textureFolder, textures.path().c_str());
        std::strcpy(scene.back.texturePath, textures.file("back.tga").c_str());
        std::strcpy(scene.front.texturePath, textures.file("front.tga").c_str());
        // glGenTextures only reserves a name. glIsTexture stays false for it until it is first
        // bound, and the tests use that to tell a loaded texture from a name whose load failed.
        glGenTextures(1, &scene.back.textureName);
        glGenTextures(1, &scene.front.textureName);
        ASSERT_EQ(chdir(startFolder.c_str()), 0);
    }

    void TearDown() override {
        // The layers may by now hold names the actions generated, so the names are read from the
        // scene instead of being remembered from SetUp. glDeleteTextures ignores names that are
        // already gone.
        glDeleteTextures(1, &scene.back.textureName);
        glDeleteTextures(1, &scene.front.textureName);
        // Runs before the two TempFolder members are destroyed, so the process no longer stands in
        // either folder at that point.
        ASSERT_EQ(chdir(startFolder.c_str()), 0);
    }

    // Runs the callback and returns what it printed.
    std::string run(int id) {
        // Only one stdout capture can be open at a time, so the capture is closed here before the
        // caller checks anything.
        testing::internal::CaptureStdout();
        onPanelControl(id);
        return testing::internal::GetCapturedStdout();
    }

    static std::string startFolder;
    TempFolder textures;
    // A second folder that exists but holds none of the texture files. Starting here makes a
    // relative load, or a check of the current folder, depend on the action having entered the
    // right folder.
    TempFolder elsewhere;
};

std::string PanelActions::startFolder;

TEST_F(PanelActions, CancelledChoicesChangeNothing) {
    for (int id : {BackBrowseButton, FrontBrowseButton, FolderBrowseButton}) {
        SCOPED_TRACE(id);
        // Both kinds of answer are queued because the loop does not ask which chooser the id
        // opens; the totals after the loop settle that.
        scriptedDialogs.fileChoices.push_back({false, ""});
        scriptedDialogs.folderChoices.push_back({false, ""});
        SceneState before = scene;
        EXPECT_EQ(run(id), "");
        expectSameScene(before, scene);
        EXPECT_EQ(currentFolder(), startFolder);
        EXPECT_TRUE(scriptedDialogs.boxes.empty());
    }
    EXPECT_EQ(scriptedDialogs.fileChooserCalls, 2);
    EXPECT_EQ(scriptedDialogs.folderChooserCalls, 1);
}

// The rows run in order on one scene. The first leaves the back layer with a failed load, and the
// third then loads a good file into that same layer, so recovery after a failure is covered as
// well.
TEST_F(PanelActions, AChosenFileIsStoredPrintedAndLoadedIntoAFreshName) {
    const struct {
        int id;
        TextureLayer* layer;
        const char* file;
        const char* line;
        std::size_t boxes;
        const char* why;  // the debug line's reason of a failed load
    } cases[] = {
        {BackBrowseButton, &scene.back, "wide.tga", "debug: loading back texture: ", 1,  // 300 × 300
         "a side that is not a power of two from 2 to 512"},
        {FrontBrowseButton, &scene.front, "front.tga", "debug: loading front texture: ", 0, nullptr},
        {BackBrowseButton, &scene.back, "back.tga", "debug: loading back texture: ", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        scriptedDialogs.boxes.clear();
        std::string chosen = textures.file(c.file);
        scriptedDialogs.fileChoices.push_back({true, chosen});
        GLuint previous = c.layer->textureName;
        // Without the bind, glIsTexture(previous) could be false merely because the name was never
        // used, and the check below that it was deleted would prove nothing.
        glBindTexture(GL_TEXTURE_2D, previous);  // makes it a texture object
        // The chosen path is absolute and loads from anywhere; leaving the texture folder is for
        // the last check of the pass, which would otherwise hold without the action doing
        // anything.
        ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);

        // A good load prints one line. A failed one prints the same line first and then the
        // reason, so the order of the two is fixed here too.
        std::string failed = c.why != nullptr ? std::string("debug: texture not loaded (") + c.why + "): " + chosen + "\n" : "";
        EXPECT_EQ(run(c.id), c.line + chosen + "\n" + failed);
        EXPECT_EQ(std::string(c.layer->texturePath), chosen);
        EXPECT_EQ(scriptedDialogs.boxes.size(), c.boxes);
        // This relies on the new name being generated while the old one is still in use.
        // glGenTextures may hand out a deleted name again, so deleting first could give back the
        // same number.
        EXPECT_NE(c.layer->textureName, previous);
        EXPECT_FALSE(glIsTexture(previous)) << "the replaced name was left alive";
        EXPECT_EQ(bool(glIsTexture(c.layer->textureName)), c.boxes == 0) << "loaded into the new name";
        // getcwd reports the path with symbolic links resolved, so this comparison needs a
        // temporary folder whose own path contains none.
        EXPECT_EQ(currentFolder(), textures.path()) << "the texture folder becomes current";
    }
}

TEST_F(PanelActions, AChosenFolderIsStoredPrintedAndMadeCurrentLoadingNothing) {
    scriptedDialogs.folderChoices.push_back({true, elsewhere.path()});
    SceneState before = scene;
    EXPECT_EQ(run(FolderBrowseButton), "debug: texture path set: " + elsewhere.path() + "\n");
    EXPECT_EQ(std::string(scene.textureFolder), elsewhere.path());
    EXPECT_EQ(currentFolder(), elsewhere.path());
    // The layers are compared one by one because the scene as a whole is meant to differ, in its
    // textureFolder.
    expectSameLayer(before.back, scene.back, "back");
    expectSameLayer(before.front, scene.front, "front");
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
}

TEST_F(PanelActions, ReloadResolvesRelativePathsAgainstTheFolderSilently) {
    // The back path stays absolute while this one is relative. The current folder has no
    // front.tga, so the front texture loads only if the reload enters the scene's texture folder
    // before it opens the files.
    std::strcpy(scene.front.texturePath, "front.tga");  // as typed into the field
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    EXPECT_EQ(run(ReloadButton), "");
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
    EXPECT_TRUE(glIsTexture(scene.back.textureName));
    EXPECT_TRUE(glIsTexture(scene.front.textureName));
    EXPECT_EQ(currentFolder(), textures.path());
}

TEST_F(PanelActions, ReloadWithBothFilesMissingWarnsTwice) {
    std::strcpy(scene.back.texturePath, textures.file("gone-back.tga").c_str());
    std::strcpy(scene.front.texturePath, textures.file("gone-front.tga").c_str());
    // The back layer is reported before the front one, and a failed back load does not stop the
    // front from being tried.
    EXPECT_EQ(run(ReloadButton), "debug: texture not loaded (no such file): " + textures.file("gone-back.tga") +
                                     "\ndebug: texture not loaded (no such file): " +
                                     textures.file("gone-front.tga") + "\n");
    EXPECT_EQ(scriptedDialogs.boxes, (std::vector<std::string>(2, "HATA: HATA: dosya yuklenemedi!")));
}

// The folder the panel shows is the folder used: one that cannot be entered
// leaves nothing resolving against the folder before it.
TEST_F(PanelActions, AFolderThatCannotBeEnteredFailsRelativeLoadsAndSaysWhy) {
    // Two ways for a folder to be unusable: a path that does not exist, and one that exists but is
    // an ordinary file.
    const std::string missing = textures.file("no-such-folder");
    const std::string file = textures.write("a-file", {1});
    for (const std::string& folder : {missing, file}) {
        SCOPED_TRACE(folder);
        scriptedDialogs.boxes.clear();
        std::strcpy(scene.textureFolder, textures.path().c_str());
        // A good reload comes first in each pass. It moves the process into the folder that does
        // hold front.tga, so a later load from the old folder would succeed and be noticed, and it
        // clears the problem text left by the pass before.
        EXPECT_EQ(run(ReloadButton), "");
        EXPECT_STREQ(textureFolderProblem(), "");

        std::strcpy(scene.textureFolder, folder.c_str());
        std::strcpy(scene.front.texturePath, "front.tga");  // would load from the old folder
        std::string printed = run(ReloadButton);
        // The match stops at the opening bracket, leaving the reason free to differ between the
        // missing folder and the ordinary file.
        EXPECT_NE(printed.find("debug: texture path not entered ("), std::string::npos) << printed;
        EXPECT_NE(printed.find("debug: texture not loaded (its texture path cannot be entered): front.tga\n"),
                  std::string::npos)
            << printed;
        // One box in all: the folder that cannot be entered raises none of its own, and the front
        // layer's failed load raises this one.
        EXPECT_EQ(scriptedDialogs.boxes, std::vector<std::string>{"HATA: HATA: dosya yuklenemedi!"})
            << "the absolute back path still loads";
        EXPECT_TRUE(glIsTexture(scene.back.textureName));
        EXPECT_FALSE(glIsTexture(scene.front.textureName)) << "the front layer is a failed load";
        EXPECT_NE(std::string(textureFolderProblem()).find("cannot be entered"), std::string::npos);
        EXPECT_EQ(std::string(scene.textureFolder), folder) << "the field keeps what the user typed";
    }
}

TEST_F(PanelActions, ACommittedFolderIsEnteredAtOnceAndShownAbsolute) {
    // "sub" resolves against the current folder, and SetUp leaves that at the start folder, where
    // this "sub" does not exist.
    ASSERT_EQ(chdir(textures.path().c_str()), 0);
    ASSERT_EQ(mkdir(textures.file("sub").c_str(), 0700), 0);
    std::strcpy(scene.textureFolder, "sub");
    EXPECT_EQ(run(FolderPathField), "");
    EXPECT_EQ(currentFolder(), textures.file("sub"));
    EXPECT_EQ(std::string(scene.textureFolder), textures.file("sub")) << "a second reload would enter sub/sub";
    EXPECT_EQ(run(ReloadButton).find("not entered"), std::string::npos);
    EXPECT_EQ(currentFolder(), textures.file("sub"));
}

TEST_F(PanelActions, RepeatedReloadsLeaveOnlyTheCurrentTexturesAlive) {
    std::vector<GLuint> replaced;
    for (int i = 0; i < 5; ++i) {
        // Noted before the reload replaces them. The first pair are the names SetUp reserved; the
        // other four pairs were loaded by the pass before.
        replaced.push_back(scene.back.textureName);
        replaced.push_back(scene.front.textureName);
        run(ReloadButton);
    }
    for (GLuint name : replaced) EXPECT_FALSE(glIsTexture(name)) << name;
    EXPECT_TRUE(glIsTexture(scene.back.textureName));
    EXPECT_TRUE(glIsTexture(scene.front.textureName));
}

TEST_F(PanelActions, OtherIdsChangeNothing) {
    // The casts give the list one element type; enumerators mixed with plain ints would not
    // deduce. FolderPathField is left out because committing it does act: it enters the folder.
    for (int id : {int(BackPathField), int(FrontPathField), 7, -1}) {
        SCOPED_TRACE(id);
        SceneState before = scene;
        EXPECT_EQ(run(id), "");
        expectSameScene(before, scene);
        EXPECT_EQ(currentFolder(), startFolder);
    }
    EXPECT_EQ(scriptedDialogs.fileChooserCalls + scriptedDialogs.folderChooserCalls, 0);
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
}

}  // namespace
