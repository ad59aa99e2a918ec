// Long choices through the real GTK choosers and the panel's real actions: a
// path that fits the 256-byte chooser buffer is stored and loaded; one that does
// not is refused with the error box, never in silence and never cut.
#include "control_panel.h"
#include "desktop_driver.h"
#include "dialogs.h"
#include "gl_window.h"
#include "scene_state.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// A real path of exactly `length` bytes under the folder, parents made.
std::string pathOfLength(const TempFolder& folder, std::size_t length) {
    std::string parent = folder.path() + "/" + std::string(100, 'd');
    std::filesystem::create_directories(parent);
    return parent + "/" + std::string(length - parent.size() - 1, 'f');
}

void writeTexture(const std::string& path) {
    TgaFields f;
    std::vector<unsigned char> bytes = tgaFile(f);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Types the path into the dialog, then closes every error box that comes
// until the action has returned; counts them.
class User {
public:
    User(const std::string& dialog, const std::string& path)
        : thread_([this, dialog, path] {
              std::string window = waitForWindow(dialog);
              if (window.empty()) return;
              entered_ = enterPathInChooser(window, path);
              while (!done_) {
                  std::string box = waitForWindow("^HATA$", 0.2);
                  if (box.empty()) continue;
                  ++boxes_;
                  pressKeys(box, "Return");
                  waitUntilGone("^HATA$", 5);
              }
          }) {}
    int finish() {
        done_ = true;
        thread_.join();
        EXPECT_TRUE(entered_) << "the chooser never took the path";
        return boxes_;
    }

private:
    std::atomic<bool> done_{false}, entered_{false};
    std::atomic<int> boxes_{0};
    std::thread thread_;
};

TEST(ChoiceLengths, AChoiceThatDoesNotFitTheBufferIsRefusedOutLoud) {
    openTestWindow();
    const struct {
        int id;
        std::size_t length;
    } cases[] = {{BackBrowseButton, 254}, {BackBrowseButton, 255}, {BackBrowseButton, 256},
                 {BackBrowseButton, 300}, {FolderBrowseButton, 255}, {FolderBrowseButton, 256}};
    for (const auto& c : cases) {
        bool folderCase = c.id == FolderBrowseButton;
        bool fits = c.length < chooserBufferSize;
        SCOPED_TRACE((folderCase ? "folder of " : "file of ") + std::to_string(c.length));
        TempFolder folder;
        std::string chosen = pathOfLength(folder, c.length);
        if (folderCase)
            std::filesystem::create_directory(chosen);
        else
            writeTexture(chosen);
        std::memset(chooserBuffer, 0, chooserBufferSize);
        std::strcpy(scene.textureFolder, folder.path().c_str());
        std::strcpy(scene.back.texturePath, "unchanged.tga");
        glGenTextures(1, &scene.back.textureName);
        GLuint before = scene.back.textureName;

        User user(folderCase ? "^Select Texture Path$" : "^Open Texture$", chosen);
        testing::internal::CaptureStdout();
        onPanelControl(c.id);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(user.finish(), fits ? 0 : 1) << "error boxes";
        // The box's text is fixed; the debug line says why.
        const std::string refused = "debug: choice not kept (path of " + std::to_string(c.length) +
                                    " characters, at most 255): " + chosen + "\n";

        if (folderCase) {
            EXPECT_EQ(std::string(scene.textureFolder), fits ? chosen : folder.path());
            EXPECT_EQ(printed, fits ? "debug: texture path set: " + chosen + "\n" : refused);
        } else {
            EXPECT_EQ(std::string(scene.back.texturePath), fits ? chosen : "unchanged.tga");
            EXPECT_EQ(printed, fits ? "debug: loading back texture: " + chosen + "\n" : refused);
            EXPECT_EQ(scene.back.textureName != before, fits) << "loaded into a fresh name";
            GLint width = 0;
            glBindTexture(GL_TEXTURE_2D, scene.back.textureName);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_EQ(width, fits ? 2 : 0);
        }
        EXPECT_EQ(std::string(chooserBuffer), fits ? chosen : "") << "nothing cut is left in the buffer";
        glDeleteTextures(1, &scene.back.textureName);
    }
}

}  // namespace
