// The real binary pasting from owners that misbehave: one that never answers
// (the window keeps drawing, the box comes, a late answer changes nothing),
// text far larger than a setup, text that is not UTF-8, and a setup nested
// 80,000 deep, from the clipboard and from a file.
#include "desktop_driver.h"
#include "setup_format.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const int backgroundX = 20, backgroundY = 20;  // clear of the layers and the spheres

// A process of the test's with its standard input and output as pipes.
struct Helper {
    pid_t pid = -1;
    int in = -1, out = -1;
    std::string heard;

    void start(const std::vector<std::string>& command) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
    }
    // Whether it has said the words by now (reading what it printed so far).
    bool said(const std::string& words) {
        char chunk[256];
        for (ssize_t got; (got = read(out, chunk, sizeof chunk)) > 0;) heard.append(chunk, std::size_t(got));
        return heard.find(words) != std::string::npos;
    }
    void tell(const std::string& line) { (void)!write(in, line.data(), line.size()); }
    ~Helper() {
        if (pid <= 0) return;
        close(in);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        close(out);
    }
};

class HostileClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("back.tga", solidTga(200, 40, 40, -1));
        folder.write("front.tga", solidTga(40, 200, 40, 128));
    }
    void TearDown() override {
        stopProgram(program);
        stopServing();
    }

    // The default scene with its textures, the front one spinning, over a background.
    ::Setup scene(float red, float green, float blue) const {
        ::Setup s = setupOf(::scene);
        std::snprintf(s.layers[0].texturePath, sizeof s.layers[0].texturePath, "%s", folder.file("back.tga").c_str());
        std::snprintf(s.layers[1].texturePath, sizeof s.layers[1].texturePath, "%s", folder.file("front.tga").c_str());
        s.layers[1].spinning = 1;
        s.scene.backgroundColor[0] = red;
        s.scene.backgroundColor[1] = green;
        s.scene.backgroundColor[2] = blue;
        return s;
    }

    std::string writeText(const std::string& name, const std::string& text) const {
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    // The program up on a setup of a grey background, its panel drawn, the
    // pointer over the scene (where the keys act).
    bool start() {
        std::string path = writeText("start.palvane", setupText(scene(0.5f, 0.5f, 0.5f), ""));
        program = startProgram(PALVANE_BINARY, folder.path(), {path});
        window = waitForWindow(renderWindowName);
        if (window.empty() || !waitFor([&] { return childGeometry(window).width == 700; }, 20)) return false;
        Geometry at = windowGeometry(window);
        movePointer(at.x + 500, at.y + 60);
        return showsBackground({128, 128, 128});
    }

    std::vector<int> background() {
        Screenshot shot = screenshotOf(window);
        if (shot.width <= backgroundX) return {-1, -1, -1};
        const unsigned char* p = shot.at(backgroundX, backgroundY);
        return {p[0], p[1], p[2]};
    }
    bool showsBackground(const std::vector<int>& want, double seconds = 10) {
        return waitFor(
            [&] {
                std::vector<int> p = background();
                for (int c = 0; c < 3; ++c)
                    if (std::abs(p[c] - want[c]) > 1) return false;
                return true;
            },
            seconds);
    }

    // xclip holding the clipboard with these bytes as UTF8_STRING, in the
    // foreground (-quiet) so that the test can stop it.
    void serve(const std::string& name, const std::string& bytes) {
        stopServing();
        std::string path = writeText(name, bytes);
        unsigned long before = clipboardOwner();
        server = std::make_unique<Helper>();
        server->start({"/usr/bin/xclip", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", "-i", path});
        // It owns the clipboard once the owner before has lost it (a mute one
        // would not answer the question below) and it names what it offers.
        ASSERT_TRUE(waitFor([&] {
            unsigned long owner = clipboardOwner();
            return owner != 0 && owner != before &&
                   commandOutput("timeout 10 xclip -o -selection clipboard -t TARGETS 2>/dev/null").find("UTF8_STRING") !=
                       std::string::npos;
        }, 30)) << "xclip never held " << name;
    }
    void stopServing() { server.reset(); }

    // ctrl+v, then the setup box's refusal with its reason, closed.
    void refusedOnPaste(const std::string& reason) {
        pressKeys(window, "ctrl+v");
        auto pressed = std::chrono::steady_clock::now();
        std::string box = waitForWindow("^Setup not opened$", 60);
        ASSERT_FALSE(box.empty()) << "no refusal for " << reason;
        std::printf("refused after %.2f s: %s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count(), reason.c_str());
        EXPECT_NE(fileText(program.outputPath).find("debug: setup not opened: " + reason + "\n"), std::string::npos)
            << fileText(program.outputPath);
        pressKeys(box, "Return");
        ASSERT_TRUE(waitUntilGone("^Setup not opened$", 10));
    }

    // The "Not pasted" box once it shows (20 s at most), counting the frames
    // drawn meanwhile: the front layer spins, so frames that differ are frames drawn.
    std::string notPastedBoxWhileDrawing(int* frames) {
        Screenshot last = screenshotOf(window);
        std::string box;
        waitFor([&] {
            Screenshot now = screenshotOf(window);
            if (regionDiffers(last, now, 0, 0, 700, 400)) ++*frames;
            last = now;
            return !(box = [] { auto w = visibleWindows("^Not pasted$"); return w.empty() ? "" : w[0]; }()).empty();
        }, 20);
        return box;
    }

    TempFolder folder;
    RunningProgram program;
    std::string window;
    std::unique_ptr<Helper> server;
};

TEST_F(HostileClipboard, AnOwnerThatNeverAnswersLeavesTheWindowDrawingAndALateAnswerChangesNothing) {
    ASSERT_TRUE(start());
    std::string late = writeText("late.palvane", setupText(scene(1, 0, 0), ""));
    Helper owner;
    owner.start({MUTE_CLIPBOARD_OWNER, late});
    ASSERT_TRUE(waitFor([&] { return owner.said("owning"); })) << "the mute owner did not take the clipboard";

    pressKeys(window, "ctrl+v");
    ASSERT_TRUE(waitFor([&] { return owner.said("asked"); })) << "the paste never reached the owner";
    // From the question, as the program asks it: a loaded machine may take a
    // while to bring the key to it.
    auto asked = std::chrono::steady_clock::now();
    int frames = 0;
    std::string box = notPastedBoxWhileDrawing(&frames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    std::printf("the box after %.2f s, %d frames drawn meanwhile\n", seconds, frames);
    ASSERT_FALSE(box.empty()) << "no \"Not pasted\" box";
    // The owner's two seconds of patience; a loaded machine maps the box later.
    EXPECT_LT(seconds, 4.0) << "the box came only after " << seconds << " s";
    // A window that waits on the owner draws none (shots are slow on a loaded
    // machine, so a few are all that is asked).
    EXPECT_GE(frames, 2) << "the window stopped drawing while the paste waited";
    EXPECT_NE(fileText(program.outputPath).find("debug: nothing pasted: the clipboard's owner did not answer\n"),
              std::string::npos);

    // The owner answers now, with a red background; then a paste that is
    // answered, of a blue one. Undoing that one gives the grey of before:
    // the late answer was not applied between them.
    owner.tell("answer\n");
    ASSERT_TRUE(waitFor([&] { return owner.said("answered"); }));
    pressKeys(box, "Return");
    ASSERT_TRUE(waitUntilGone("^Not pasted$", 10));
    serve("blue.palvane", setupText(scene(0, 0, 1), ""));
    pressKeys(window, "ctrl+v");
    ASSERT_TRUE(showsBackground({0, 0, 255})) << "the answered paste did not apply";
    pressKeys(window, "ctrl+z");
    EXPECT_TRUE(showsBackground({128, 128, 128})) << "undo did not give the scene before the paste";
    EXPECT_NE(background(), (std::vector<int>{255, 0, 0})) << "the late answer was applied";
}

// An owner that starts a transfer in pieces and stops after three: the
// window draws on, the box comes after the silence, and the next paste works
// as the first did.
TEST_F(HostileClipboard, AnOwnerThatStopsMidTransferGetsItsBoxAndTheNextPasteWorks) {
    ASSERT_TRUE(start());
    std::string red = setupText(scene(1, 0, 0), "");
    std::string path = writeText("red.palvane", red + std::string(100 * 1000, ' '));
    Helper owner;
    owner.start({MUTE_CLIPBOARD_OWNER, "--pieces", "3", path});
    ASSERT_TRUE(waitFor([&] { return owner.said("owning"); })) << "the owner did not take the clipboard";
    pressKeys(window, "ctrl+v");
    ASSERT_TRUE(waitFor([&] { return owner.said("piece 3"); }, 30)) << "the transfer never started";
    auto silent = std::chrono::steady_clock::now();
    int frames = 0;
    std::string box = notPastedBoxWhileDrawing(&frames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - silent).count();
    std::printf("the box %.2f s after the last piece, %d frames drawn meanwhile\n", seconds, frames);
    ASSERT_FALSE(box.empty()) << "no \"Not pasted\" box";
    // About the owner's two seconds of patience; a loaded machine brings the box later.
    EXPECT_LT(seconds, 4.0) << "the box came only after " << seconds << " s";
    EXPECT_GE(frames, 2) << "the window stopped drawing while the transfer stalled";
    pressKeys(box, "Return");
    ASSERT_TRUE(waitUntilGone("^Not pasted$", 10));
    EXPECT_TRUE(showsBackground({128, 128, 128})) << "part of a transfer was applied";

    serve("blue.palvane", setupText(scene(0, 0, 1), ""));
    pressKeys(window, "ctrl+v");
    EXPECT_TRUE(showsBackground({0, 0, 255})) << "the paste after a stalled one did not apply";
}

// A copied setup reaches programs that ask for Latin-1 STRING as well as UTF8_STRING.
TEST_F(HostileClipboard, ACopiedSetupIsOfferedAsEitherKindOfText) {
    ASSERT_TRUE(start());
    pressKeys(window, "ctrl+shift+c");
    for (const char* target : {"UTF8_STRING", "STRING"}) {
        std::string copied;
        EXPECT_TRUE(waitFor([&] {
            copied = commandOutput(std::string("timeout 5 xclip -o -selection clipboard -t ") + target + " 2>/dev/null");
            return copied.find("\"format\": \"palvane-setup\"") != std::string::npos;
        }, 20)) << target << ": " << copied;
    }
}

// An image on the clipboard is no text, and is said so.
TEST_F(HostileClipboard, AnImageAloneIsNoText) {
    ASSERT_TRUE(start());
    std::string path = writeText("image.png", "\x89PNG\r\n\x1a\n not text");
    Helper owner;
    owner.start({MUTE_CLIPBOARD_OWNER, "--image", path});
    ASSERT_TRUE(waitFor([&] { return owner.said("owning"); })) << "the owner did not take the clipboard";
    refusedOnPaste("the clipboard holds no text");
}

TEST_F(HostileClipboard, TextLargerThanASetupFileMayBeIsRefusedAndOneMebibyteIsRead) {
    ASSERT_TRUE(start());
    std::string blue = setupText(scene(0, 0, 1), "");
    const std::size_t mebibyte = std::size_t(1) << 20;
    serve("huge.txt", std::string(100 * 1000 * 1000, ' '));
    refusedOnPaste("it is larger than 1 MiB");
    std::string justOver = blue + std::string(mebibyte + 1 - blue.size(), ' ');
    serve("over.palvane", justOver);
    refusedOnPaste("it is larger than 1 MiB");
    EXPECT_TRUE(showsBackground({128, 128, 128}));
    serve("exact.palvane", blue + std::string(mebibyte - blue.size(), ' '));
    pressKeys(window, "ctrl+v");
    EXPECT_TRUE(showsBackground({0, 0, 255})) << "a setup of exactly 1 MiB was not read";
}

TEST_F(HostileClipboard, TextNotUtf8AndASetupNested80000DeepAreRefusedWithTheirReasons) {
    ASSERT_TRUE(start());
    serve("latin1.txt", "{\"format\": \"palvane-setup\", \"caf\xe9\": 1}");
    refusedOnPaste("the clipboard's text is not UTF-8");
    std::string deep = "{\"format\": \"palvane-setup\", \"version\": 1, \"scene\": {\"a\": " + std::string(80000, '[') +
                       std::string(80000, ']') + ", \"b\": 1}}";
    serve("deep.palvane", deep);
    refusedOnPaste("its values are nested deeper than 64");
    EXPECT_TRUE(showsBackground({128, 128, 128}));

    std::string path = writeText("deep-file.palvane", deep);
    stopProgram(program);
    program = startProgram(PALVANE_BINARY, folder.path(), {path});
    std::string box = waitForWindow("^Setup not opened$", 30);
    ASSERT_FALSE(box.empty()) << "the deep file got no refusal";
    EXPECT_NE(fileText(program.outputPath)
                  .find("debug: setup not opened (its values are nested deeper than 64): " + path + "\n"),
              std::string::npos)
        << fileText(program.outputPath);
    pressKeys(box, "Return");
    window = waitForWindow(renderWindowName);
    EXPECT_TRUE(!window.empty() && waitFor([&] { return childGeometry(window).width == 700; }, 20))
        << "the program did not go on after the refusal";
}

}  // namespace
