// The manual as a reader meets it: every link of the README and of the
// manual's pages leads to a file there (and to a heading, where it names
// one), every page is reached from the README, every picture they show is
// one that docs/pictures.txt lists, and each of those is what
// `palvane --render` makes now, with no display, of the setup of its name
// beside it: a change that alters a picture shows here.
#include "png_picture.h"
#include "temp_folder.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path source = PALVANE_SOURCE_DIR;
const std::string binary = PALVANE_BINARY;

std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> manualPages() {
    std::vector<fs::path> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

// A heading's anchor as a Markdown renderer makes it: lower case, spaces to
// hyphens, every other mark but hyphens and underscores left out.
std::set<std::string> anchorsOf(const std::string& text) {
    std::set<std::string> anchors;
    std::istringstream lines(text);
    std::string line;
    bool fenced = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (fenced || line.empty() || line[0] != '#') continue;
        std::string title = line.substr(line.find_first_not_of('#'));
        std::string anchor;
        for (char c : title) {
            unsigned char u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '_') anchor += char(std::tolower(u));
            else if (c == ' ') anchor += '-';
        }
        if (!anchor.empty() && anchor[0] == '-') anchor.erase(0, 1);
        anchors.insert(anchor);
    }
    return anchors;
}

TEST(HeadlessManual, EveryLinkLeadsSomewhere) {
    std::vector<fs::path> files = manualPages();
    files.push_back(source / "README.md");
    const std::regex link(R"(\]\(([^)\s]+)\))");
    for (const fs::path& file : files) {
        std::string text = textOf(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
            std::string target = (*it)[1];
            if (target.rfind("http", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
            SCOPED_TRACE(file.filename().string() + ": " + target);
            std::string path = target.substr(0, target.find('#'));
            std::string anchor = target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1);
            fs::path reached = path.empty() ? file : file.parent_path() / path;
            ASSERT_TRUE(fs::exists(reached)) << "no such file";
            if (!anchor.empty()) {
                EXPECT_EQ(anchorsOf(textOf(reached)).count(anchor), 1u) << "no such heading";
            }
        }
    }
}

// The pictures listed: the names docs/pictures.txt gives, in its order.
std::vector<std::string> listedPictures() {
    std::vector<std::string> names;
    std::istringstream lines(textOf(source / "docs/pictures.txt"));
    std::string line, name;
    while (std::getline(lines, line))
        if (std::istringstream(line) >> name && name[0] != '#') names.push_back(name);
    return names;
}

TEST(HeadlessManual, EveryPictureShownIsOneRenderMakes) {
    std::vector<std::string> listed = listedPictures();
    std::vector<fs::path> files = manualPages();
    files.push_back(source / "README.md");
    const std::regex picture(R"(!\[[^\]]*\]\((?:docs/)?pictures/([^)]+)\.png\))");
    for (const fs::path& file : files) {
        std::string text = textOf(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), picture); it != std::sregex_iterator(); ++it)
            EXPECT_NE(std::find(listed.begin(), listed.end(), (*it)[1].str()), listed.end())
                << file.filename() << " shows " << (*it)[1] << ".png, which docs/pictures.txt does not list";
    }
    for (const fs::path& page : manualPages()) {
        if (page.filename() == "development.md") continue;  // how it is built: nothing to look at
        EXPECT_TRUE(std::regex_search(textOf(page), picture)) << page.filename() << " shows no picture";
    }
}

TEST(HeadlessManual, TheReadmeLeadsToEveryPage) {
    std::string readme = textOf(source / "README.md");
    for (const fs::path& page : manualPages())
        EXPECT_NE(readme.find("](docs/" + page.filename().string() + ")"), std::string::npos) << page.filename();
}

// Another build of Mesa or another processor may round a blended colour a
// step or two apart here and there; a changed scene, grid or label moves far
// more than one byte in a hundred.
TEST(HeadlessManual, EachPictureIsWhatRenderMakesNow) {
    TempFolder folder;
    std::istringstream lines(textOf(source / "docs/pictures.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, options, word;
        if (!(words >> name) || name[0] == '#') continue;
        while (words >> word) options += " '" + word + "'";
        SCOPED_TRACE(name);
        std::string made = folder.file(name + ".png");
        ToolRun run = runTool("cd '" + (source / "docs/pictures").string() + "' && env -u DISPLAY -u XAUTHORITY '" +
                              binary + "' --render '" + name + ".palvane' -o '" + made + "'" + options);
        ASSERT_EQ(run.status, 0) << run.output;
        Picture now = readPng(made), kept = readPng((source / "docs/pictures" / (name + ".png")).string());
        ASSERT_GT(kept.width, 0) << "docs/pictures/" << name << ".png cannot be read: run docs/make_pictures.sh";
        ASSERT_EQ(now.width, kept.width);
        ASSERT_EQ(now.height, kept.height);
        PictureDistance apart = distanceBetween(now, kept);
        EXPECT_LE(apart.differing, now.rgb.size() / 100) << "the picture is stale: run docs/make_pictures.sh";
        EXPECT_LE(apart.furthest, 2) << "the picture is stale: run docs/make_pictures.sh";
    }
}

}  // namespace
