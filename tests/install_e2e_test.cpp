// Installation as a user gets it: `cmake --install` into a fresh prefix, the
// installed menu entry validated and started as a desktop starts it (its Exec
// in its Path) on the test display; and the Debian package's contents.
#include "desktop_driver.h"
#include "temp_folder.h"
#include "window_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string renderWindowName = "^Palvane v0\\.2 :: ";

std::string entryValue(const std::string& entryPath, const std::string& key) {
    std::ifstream in(entryPath);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// One install into a prefix for the checks of the installed tree, and one
// package, built in the background while they run, for the checks of the
// package: building it takes most of this test's time.
struct Installed {
    TempFolder prefix, packageFolder;
    std::shared_future<std::string> package;  // the .deb's path, "" when none was built
};

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        installed = new Installed;
        commandOutput("cmake --install " PALVANE_BUILD_DIR " --prefix " + installed->prefix.path() +
                      " >/dev/null 2>&1");
        std::string out = installed->packageFolder.path();
        installed->package = std::async(std::launch::async, [out] {
                                 commandOutput("cpack -G DEB --config " PALVANE_BUILD_DIR "/CPackConfig.cmake -B " +
                                               out + " >/dev/null 2>&1");
                                 std::string deb = commandOutput("ls " + out + "/palvane_*.deb 2>/dev/null | head -n1");
                                 if (!deb.empty()) deb.pop_back();
                                 return deb;
                             }).share();
    }
    static void TearDownTestSuite() {
        installed->package.wait();
        delete installed;
    }
    const TempFolder& prefix = installed->prefix;
    static Installed* installed;
};

Installed* Install::installed = nullptr;

TEST_F(Install, TheMenuEntryStartsTheProgramOnItsSamplesWithNoBox) {
    std::string entry = prefix.file("share/applications/palvane.desktop");
    EXPECT_EQ(commandOutput("desktop-file-validate " + entry + " 2>&1; echo $?"), "0\n");
    EXPECT_EQ(entryValue(entry, "Icon"), "palvane");
    EXPECT_TRUE(std::ifstream(prefix.file("share/icons/hicolor/64x64/apps/palvane.png")).good());
    std::string exec = entryValue(entry, "Exec"), folder = entryValue(entry, "Path");
    EXPECT_EQ(exec, prefix.file("bin/palvane") + " %F");
    EXPECT_EQ(folder, prefix.file("share/palvane/samples"));
    EXPECT_NE(entryValue(entry, "MimeType").find("image/png;"), std::string::npos);
    EXPECT_NE(entryValue(entry, "MimeType").find("image/x-tga;"), std::string::npos);

    // From the menu: no file for %F.
    RunningProgram program = startProgram(prefix.file("bin/palvane"), folder);
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    // The panel is built after both loads and their boxes, if any.
    EXPECT_TRUE(waitFor([&] { return childGeometry(window).width > 0; }, 20));
    EXPECT_TRUE(visibleWindows("^HATA$").empty()) << "a sample did not load";

    // The back layer's blue top-left corner, where the front one is clear;
    // the front layer's opaque cyan marker in its bottom-left corner.
    EXPECT_TRUE(waitForPixel(window, 225, 87, [](const std::vector<int>& p) { return p[2] > 150 && p[0] < 100; }))
        << "the window does not show the sample back layer";
    EXPECT_TRUE(waitForPixel(window, 245, 315,
                             [](const std::vector<int>& p) { return p[0] < 40 && p[1] > 200 && p[2] > 230; }))
        << "the window does not show the sample front layer";
    stopProgram(program);
}

// Opened with Palvane from a file manager: the entry's Exec with the file's
// path for %F, in the entry's Path. The PNG lands on the front layer, over
// the sample back layer.
TEST_F(Install, TheEntryOpensAPngHandedToItOnTheFrontLayer) {
    TempFolder files;
    std::string entry = prefix.file("share/applications/palvane.desktop");
    std::string exec = entryValue(entry, "Exec"), folder = entryValue(entry, "Path");
    ASSERT_EQ(exec.substr(exec.size() - 3), " %F");
    std::string png = files.file("magenta sprite.png");  // a space, as file names have
    ASSERT_EQ(commandOutput("convert -size 8x8 xc:magenta '" + png + "' 2>&1; echo $?"), "0\n");

    RunningProgram program = startProgram(exec.substr(0, exec.size() - 3), folder, {png});
    std::string window = waitForWindow(renderWindowName);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(waitFor([&] { return childGeometry(window).width > 0; }, 20));
    EXPECT_TRUE(visibleWindows("^HATA$").empty()) << "the PNG did not load";
    EXPECT_TRUE(waitForPixel(window, 250, 310,
                             [](const std::vector<int>& p) { return p[0] > 240 && p[1] < 15 && p[2] > 240; }))
        << "the front layer does not show the PNG";
    stopProgram(program);
}

// The setups' type as shared-mime-info builds its database from the
// installed file, and the entry that opens it.
TEST_F(Install, SetupFilesAreATypeTheEntryOpens) {
    std::string mime = prefix.file("share/mime");
    ASSERT_EQ(commandOutput("update-mime-database " + mime + " >/dev/null 2>&1; echo $?"), "0\n");
    std::ifstream globs(mime + "/globs2");
    std::string all((std::istreambuf_iterator<char>(globs)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find(":application/x-palvane-setup:*.palvane"), std::string::npos) << all;
    std::string entry = prefix.file("share/applications/palvane.desktop");
    EXPECT_NE(entryValue(entry, "MimeType").find("application/x-palvane-setup;"), std::string::npos);
}

TEST_F(Install, ThePackageHoldsTheProgramTheSamplesAndTheEntry) {
    std::string deb = installed->package.get();
    ASSERT_FALSE(deb.empty()) << "no package was built";
    std::string files = commandOutput("dpkg-deb -c " + deb);
    for (const char* path : {"./usr/bin/palvane", "./usr/share/palvane/samples/front.tga",
                             "./usr/share/palvane/samples/back.tga", "./usr/share/applications/palvane.desktop",
                             "./usr/share/icons/hicolor/64x64/apps/palvane.png",
                             "./usr/share/mime/packages/palvane-setup.xml",
                             "./usr/share/metainfo/io.github.palvane.palvane.metainfo.xml"})
        EXPECT_NE(files.find(path), std::string::npos) << path;
    std::string entryPath =
        commandOutput("dpkg-deb --fsys-tarfile " + deb + " | tar -xO ./usr/share/applications/palvane.desktop");
    EXPECT_NE(entryPath.find("Path=/usr/share/palvane/samples\n"), std::string::npos) << entryPath;
}

// The AppStream metainfo as software centres read it, validated pedantically
// (offline: the validator checks no addresses).
TEST_F(Install, TheMetainfoValidatesPedantically) {
    std::string metainfo = prefix.file("share/metainfo/io.github.palvane.palvane.metainfo.xml");
    std::string said = commandOutput("appstreamcli validate --pedantic --no-net " + metainfo + " 2>&1; echo $?");
    EXPECT_NE(said.find("Validation was successful."), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.size() - 2), "0\n") << said;
}

// Debian's own checker has nothing to say of the package: no error, no warning.
TEST_F(Install, LintianFindsNoErrorAndNoWarning) {
    std::string deb = installed->package.get();
    ASSERT_FALSE(deb.empty()) << "no package was built";
    std::string said = commandOutput("lintian --tag-display-limit 0 " + deb + " 2>&1");
    std::istringstream lines(said);
    std::string complaints;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) complaints += line + "\n";
    EXPECT_EQ(complaints, "") << said;
}

// The installed manual page renders without a warning and names every key of
// the render window's table.
TEST_F(Install, TheManualPageRendersAndNamesEveryKey) {
    std::string page = prefix.file("share/man/man1/palvane.1.gz");
    ASSERT_EQ(commandOutput("man --warnings -l " + page + " 2>&1 >/dev/null"), "") << "man warned";
    std::string text = commandOutput("MANWIDTH=120 man -l " + page + " 2>/dev/null");
    std::size_t keys = text.find("\nKEYS\n"), files = text.find("\nFILES\n");
    ASSERT_NE(keys, std::string::npos) << text;
    std::set<std::string> terms;
    std::istringstream lines(text.substr(keys, files - keys));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("       ", 0) != 0 || line[7] == ' ') continue;  // a term, not its description
        std::istringstream names(line.substr(7));
        for (std::string name; std::getline(names, name, ',');) terms.insert(name.substr(name[0] == ' ' ? 1 : 0));
    }
    for (int r = 0; r < windowKeyRowCount; ++r) {
        std::istringstream names(WindowKeyRows[r].keys);
        for (std::string name; names >> name;) EXPECT_TRUE(terms.count(name)) << name << " is not in the manual's keys";
    }
}

TEST_F(Install, ThePackageNamesTheLibrariesTheProgramUses) {
    std::string deb = installed->package.get();
    ASSERT_FALSE(deb.empty()) << "no package was built";
    std::string depends = commandOutput("dpkg-deb -f " + deb + " Depends");
    for (const char* library : {"libgl1", "libglut", "libgtk-3-0"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
}

}  // namespace
