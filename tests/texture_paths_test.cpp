// What a texture path is, not only what it holds: only a regular file is read,
// nothing blocks on a pipe or a device, and a refusal makes no OpenGL call and
// names its reason for the debug line.
#include "gl_window.h"
#include "temp_folder.h"
#include "tga_bytes.h"
#include "tga_texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Has 8 × 8 pixels of 4 bytes, 256 bytes of pixel data; the test recognises a successful load by
// the width of 8.
std::vector<unsigned char> goodFile() {
    TgaFields fields;
    fields.width = 8;
    fields.height = 8;
    fields.depth = 32;
    return tgaFile(fields);
}

// bind makes the socket's entry in the file system, and the entry stays after close, so no process
// needs to hold it. The path has to fit into sun_path.
std::string makeSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the zeroed address then still ends the
    // string.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    close(fd);
    return path;
}

struct PathCase {
    std::string what;
    // Makes the file in the folder given and returns the path to load. It runs only when the
    // case's turn comes.
    std::function<std::string(const TempFolder&)> make;
    TgaStatus expected;
    std::string reason;
};

std::vector<PathCase> pathCases() {
    // Refusals are told apart by their reason, as nearly all share FileNotOpened. /dev/zero is
    // among them because reading it never comes to an end.
    return {
        {"a directory", [](const TempFolder& f) { return f.path(); }, FileNotOpened, "a directory"},
        {"a FIFO with no writer",
         [](const TempFolder& f) {
             mkfifo(f.file("pipe.tga").c_str(), 0600);
             return f.file("pipe.tga");
         },
         FileNotOpened, "a FIFO"},
        {"a Unix socket", [](const TempFolder& f) { return makeSocket(f.file("socket.tga")); }, FileNotOpened,
         "a socket"},
        {"/dev/null", [](const TempFolder&) { return std::string("/dev/null"); }, FileNotOpened,
         "a character device"},
        {"/dev/zero", [](const TempFolder&) { return std::string("/dev/zero"); }, FileNotOpened,
         "a character device"},
        {"a dangling link",
         [](const TempFolder& f) {
             // The target is never made. Opening such a link fails with the same error as a
             // missing file, so the loader has to look at the link itself to give this reason.
             symlink(f.file("gone.tga").c_str(), f.file("link.tga").c_str());
             return f.file("link.tga");
         },
         FileNotOpened, "a link to nothing"},
        {"a missing file", [](const TempFolder& f) { return f.file("absent.tga"); }, FileNotOpened,
         "no such file"},
        {"a path through a file",
         [](const TempFolder& f) { return f.write("plain", {1}) + "/back.tga"; }, FileNotOpened,
         "a folder on the way is a file"},
        {"a good file truncated to half its pixels",
         [](const TempFolder& f) {
             std::vector<unsigned char> bytes = goodFile();
             // Keeps the 18 bytes of the header and half of what follows, 128 of 256 bytes of
             // pixels, so the header still reads well and the refusal comes from the pixels.
             bytes.resize(18 + (bytes.size() - 18) / 2);
             return f.write("half.tga", bytes);
         },
         BadImageData, "the file ends before its pixels, or no memory for them"},
        {"a link to a good file",
         [](const TempFolder& f) {
             symlink(f.write("good.tga", goodFile()).c_str(), f.file("link.tga").c_str());
             return f.file("link.tga");
         },
         Loaded, ""},
        // A header for 8 × 8 pixels in front of 2 GB of nothing: read as 8 × 8.
        {"a small image in a 2 GB sparse file",
         [](const TempFolder& f) {
             std::string path = f.write("sparse.tga", goodFile());
             // Lengthens the file with a hole that takes no disk space. 2LL << 30 is 2147483648,
             // one more than a signed 32-bit int holds, hence the LL. If it fails, the text
             // returned is no usable path and the case fails.
             if (truncate(path.c_str(), 2LL << 30) != 0) return std::string("truncate failed");
             return path;
         },
         Loaded, ""},
    };
}

GLint integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// A FIFO's open waits for a writer: should the loader ever wait, this opens
// the writing end itself after a while, so the test fails instead of hanging.
class Watchdog {
public:
    explicit Watchdog(std::string path)
        : thread_([this, path] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate also covers a finish() that came before this wait began: it returns
              // at once instead of sleeping for three seconds.
              if (done_.wait_for(lock, std::chrono::seconds(3), [this] { return finished_; })) return;
              fired_ = true;
              // Without O_NONBLOCK this open could itself wait for a reader. With it, a FIFO that
              // nobody is reading gives an error at once, and a waiting reader is released.
              int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
              if (writer >= 0) close(writer);
          }) {}
    // Joins also when the test leaves early; destroying a thread that can still be joined ends the
    // program.
    ~Watchdog() { finish(); }
    // Stops the wait, joins the thread and tells whether the time ran out. The destructor calls it
    // a second time, which the joinable check allows.
    bool finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so that the change cannot fall between the thread's look at the
            // flag and its sleep, where the notification would be lost.
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> fired_{false};
    // Has to stay the last member: members are constructed in the order of declaration, and the
    // thread uses the others as soon as it starts.
    std::thread thread_;
};

TEST(TexturePaths, OnlyARegularFileIsReadAndNothingWaits) {
    openTestWindow();
    GLuint bound = 0;
    glGenTextures(1, &bound);
    glBindTexture(GL_TEXTURE_2D, bound);
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since two of them make a link.tga and symlink fails on a
        // name that exists.
        TempFolder folder;
        std::string path = c.make(folder);
        GLuint fresh = 0;
        // This only reserves the name. It becomes a texture when first bound, so glIsTexture below
        // shows whether the loader touched it.
        glGenTextures(1, &fresh);
        // A successful load has to clear this: its expected reason is empty.
        std::string reason = "unset";

        Watchdog watchdog(path);
        TgaStatus status = loadTgaTexture(path.c_str(), fresh, &reason);
        EXPECT_FALSE(watchdog.finish()) << "the load waited on the path";

        EXPECT_EQ(status, c.expected);
        EXPECT_EQ(std::string(reason), c.reason);
        if (c.expected == Loaded) {
            EXPECT_TRUE(glIsTexture(fresh));
            GLint width = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_EQ(width, 8);
            // The width was read from the texture the load left bound; the next case needs the old
            // binding back for its own check.
            glBindTexture(GL_TEXTURE_2D, bound);
        } else {
            EXPECT_FALSE(glIsTexture(fresh)) << "an OpenGL call was made for a refused path";
            EXPECT_EQ(GLuint(integer(GL_TEXTURE_BINDING_2D)), bound);
        }
        glDeleteTextures(1, &fresh);
    }
    glDeleteTextures(1, &bound);
}

// As root every file is readable, so the refusal is read by a child that has
// become an unprivileged user; it makes no OpenGL call on that path at all.
TEST(TexturePaths, AFileTheUserCannotReadIsRefused) {
    TempFolder folder;
    // Other users must be able to pass through the folder, or the refusal would come from the
    // folder and not from the file.
    chmod(folder.path().c_str(), 0755);
    std::string path = folder.write("secret.tga", goodFile());
    chmod(path.c_str(), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports by its exit status, as its gtest failures would not reach the parent.
    // _exit skips destructors, so the folder is left to the parent.
    if (child == 0) {
        const uid_t nobody = 65534;
        // The group goes first: after setuid the process would no longer have the right to change
        // it. An ordinary user skips both, as mode 0 already shuts out the owner.
        if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
        std::string reason;
        if (loadTgaTexture(path.c_str(), 0, &reason) != FileNotOpened) _exit(1);
        _exit(reason == "not readable" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal ended the child; it then has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not become an unprivileged user";
    EXPECT_NE(WEXITSTATUS(status), 1) << "not refused as a file that cannot be opened";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "refused for another reason";
}

}  // namespace
