// The real binary started in a folder of the test's on the test display: the
// error boxes it shows for missing textures, its window and its first frames.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sched.h>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";

// 2 × 2 textures of one colour each: back (20, 40, 60), front (200, 100, 0) at
// alpha 128; a layer pixel then shows front·a + back·(1 − a).
void writeTextures(const TempFolder& folder, bool back, bool front) {
    TgaFields f;
    if (back) folder.write("back.tga", tgaFile(f, {60, 40, 20, 60, 40, 20, 60, 40, 20, 60, 40, 20}));
    f.depth = 32;
    if (front)
        folder.write("front.tga", tgaFile(f, {0, 100, 200, 128, 0, 100, 200, 128, 0, 100, 200, 128, 0, 100, 200, 128}));
}

// A pixel inside both layers and away from the spheres, from the window's top.
const int layerX = 250, layerY = 600 - 290;

class Startup : public ::testing::Test {
protected:
    void TearDown() override {
        stopProgram(program);
        waitUntilGone(renderWindowName, 10);
    }
    void start() { program = startProgram(PALVANE_BINARY, folder.path()); }

    TempFolder folder;
    RunningProgram program;
};

TEST_F(Startup, WithBothTexturesItShowsNoBoxAndBlendsThem) {
    writeTextures(folder, true, true);
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(commandOutput("xdotool getwindowname " + window),
              "Palvane v0.2 :: palvane@example.org :: 06/05/2005\n");
    EXPECT_NE(commandOutput("xwininfo -id " + window).find("Depth: 24\n"), std::string::npos)
        << "an alpha channel must not make the window see-through";
    EXPECT_EQ(closeBoxesUntilThePanel(window), 0);

    const int expected[3] = {(200 * 128 + 20 * 127) / 255, (100 * 128 + 40 * 127) / 255, (0 + 60 * 127) / 255};
    std::vector<int> p;
    EXPECT_TRUE(waitForPixel(
        window, layerX, layerY,
        [&](const std::vector<int>& rgb) {
            for (int c = 0; c < 3; ++c)
                if (std::abs(rgb[c] - expected[c]) > 3) return false;
            return true;
        },
        10, &p))
        << p[0] << " " << p[1] << " " << p[2];
}

TEST_F(Startup, WithBothTexturesMissingItShowsTwoBoxesThenWhiteSquares) {
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 2);
    std::vector<int> p;
    EXPECT_TRUE(waitForPixel(
        window, layerX, layerY, [](const std::vector<int>& rgb) { return rgb == std::vector<int>{255, 255, 255}; }, 10,
        &p))
        << "an imageless layer is a plain white square: " << p[0] << " " << p[1] << " " << p[2];
}

TEST_F(Startup, WithOnlyTheBackTextureMissingItShowsExactlyOneBox) {
    writeTextures(folder, false, true);
    start();
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 1);
}

// An Xvfb of the test's own that, as Xvfb does by default, resets once its
// last client leaves; stopped with the object.
class QuietServer {
public:
    QuietServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The display's number and a newline, once it takes clients; the pipe
        // stays open, since a server that cannot write them dies.
        readEnd_ = fds[0];
        std::string text;
        char c = 0;
        while (read(readEnd_, &c, 1) == 1 && c != '\n') text += c;
        if (c == '\n') display_ = ":" + text;
    }
    ~QuietServer() {
        if (readEnd_ >= 0) close(readEnd_);
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::string display_;
};

bool exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

// The GL driver is loaded only once GLUT holds its connection and asks for a
// context: seen in the process's own maps, without a connection of the
// test's that would keep the server from resetting.
bool driverLoaded(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("_dri.so") != std::string::npos || text.str().find("libgallium") != std::string::npos;
}

// The cores this process may run on (a CI runner limited to two of eight has two).
int coresToRunOn() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return int(std::thread::hardware_concurrency());
    return CPU_COUNT(&set);
}

// Every core kept busy while it lives: a server slow to take its last
// client's leave is what lets a start-up that closes a connection of its own
// too early lose the next one.
class BusyMachine {
public:
    BusyMachine() {
        for (int i = 0; i < std::max(2, coresToRunOn()); ++i)
            threads_.emplace_back([this] {
                // A little below the other tests' programs, which must still draw.
                setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 5);
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

TEST_F(Startup, TwentyStartsOnAServerWithNoOtherClientAllOpenTheWindow) {
    writeTextures(folder, true, true);
    BusyMachine busy;
    const char* before = std::getenv("DISPLAY");
    std::string testDisplay = before != nullptr ? before : "";
    for (int start = 0; start < 20; ++start) {
        QuietServer server;
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.display().c_str(), 1);
        RunningProgram quiet = startProgram(PALVANE_BINARY, folder.path());
        bool gone = false;
        bool connected = waitFor(
            [&] {
                gone = exited(quiet.pid);
                return gone || driverLoaded(quiet.pid);
            },
            20);
        if (gone) quiet.pid = -1;
        std::string window = connected && !gone ? waitForWindow(renderWindowName) : "";
        stopProgram(quiet);
        setenv("DISPLAY", testDisplay.c_str(), 1);
        ASSERT_FALSE(window.empty()) << "start " << start + 1 << " of 20 opened no window: "
                                     << fileText(quiet.outputPath);
    }
}

}  // namespace
