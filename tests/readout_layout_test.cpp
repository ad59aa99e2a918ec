// How the readout is set in a room of a given size, with a font of fixed
// width: whole where it fits, long lines broken after a comma before any
// cut, and "..." only where lines must be left out.
#include "readout_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// At 6 per character the widths can be worked out by hand: the 52-character "src" line takes 312
// and the 67-character "= 1.434" line takes 402.
const float charWidth = 6.0f;
const TextWidth fixedWidth = [](const std::string& text, int) { return charWidth * float(text.size()); };
const std::vector<ReadoutMetrics> oneFont = {ReadoutMetrics()};

// The last line is the telling one: at 402 it is just too wide for a scene 400 across, while a
// break after its only comma leaves pieces of 43 and 23 characters, 258 and 138 wide.
std::vector<ReadoutBlock> floatRow() {
    return {{ReadoutBlock::None, "pixel 350, 399", {}, false},
            {ReadoutBlock::Swatch,
             "back       glBlendFunc(GL_ONE, GL_ONE);",
             {"src 0.980 0.980 0.980 1.000 x Fs 1.00 1.00 1.00 1.00",
              "= 1.434 1.031 1.081 2 stored as GL_RGBA32F, GPU 1.434 1.031 1.081 2"},
             false}};
}

// The newline after each line matters to the searches: a phrase that was broken across two lines
// is not found.
std::string shown(const SetReadout& set) {
    std::string text;
    for (const SetLine& line : set.lines) text += line.text + "\n";
    return text;
}

// The pointer's pixel is taken as a box one unit on each side, so the readout may come close to it
// but not cover it.
void expectPlaced(const SetReadout& set, const Box& scene, float px, float py) {
    Box box{set.x, set.y, set.x + set.width, set.y + set.height};
    EXPECT_GE(box.x0, scene.x0);
    EXPECT_GE(box.y0, scene.y0);
    EXPECT_LE(box.x1, scene.x1);
    EXPECT_LE(box.y1, scene.y1);
    EXPECT_FALSE(box.overlaps({px, py, px + 1, py + 1})) << "over the pointer's pixel";
}

TEST(ReadoutLayout, ALongLineIsBrokenAfterACommaBeforeAnythingIsCut) {
    const struct {
        const char* what;
        Box scene;
        float px, py;
        bool cut;
    } cases[] = {
        {"room beside the pointer", {0, 0, 1000, 400}, 100, 100, false},
        {"narrower than the line: broken, nothing lost", {0, 0, 400, 400}, 4, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetReadout set = setReadout(floatRow(), oneFont, fixedWidth, c.scene, c.px, c.py, 18, {});
        expectPlaced(set, c.scene, c.px, c.py);
        std::string text = shown(set);
        EXPECT_NE(text.find("GPU 1.434 1.031 1.081 2"), std::string::npos) << text;
        EXPECT_EQ(text.find("..."), std::string::npos) << text;
        EXPECT_EQ(set.cut, c.cut);
    }
}

TEST(ReadoutLayout, WhereLinesMustGoTheyAreCutWithAnEllipsisAndTheRestStaysClear) {
    // The drawer leaves 200 across, with the pointer inside that space. The "src" line needs 312
    // and has no comma to break after, so it cannot be shown whole here.
    Box scene{0, 0, 300, 60};
    Box drawer{200, 0, 300, 60};
    SetReadout set = setReadout(floatRow(), oneFont, fixedWidth, scene, 150, 30, 18, {drawer});
    expectPlaced(set, scene, 150, 30);
    EXPECT_FALSE((Box{set.x, set.y, set.x + set.width, set.y + set.height}).overlaps(drawer)) << "over the drawer";
    EXPECT_TRUE(set.cut);
    EXPECT_NE(shown(set).find("..."), std::string::npos) << shown(set);
}

// A cut keeps as much as fits and never splits a character: the width here
// counts characters, not bytes, so a line of two-byte characters keeps as
// many of them as a line of as many one-byte ones.
TEST(ReadoutLayout, ACutKeepsWholeCharactersAsManyAsFit) {
    const TextWidth characters = [](const std::string& text, int) {
        float n = 0;
        for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? charWidth : 0.0f;
        return n;
    };
    auto cutOf = [&](const std::string& character) {
        std::string line;
        for (int i = 0; i < 40; ++i) line += character;  // no comma to break after
        SetReadout set = setReadout({{ReadoutBlock::None, line, {}, false}}, oneFont, characters, Box{0, 0, 120, 60},
                                    119, 59, 18, {});
        return set.lines.empty() ? std::string() : set.lines[0].text;
    };
    std::string narrow = cutOf("x"), wide = cutOf("\xc3\x97");  // ×
    ASSERT_GE(narrow.size(), 4u);
    EXPECT_EQ(narrow.substr(narrow.size() - 3), "...");
    EXPECT_EQ(wide.substr(wide.size() >= 3 ? wide.size() - 3 : 0), "...") << wide;
    EXPECT_EQ(wide.size() - 3, 2 * (narrow.size() - 3)) << wide << " against " << narrow;
}

}  // namespace
