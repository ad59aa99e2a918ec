// Runnable examples from the real binary: saved from the blend drawer
// through the real GTK dialog and run in headless Chromium, giving the
// window's pixel; and written by `palvane --example` with no display at all,
// compiled and run, or refused with exit status 2 and the reason.
#include "drawer_session.h"
#include "image_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

const std::vector<int> frontOverBack = {120, 120, 40};

std::vector<int> centreOf(const std::string& output) {
    std::size_t at = output.find("centre: ");
    if (at == std::string::npos) return {};
    std::istringstream in(output.substr(at + 8));
    std::vector<int> c(3, -1);
    in >> c[0] >> c[1] >> c[2];
    return c;
}

bool near(const std::vector<int>& seen, const std::vector<int>& wanted) {
    if (seen.size() < 3) return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(seen[std::size_t(c)] - wanted[std::size_t(c)]) > 1) return false;
    return true;
}

std::string pageCentre(const TempFolder& folder, const std::string& page) {
    return commandOutput("timeout 60 chromium --headless --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader "
                         "--disable-background-networking --disable-component-update --disable-sync --no-first-run "
                         "--user-data-dir=" + folder.file("profile") + " --dump-dom file://" + page + " 2>/dev/null");
}

class ExampleEndToEnd : public BlendDrawerEndToEnd {};

TEST_F(ExampleEndToEnd, SavedFromTheDrawerItRunsAndGivesTheWindowsPixel) {
    HeadlessPanel drawer(drawerLayout());
    ASSERT_TRUE(openDrawer(drawer)) << "b did not open the drawer";
    ASSERT_TRUE(chooseInDrawer(drawer, "front save as example", "item WebGL 2 (HTML)"));
    std::string dialog = waitForWindow("^Save Example$", 20);
    ASSERT_FALSE(dialog.empty()) << "no Save Example dialog";
    pressKeys(dialog, "Return");  // the name it suggests, in the current folder
    std::string saved = folder.file("palvane-example.html");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(saved) && visibleWindows("^Save Example$").empty(); }, 20));
    // The window drawn again where the dialog lay over it: a slow frame comes later.
    std::vector<int> window;
    ASSERT_TRUE(waitFor([&] {
        window = pixel(layerX, layerY);
        return near(window, frontOverBack);
    }, 20)) << window[0] << " " << window[1] << " " << window[2];
    std::string page = pageCentre(folder, saved);
    EXPECT_TRUE(near(centreOf(page), window)) << page.substr(0, 400);
}

struct Outcome {
    int code;
    std::string err;
};

// Without a display: DISPLAY unset for the program alone.
Outcome runWithoutDisplay(const TempFolder& folder, const std::string& arguments) {
    std::string err = folder.file(".err");
    std::string code = commandOutput("cd " + folder.path() + " && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 " PALVANE_BINARY " " +
                                     arguments + " >/dev/null 2>" + err + "; echo $?");
    return {std::stoi(code), fileText(err)};
}

TEST(ExampleCommandLine, WritesAnExampleThatRunsOrSaysWhyNot) {
    TempFolder folder;
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    Outcome written = runWithoutDisplay(folder, "--example opengl -o example.c");
    ASSERT_EQ(written.code, 0) << written.err;
    EXPECT_EQ(written.err, "");
    // Built as its comment says, and run on this display.
    std::string ran = commandOutput("cd " + folder.path() + " && cc -w example.c -lGL -lglut -o example && ./example 2>&1");
    // The default scene's stages: the back added (GL_ONE, GL_ONE) to black, the front over it by its alpha.
    EXPECT_TRUE(near(centreOf(ran), frontOverBack)) << ran;

    const struct {
        const char* what;
        std::string arguments, reason;
    } refused[] = {
        {"a target it does not write", "--example metal -o x.m",
         "palvane: no example target metal: opengl, vulkan, webgl2, webgpu, three or canvas\n"},
        {"a setup that cannot be read", "--example webgl2 missing.palvane -o x.html", "palvane: missing.palvane: "},
        {"an output that cannot be written", "--example canvas -o no/such/folder/x.html", "palvane: no/such/folder/x.html: "},
        {"no output", "--example canvas", "palvane: --example needs -o FILE\n"},
        {"a FIFO under the name", "--example canvas -o fifo",
         "palvane: fifo: it is not a regular file (a FIFO, a device or a socket)\n"},
        {"a read-only file under the name", "--example canvas -o kept.html", "palvane: kept.html: it is read-only\n"},
    };
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    folder.write("kept.html", std::vector<unsigned char>{'k'});
    ASSERT_EQ(chmod(folder.file("kept.html").c_str(), 0444), 0);
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        Outcome outcome = runWithoutDisplay(folder, r.arguments);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.err.rfind(r.reason, 0), 0u) << outcome.err;
    }
    struct stat kept {};
    EXPECT_TRUE(stat(folder.file("fifo").c_str(), &kept) == 0 && S_ISFIFO(kept.st_mode)) << "the FIFO was replaced";
    EXPECT_EQ(fileText(folder.file("kept.html")), "k");
}

// A texture far larger than an example should carry (a 35-byte GIF of 4096 ×
// 4096) is carried at 512 a side, and the file says so.
TEST(ExampleCommandLine, AHugeTextureIsCarriedSmallerAndSaysSo) {
    TempFolder folder;
    folder.write("back.tga", gifOfScreen(4096, 4096));
    folder.write("front.tga", solidTga(40, 200, 40, 128));
    Outcome written = runWithoutDisplay(folder, "--example opengl -o example.c");
    ASSERT_EQ(written.code, 0) << written.err;
    std::string text = fileText(folder.file("example.c"));
    EXPECT_LT(text.size(), std::size_t(8) << 20) << "the C file carries the whole texture";
    EXPECT_NE(text.find("back: its texture of 4096 x 4096 texels is carried at 512 x 512"), std::string::npos);
    EXPECT_NE(text.find("texture(512, 512, layer0Texels)"), std::string::npos);
}

}  // namespace
