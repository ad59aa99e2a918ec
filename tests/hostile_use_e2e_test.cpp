// The real binary under the hands of a careless or unlucky user: a FIFO where a
// texture should be, a texture folder that does not exist, a German desktop.
// Each ends in a defined outcome, and the program keeps answering.
#include "desktop_driver.h"
#include "german_locale.h"
#include "panel_driver.h"
#include "panel_layout.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";
const std::string boxName = "^HATA$";
const int layerX = 250, layerY = 600 - 290;  // inside the layers, away from the spheres
const int sphereX = 520, sphereY = 150;      // on the green sphere, clear of the layers
const int backgroundX = 20, backgroundY = 20;

class HostileUse : public ::testing::Test {
protected:
    void TearDown() override {
        // A FIFO the program did wait on gets a writer, so that it can be stopped.
        for (const std::string& fifo : fifos) {
            int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
        stopProgram(program);
        waitUntilGone(renderWindowName, 10);
    }

    std::string makeFifo(const std::string& name) {
        std::string path = folder.file(name);
        mkfifo(path.c_str(), 0600);
        fifos.push_back(path);
        return path;
    }

    // Starts the program in the folder; true once its panel is there, closing
    // the boxes start-up shows on the way and counting them.
    bool start(int* boxes = nullptr) {
        program = startProgram(PALVANE_BINARY, folder.path());
        window = waitForWindow(renderWindowName);
        if (window.empty()) return false;
        int closed = 0;
        bool panel = waitFor(
            [&] {
                if (childGeometry(window).width == 700) return true;
                for (const std::string& box : visibleWindows(boxName)) {
                    pressKeys(box, "Return");
                    waitUntilGone(boxName, 5);
                    ++closed;
                }
                return false;
            },
            20);
        if (boxes != nullptr) *boxes = closed;
        return panel;
    }

    std::vector<int> pixel(int x, int y) {
        Screenshot shot = screenshotOf(window);
        if (shot.width <= x || shot.height <= y) return {-1, -1, -1};
        const unsigned char* p = shot.at(x, y);
        return {p[0], p[1], p[2]};
    }

    TempFolder folder;
    RunningProgram program;
    std::string window;
    std::vector<std::string> fifos;
};

TEST_F(HostileUse, AFifoTypedAsATexturePathGetsTheBoxAndTheProgramGoesOn) {
    folder.write("back.tga", solidTga(200, 0, 0, -1));
    folder.write("front.tga", solidTga(0, 0, 0, 0));
    std::string fifo = makeFifo("pipe.tga");
    ASSERT_TRUE(start());
    PanelDriver panel(window);
    panel.edit("Back Texture:", "ctrl+a", fifo);
    auto clicked = std::chrono::steady_clock::now();
    panel.click("Reload Textures");
    // Quiet, it comes in well under a second (GTK starting with it); a
    // program waiting on the FIFO never shows it. The bound leaves room for a
    // machine loaded with other tests.
    std::string box = waitForWindow(boxName, 20);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
    ASSERT_FALSE(box.empty()) << "no box: the program waits on the FIFO";
    EXPECT_LT(seconds, 10.0) << "the box came only after " << seconds << " s";
    std::printf("box after %.2f s\n", seconds);
    pressKeys(box, "Return");
    ASSERT_TRUE(waitUntilGone(boxName, 5));
    EXPECT_NE(fileText(program.outputPath).find("debug: texture not loaded (a FIFO): " + fifo + "\n"),
              std::string::npos)
        << fileText(program.outputPath);

    ASSERT_TRUE(waitFor([&] { return pixel(sphereX, sphereY)[1] > 100; })) << "the green sphere is drawn";
    panel.click("Render background");
    EXPECT_TRUE(waitFor([&] { return pixel(sphereX, sphereY)[1] < 10; })) << "a click after the box did nothing";
}

TEST_F(HostileUse, AFifoWhereADefaultTextureShouldBeIsAFailedLoadAtStartUp) {
    makeFifo("back.tga");
    folder.write("front.tga", solidTga(0, 0, 0, 0));  // clear: the back layer shows through
    int boxes = 0;
    ASSERT_TRUE(start(&boxes)) << "the window never got its panel";
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(waitFor([&] { return pixel(layerX, layerY) == std::vector<int>{255, 255, 255}; }))
        << "the back layer is not the white square of a failed load";
}

TEST_F(HostileUse, AFolderThatDoesNotExistLeavesNothingLoadingFromTheOldOne) {
    folder.write("back.tga", solidTga(0, 0, 200, -1));
    folder.write("red.tga", solidTga(200, 0, 0, -1));
    folder.write("front.tga", solidTga(0, 0, 0, 0));
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitFor([&] { return pixel(layerX, layerY)[2] > 190; })) << "the blue back layer of start-up";
    PanelDriver panel(window);
    panel.edit("Back Texture:", "ctrl+a", "red.tga");  // relative: resolved against the folder
    panel.click("Reload Textures");
    ASSERT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(layerX, layerY);
        return p[0] > 190 && p[2] < 10;
    })) << "the relative path did not reload into the red back layer";
    EXPECT_TRUE(visibleWindows(boxName).empty());

    panel.edit("Texture Path:", "ctrl+a", folder.file("no-such-folder"));
    panel.click("Reload Textures");
    std::string box = waitForWindow(boxName, 10);
    ASSERT_FALSE(box.empty()) << "the relative path loaded from some other folder";
    pressKeys(box, "Return");
    ASSERT_TRUE(waitUntilGone(boxName, 5));
    EXPECT_TRUE(waitFor([&] { return pixel(layerX, layerY) == std::vector<int>{255, 255, 255}; }))
        << "the red layer is still there";

    // The field is framed red and says why right under it.
    // Once the panel has drawn it: its frames come on their own.
    panel.layout().frame();
    ControlRect field = panel.layout().control("Texture Path:");
    int red = 0;
    EXPECT_TRUE(waitFor([&] {
        Screenshot shot = screenshotOf(window);
        if (shot.height != 600) return false;
        red = 0;
        for (int y = int(field.y1) + 1; y < int(field.y1) + 14; ++y)
            for (int x = int(field.x0); x < int(field.x1); ++x) {
                const unsigned char* p = shot.at(x, 600 - panelHeight() + y);
                red += p[0] > 190 && p[1] < 60 && p[2] < 60;
            }
        return red > 100;
    })) << "no refusal under the Texture Path field: " << red << " red pixels";
    EXPECT_NE(fileText(program.outputPath).find("debug: texture path not entered ("), std::string::npos)
        << fileText(program.outputPath);
}

TEST_F(HostileUse, InAGermanLocaleNumbersStayWithAPoint) {
    ASSERT_EQ(useGermanLocale(), "");
    folder.write("back.tga", solidTga(60, 40, 20, -1));
    folder.write("front.tga", solidTga(200, 100, 0, 128));
    ASSERT_TRUE(start());
    PanelDriver panel(window);
    panel.click("...##back");  // GTK starts, and sets the locale
    std::string chooser = waitForWindow("^Open Texture$");
    ASSERT_FALSE(chooser.empty());
    pressKeys(chooser, "Escape");
    ASSERT_TRUE(waitUntilGone("^Open Texture$", 10));

    panel.edit("blu:", "ctrl+a", "0.5", true, true);  // ctrl+click: typing in, at any frame rate
    EXPECT_TRUE(waitFor([&] {
        std::vector<int> p = pixel(backgroundX, backgroundY);
        return p[0] == 0 && p[1] == 0 && std::abs(p[2] - 128) <= 1;
    })) << "the background is not 0.5 blue: " << pixel(backgroundX, backgroundY)[2];

    Geometry render = windowGeometry(window);
    movePointer(render.x + layerX, render.y + layerY);
    std::string copied;
    EXPECT_TRUE(waitFor([&] {
        pressKeys(window, "c");
        copied = commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null");
        return copied.find("screen: ") != std::string::npos;
    })) << "nothing copied";
    EXPECT_NE(copied.find("(1.00 1.00 1.00 1.00)"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("1,00"), std::string::npos) << copied;
}

}  // namespace
