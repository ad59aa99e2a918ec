// The real binary's command line: the texts and exit codes of --help,
// --version and the usage errors (printed before any window opens), and the
// files given, shown on the layers or answered with the error box.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

namespace {

// Runs the built program as a process of its own and judges it from outside: by exit code, printed
// text, window titles and screen pixels. Calls that end by themselves go through run(), which
// collects the code and both streams. The others start the program in a temporary folder, find its
// window by this title pattern, look at a pixel or count boxes, stop it, and then search its
// output for the reason given. Since windows are found by title, a test that starts the program
// twice waits for the first window to go before the second start.
const std::string renderWindowName = "^Palvane v0\\.2 :: ";

struct Outcome {
    int code;
    std::string out, err;
};

Outcome run(const TempFolder& folder, const std::string& arguments) {
    std::string out = folder.file(".out"), err = folder.file(".err");
    // The program's own output goes to the two files, so the text that comes back is just the exit
    // code echoed by the shell. The cd makes relative file arguments resolve in the test's folder.
    // A program that hangs is ended by timeout after 20 seconds and gives 124, which fails the
    // code check instead of blocking the test. The arguments are split by the shell, so "1.tga
    // 2.tga" arrives as two.
    std::string code = commandOutput("cd " + folder.path() + " && timeout 20 " PALVANE_BINARY " " + arguments + " >" +
                                     out + " 2>" + err + "; echo $?");
    // The echoed code ends in a newline, at which stoi stops: "2\n" gives 2.
    return {std::stoi(code), fileText(out), fileText(err)};
}

TEST(CommandLineEndToEnd, HelpVersionAndUsageErrorsPrintAndExitWithoutAWindow) {
    TempFolder folder;
    Outcome help = run(folder, "--help");
    EXPECT_EQ(help.code, 0);
    // rfind with position 0 can match at the very start or not at all, so this asks for the usage
    // line to come first and leaves the rest of the help free to change.
    EXPECT_EQ(help.out.rfind("Usage: palvane [FILE | BACK FRONT [L3 ... L8] | SETUP.palvane]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    Outcome version = run(folder, "--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "palvane 0.2.0\n");
    // The folder is empty, so none of these files exists: the arguments must be refused by their
    // form, before a file is looked for. Nine names are one more than the eight layers.
    struct Wrong {
        const char* arguments;
        const char* said;
    } wrongs[] = {{"--bogus", "palvane: unknown option --bogus\n"},
                  {"1.tga 2.tga 3.tga 4.tga 5.tga 6.tga 7.tga 8.tga 9.tga",
                   "palvane: at most 8 texture files, one a layer, 9 given\n"},
                  {"-x front.tga", "palvane: unknown option -x\n"}};
    for (const Wrong& wrong : wrongs) {
        SCOPED_TRACE(wrong.arguments);
        Outcome r = run(folder, wrong.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // A usage error prints its own line and then the same help that --help gives, but on the
        // error stream. Comparing with the captured help keeps the two texts from drifting apart.
        EXPECT_EQ(r.err, std::string(wrong.said) + help.out);
    }
    EXPECT_TRUE(visibleWindows(renderWindowName).empty());
}

// Whether the pixel inside both layers, away from the spheres, comes to be
// that colour once the panel is there.
bool layerShows(const std::string& window, const std::vector<int>& rgb) {
    std::vector<int> seen;
    // The child window must have a width before its pixels mean anything. The colour must then
    // match exactly in each channel, so a slight blend with the other layer counts as a miss.
    bool shown = waitFor([&] { return childGeometry(window).width > 0; }) &&
                 waitForPixel(window, 250, 310, [&](const std::vector<int>& p) { return p == rgb; }, 10, &seen);
    if (!shown) ADD_FAILURE() << "the layers show " << seen[0] << " " << seen[1] << " " << seen[2];
    return shown;
}

TEST(CommandLineEndToEnd, AFileGivenIsTheFrontLayerAndAMissingOneGetsTheBox) {
    TempFolder folder;
    // The default textures are there too, in colours unlike the PNG's, so the blue seen below can
    // come from nowhere but the file given.
    folder.write("back.tga", solidTga(200, 40, 40, -1));
    folder.write("front.tga", solidTga(40, 200, 40, 255));
    // The quotes keep the shell from reading the parentheses as its own syntax. The echoed code
    // stops the test here when the image could not be made.
    ASSERT_EQ(commandOutput("convert -size 8x8 xc:'rgb(30,60,250)' " + folder.file("blue.png") + "; echo $?"), "0\n");

    RunningProgram program = startProgram(PALVANE_BINARY, folder.path(), {"blue.png"});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(layerShows(window, {30, 60, 250})) << "the front layer is not the PNG";
    EXPECT_TRUE(visibleWindows("^HATA$").empty());
    stopProgram(program);
    // Without this wait the next waitForWindow could find the window of the program just stopped.
    waitUntilGone(renderWindowName, 10);

    // Two files are back then front, so front.tga moves to the back layer and the missing file is
    // the front's.
    program = startProgram(PALVANE_BINARY, folder.path(), {"front.tga", "missing.png"});
    window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 1) << "one box for the missing front texture";
    // The back layer is front.tga now, under a white front layer.
    EXPECT_TRUE(layerShows(window, {255, 255, 255}));
    stopProgram(program);
    // The argument was relative, yet the line must give the full path in the start folder.
    EXPECT_NE(
        fileText(program.outputPath).find("debug: texture not loaded (no such file): " + folder.file("missing.png")),
        std::string::npos)
        << fileText(program.outputPath);
}

// What a browser saves is read; files that end before their pixels each get
// the box and a line that says so and names them.
TEST(CommandLineEndToEnd, AWebpShowsAndFilesCutShortGetTheBoxAndTheirReason) {
    TempFolder folder;
    // The WebP is lossless so that its colour survives for the exact pixel check. At three bytes a
    // pixel, 64 by 64 pixels take 12288 bytes, so 6000 end the BMP amid its pixels. A GIF's header
    // and a full table of 256 colours take 781 bytes, so 900 reach just into its image data. The
    // commands are chained, so the code echoed is not 0 if one of them fails.
    std::string made = commandOutput(
        "cd " + folder.path() +
        " && /usr/bin/convert -size 8x8 xc:'rgb(30,60,250)' -define webp:lossless=true blue.webp"
        " && /usr/bin/convert -size 64x64 plasma: -depth 8 whole.bmp && head -c 6000 whole.bmp > cut.bmp"
        " && /usr/bin/convert -size 64x64 plasma: -depth 8 whole.gif && head -c 900 whole.gif > cut.gif; echo $?");
    ASSERT_EQ(made, "0\n");

    RunningProgram program = startProgram(PALVANE_BINARY, folder.path(), {"cut.bmp", "blue.webp"});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    // A count of one also shows that the WebP, given as the front, raised no box.
    EXPECT_EQ(closeBoxesUntilThePanel(window), 1) << "one box, for the BMP";
    EXPECT_TRUE(layerShows(window, {30, 60, 250})) << "the front layer is not the WebP";
    stopProgram(program);
    waitUntilGone(renderWindowName, 10);
    // The size in the reason is the length that head left, so the message must report the real
    // file.
    EXPECT_NE(fileText(program.outputPath)
                  .find("debug: texture not loaded (the BMP ends before its pixels (the file has 6000 bytes)): " +
                        folder.file("cut.bmp") + "\n"),
              std::string::npos)
        << fileText(program.outputPath);

    program = startProgram(PALVANE_BINARY, folder.path(), {"cut.gif", "blue.webp"});
    window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(closeBoxesUntilThePanel(window), 1) << "one box, for the GIF";
    stopProgram(program);
    EXPECT_NE(fileText(program.outputPath)
                  .find("debug: texture not loaded (the GIF ends before its pixels (the file has 900 bytes)): " +
                        folder.file("cut.gif") + "\n"),
              std::string::npos)
        << fileText(program.outputPath);
}

// Colour and alpha get the same two factors, in step with alphaLinked. The names go into the JSON
// unescaped, so they must hold no quotes or backslashes.
std::string layerJson(const char* texture, const char* source, const char* destination) {
    return std::string("{\"texture\": \"") + texture +
           "\", \"visible\": true, \"spinning\": false, \"spinAngle\": 0, \"premultiplied\": false, "
           "\"srgbTexture\": false, \"blend\": {\"source\": \"" + source + "\", \"destination\": \"" + destination +
           "\", \"colourEquation\": \"GL_FUNC_ADD\", \"alphaLinked\": true, \"alphaSource\": \"" + source +
           "\", \"alphaDestination\": \"" + destination +
           "\", \"alphaEquation\": \"GL_FUNC_ADD\", \"constant\": [0, 0, 0, 0], \"logicOp\": \"off\", "
           "\"writeMask\": [true, true, true, true]}}";
}

// A setup beside its own textures, opened from a folder that holds neither
// back.tga nor front.tga: the scene is the setup's, with no box on the way.
TEST(CommandLineEndToEnd, ASetupIsTheStartUpSceneAndOnlyItsTexturesAreRead) {
    TempFolder empty, setups;
    setups.write("under.tga", solidTga(200, 40, 40, -1));
    setups.write("over.tga", solidTga(40, 200, 40, 255));
    std::string scene =
        "{\"background\": [0, 0, 0], \"spheres\": true, \"rotation\": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, "
        "1], \"translation\": [0, 0], \"textureFolder\": \".\", \"renderTarget\": \"window\", \"targetSamples\": 1, "
        "\"markOverOne\": false, \"compare\": false, \"compareTarget\": \"GL_SRGB8_ALPHA8\", \"compareSplit\": 0.5}";
    // The back layer replaces the background (one, zero) and the front adds to it (one, one):
    // 200+40, 40+200 and 40+40 give the 240, 240, 80 looked for below. Neither texture alone has
    // that colour.
    std::string text = "{\"format\": \"palvane-setup\", \"version\": 1, \"scene\": " + scene +
                       ", \"back\": " + layerJson("under.tga", "GL_ONE", "GL_ZERO") +
                       ", \"front\": " + layerJson("over.tga", "GL_ONE", "GL_ONE") + "}";
    std::string path = setups.write("start.palvane", std::vector<unsigned char>(text.begin(), text.end()));

    RunningProgram program = startProgram(PALVANE_BINARY, empty.path(), {path});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(layerShows(window, {240, 240, 80})) << "the layers are not the setup's, added";
    EXPECT_TRUE(visibleWindows("^HATA$").empty()) << "a default texture was read";
    stopProgram(program);
    std::string said = fileText(program.outputPath);
    // The setup's textures have other names, so a mention of back.tga would mean that the default
    // was tried.
    EXPECT_EQ(said.find("back.tga"), std::string::npos) << said;
    waitUntilGone(renderWindowName, 10);

    // One that cannot be read names itself in the box, and the defaults follow.
    std::string broken = setups.write("broken.palvane", {'{', '"'});
    program = startProgram(PALVANE_BINARY, empty.path(), {broken});
    window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    // This box has a title of its own, unlike the one for textures, and the main window must exist
    // although the setup failed.
    std::string box = waitForWindow("^Setup not opened$");
    EXPECT_FALSE(box.empty());
    stopProgram(program);
    EXPECT_NE(fileText(program.outputPath).find("debug: setup not opened (it is not JSON): " + broken + "\n"),
              std::string::npos)
        << fileText(program.outputPath);
}

}  // namespace
