// Setups as text and as files, with no window: a table of scenes saved and
// read again equals the scene it came from, field by field, and saves to the
// same bytes twice; texture paths are relative beside and below the file,
// absolute elsewhere; every bad setup gives its reason and leaves the setup
// it was read into exactly as it was; keys it does not know are listed.
#include "setup_file.h"
#include "setup_format.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

::Setup defaults() { return setupOf(scene); }

// One row of the round-trip table: the change turns a default setup into the scene to save. It is
// handed the folder the file will go in, so that a row can build paths beside or below that file.
struct SceneCase {
    const char* what;
    std::function<void(::Setup&, const TempFolder&)> change;
};

// Each scene is written to a real file and read into a fresh default setup, so a field lost on the
// way shows up as its default. That is why the rows move fields off their defaults: a lost field
// that still held its default would pass unnoticed.
TEST(SetupFormat, EverySceneReadsBackAsItWasAndSavesToTheSameBytes) {
    TempFolder folder, elsewhere;
    // The order of the rows matters: the checks after the loop pick the blend row as cases[1] and
    // the path row as cases[3]. Add new rows at the end, or change those indexes too.
    const SceneCase cases[] = {
        {"the defaults", [](::Setup&, const TempFolder&) {}},
        {"every blend field off its default",
         [](::Setup& s, const TempFolder&) {
             LayerSetup& f = s.layers[1];
             f.blend.colourSource = GL_ONE_MINUS_CONSTANT_ALPHA;
             f.blend.colourDestination = GL_SRC_ALPHA_SATURATE;
             f.blend.colourEquation = BlendEquations[3].equation;
             // The alpha equation has to come from the ordinary equations, as the reader refuses
             // an advanced one such as GL_MULTIPLY_KHR for alpha. The colour equation may be
             // advanced, which the back layer tries further down.
             f.blend.alphaEquation = BlendEquations[2].equation;
             f.blend.alphaLinked = false;
             f.blend.alphaSource = GL_DST_COLOR;
             f.blend.alphaDestination = GL_SRC_COLOR;
             // Values such as 1/3 have no exact short decimal, so they come back equal only if the
             // text carries enough digits for a float. 0.1f is here for the opposite reason: it
             // must be written as plain 0.1, which is checked after the loop.
             const float constant[4] = {0.1f, 1.0f / 3.0f, 0.7f, 0.123456789f};
             std::memcpy(f.blend.constant, constant, sizeof constant);
             f.blend.premultipliedSource = true;
             f.srgbTexture = 1;
             f.blend.logicOp = LogicOps[7].operation;
             // Two of the four channels are turned off and two left on, so a mask read back in the
             // wrong order or as one single flag would differ.
             f.blend.writeMask[1] = f.blend.writeMask[3] = false;
             f.visible = 0;
             f.spinning = 1;
             f.spinAngle = 359.99f;
             // The index runs past blendEquationCount, where the table goes on with the advanced
             // equations; below that count it would pick an ordinary one.
             s.layers[0].blend.colourEquation = BlendEquations[blendEquationCount + 3].equation;  // an advanced one
             s.scene.backgroundColor[1] = 0.3f;
             s.scene.renderBackground = 0;
             s.scene.rotation[1] = -0.2588190f;
             s.scene.rotation[4] = 0.2588190f;
             s.scene.translation[0] = -3.25f;
         }},
        {"a float target with compare on",
         [](::Setup& s, const TempFolder&) {
             // A comparison survives a save only with a render target other than the window and a
             // different target to compare with. The default target is the window, so this line is
             // needed for the compare flag below to read back as 1.
             s.scene.renderTarget = 3;
             // The reader takes 1 or 4 samples and nothing between, so 4 is the one valid value
             // off the default.
             s.scene.targetSamples = 4;
             s.scene.markOverOne = 1;
             s.scene.compare = 1;
             s.scene.compareTarget = 6;
             s.scene.compareSplit = 0.37f;
         }},
        {"paths beside, below and away from the file",
         [&elsewhere](::Setup& s, const TempFolder& here) {
             // Nothing is created at these paths: a setup is saved and read with the paths as
             // text, whether or not a texture is there.
             std::strcpy(s.layers[0].texturePath, here.file("back.tga").c_str());
             std::strcpy(s.layers[1].texturePath, here.file("textures/front.png").c_str());
             // The second folder is captured by reference because a row is passed just the folder
             // of the setup file. It stands for a place outside that folder, whose path cannot be
             // written relative below it.
             std::strcpy(s.scene.textureFolder, elsewhere.path().c_str());
         }},
        {"every sampling field off its default, at its limits",
         [](::Setup& s, const TempFolder&) {
             s.layers[0].magFilter = GL_NEAREST;
             // A mipmap filter is valid for minifying alone, so the magnifying filter can leave
             // its default only for GL_NEAREST.
             s.layers[0].minFilter = GL_LINEAR_MIPMAP_LINEAR;
             s.layers[0].wrap = GL_CLAMP_TO_EDGE;
             s.layers[0].anisotropy = 16;
             // The least scale allowed. 0.05 has no exact binary form, so this also shows that the
             // range check does not turn away its own limit after a trip through text; the
             // greatest, 4, is on the other layer.
             s.layers[0].scale = 0.05f;
             s.layers[1].minFilter = GL_NEAREST_MIPMAP_NEAREST;
             s.layers[1].wrap = GL_MIRRORED_REPEAT;
             s.layers[1].scale = 4;
             s.layers[1].edgeBleed = 1;
         }},
    };
    // All rows save to the same path, so from the second row on the write also has to replace an
    // existing file completely.
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.what);
        ::Setup wanted = defaults();
        c.change(wanted, folder);
        std::string path = folder.file("scene.palvane");
        std::string reason;
        ASSERT_TRUE(writeSetupFile(path, wanted, &reason)) << reason;
        ::Setup read = defaults();
        std::vector<std::string> unknown;
        // A refusal ends the test here, since comparing a setup that was not read would only add
        // noise to the reason printed.
        ASSERT_TRUE(readSetupFile(path, &read, &reason, &unknown)) << reason;
        EXPECT_TRUE(read == wanted);
        // The writer must not put out a key that its own reader does not know.
        EXPECT_TRUE(unknown.empty());
        // Both texts are made relative to the folder the file was saved in. With another folder as
        // the base the paths would be written differently from those in the file.
        EXPECT_EQ(setupText(read, folder.path()), setupText(wanted, folder.path())) << "not the same bytes twice";
    }
    // Beside and below: relative; elsewhere: absolute.
    ::Setup placed = defaults();
    // Builds the path row's scene again, this time to look at the text itself: the round trip
    // above would pass just as well with every path absolute.
    cases[3].change(placed, folder);
    std::string text = setupText(placed, folder.path());
    EXPECT_NE(text.find("\"texture\": \"back.tga\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"texture\": \"textures/front.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"textureFolder\": \"" + elsewhere.path() + "\""), std::string::npos) << text;
    // Factors by their GL names, numbers as short as reads back.
    ::Setup named = defaults();
    cases[1].change(named, folder);
    text = setupText(named, "");
    EXPECT_NE(text.find("\"destination\": \"GL_SRC_ALPHA_SATURATE\""), std::string::npos) << text;
    // The comma closes the number, so this fails if 0.1f is widened to a double and written as
    // 0.10000000149011612.
    EXPECT_NE(text.find("0.1,"), std::string::npos) << text;
}

// One key of the defaults' text replaced: what was there, and what instead.
std::string withReplaced(const std::string& text, const std::string& from, const std::string& to) {
    // Works on a copy, so one good text can serve for every bad case.
    std::string changed = text;
    // Finds the first match alone. For a key that each layer has, that is the one in layers[0],
    // which is why the expected reasons name layers[0].
    std::size_t at = changed.find(from);
    // A text that is not found marks the test failed but lets it run on with the text unchanged.
    // ASSERT cannot be used here, since it returns without a value and this function has one to
    // return.
    if (at == std::string::npos) ADD_FAILURE() << "no " << from;
    else changed.replace(at, from.size(), to);
    return changed;
}

// Nearly every case spoils one spot of a text that is otherwise valid, so the reason has to come
// from that spot. The reasons are compared whole, so any change to the reader's wording has to be
// made here too.
TEST(SetupFormat, ABadSetupGivesItsReasonAndChangesNothing) {
    std::string good = setupText(defaults(), "");
    // Built from setupVersion, so that the version cases stay right when the number goes up.
    const std::string current = "\"version\": " + std::to_string(setupVersion), latest = std::to_string(setupVersion);
    // With the slash put before it in its case, this gives the 601 bytes named in the reason,
    // against the 511 allowed.
    std::string longPath(600, 'x');
    // The default setup with a comparison on, of these two targets.
    auto comparing = [&](const std::string& target, const std::string& with) {
        // Replacements are chained because each call changes one spot. The defaults have the
        // comparison off, the window as render target and GL_SRGB8_ALPHA8 to compare with, and the
        // searches below rely on exactly those values.
        std::string text = withReplaced(good, "\"compare\": false", "\"compare\": true");
        text = withReplaced(text, "\"renderTarget\": \"window\"", "\"renderTarget\": \"" + target + "\"");
        return withReplaced(text, "\"compareTarget\": \"GL_SRGB8_ALPHA8\"", "\"compareTarget\": \"" + with + "\"");
    };
    // Some searches span line breaks and indentation, so they depend on the writer's layout as
    // well as on its values. 1e999 overflows a double and is refused by the JSON parser before any
    // range check, hence "it is not JSON". The 65 levels are the outer object plus 64 lists.
    const struct {
        const char* what;
        std::string text;
        // Numbers in a reason keep the digits that explain it: 1000000.1 cut to six digits would
        // read 1e+06, which is inside the range it is said to be out of.
        std::string reason;
    } cases[] = {
        {"not JSON", "{\"format\": ", "it is not JSON"},
        {"truncated", good.substr(0, good.size() / 2), "it is not JSON"},
        {"another format", withReplaced(good, "palvane-setup", "other"),
         "it is not a Palvane setup (its \"format\" is not \"palvane-setup\")"},
        {"a newer version", withReplaced(good, current, "\"version\": " + std::to_string(setupVersion + 1)),
         "it is version " + std::to_string(setupVersion + 1) + ", and this Palvane reads versions 1 to " + latest},
        {"version 0", withReplaced(good, current, "\"version\": 0"),
         "it is version 0, and this Palvane reads versions 1 to " + latest},
        {"a wrong type", withReplaced(good, "\"spheres\": true", "\"spheres\": 1"), "scene.spheres: not true or false"},
        {"out of range", withReplaced(good, "\"background\": [\n      0.0", "\"background\": [\n      2.5"),
         "scene.background[0]: 2.5 is out of range (0 to 1)"},
        {"not finite", withReplaced(good, "\"compareSplit\": 0.5", "\"compareSplit\": 1e999"), "it is not JSON"},
        {"an unknown factor", withReplaced(good, "\"source\": \"GL_ONE\"", "\"source\": \"GL_FOO\""),
         "layers[0].blend.source: GL_FOO is no source factor"},
        {"a destination-only name as a source", withReplaced(good, "\"source\": \"GL_ONE\"", "\"source\": \"GL_SRC_COLOR\""),
         "layers[0].blend.source: GL_SRC_COLOR is no source factor"},
        {"an unknown equation", withReplaced(good, "\"colourEquation\": \"GL_FUNC_ADD\"", "\"colourEquation\": \"ADD\""),
         "layers[0].blend.colourEquation: ADD is no colour equation"},
        {"an advanced alpha equation",
         withReplaced(good, "\"alphaEquation\": \"GL_FUNC_ADD\"", "\"alphaEquation\": \"GL_MULTIPLY_KHR\""),
         "layers[0].blend.alphaEquation: GL_MULTIPLY_KHR is no alpha equation"},
        {"a path too long", withReplaced(good, "\"texture\": \"\"", "\"texture\": \"/" + longPath + "\""),
         "layers[0].texture: the path is too long (601 bytes, at most 511)"},
        {"a missing field", withReplaced(good, "\"writeMask\"", "\"writeMasks\""), "layers[0].blend.writeMask: missing"},
        {"a short list", withReplaced(good, "\"translation\": [\n      0.0,\n      0.0\n    ]", "\"translation\": [0]"),
         "scene.translation: not a list of 2 numbers"},
        {"samples of 2", withReplaced(good, "\"targetSamples\": 1", "\"targetSamples\": 2"),
         "scene.targetSamples: not 1 or 4"},
        {"a version past the largest signed number",
         withReplaced(good, current, "\"version\": 18446744073709551615"),
         "it is version 18446744073709551615, and this Palvane reads versions 1 to " + latest},
        {"nested 65 deep", "{\"format\": \"palvane-setup\", \"version\": 1, \"a\": " + std::string(64, '[') +
                               std::string(64, ']') + "}",
         "its values are nested deeper than 64"},
        {"80,000 lists deep in a value another key follows",
         "{\"format\": \"palvane-setup\", \"version\": 1, \"scene\": {\"a\": " + std::string(80000, '[') +
             std::string(80000, ']') + ", \"b\": 1}}",
         "its values are nested deeper than 64"},
        {"a version not whole", withReplaced(good, current, "\"version\": 1.5"),
         "its \"version\" is not a whole number"},
        {"a key twice", withReplaced(good, "\"spheres\": true", "\"spheres\": true, \"spheres\": false"),
         "scene.spheres: the key appears twice"},
        {"a key twice in a layer's blend", withReplaced(good, "\"logicOp\": \"off\"", "\"logicOp\": \"off\", \"logicOp\": \"GL_XOR\""),
         "layers[0].blend.logicOp: the key appears twice"},
        {"a depth not finite", withReplaced(good, "\"depth\": 0.0", "\"depth\": 1e999"), "it is not JSON"},
        {"a depth past the scene", withReplaced(good, "\"depth\": 0.0", "\"depth\": -2e6"),
         "layers[0].depth: -2e+06 is out of range (-1e+06 to 1e+06)"},
        {"a shift just past the scene", withReplaced(good, "\"shift\": [\n        0.0", "\"shift\": [\n        1000000.1"),
         "layers[0].shift[0]: 1000000.1 is out of range (-1e+06 to 1e+06)"},
        {"a shift of one number", withReplaced(good, "\"shift\": [\n        0.0,\n        0.0\n      ]", "\"shift\": [1]"),
         "layers[0].shift: not a list of 2 numbers"},
        {"an unknown sort", withReplaced(good, "\"sort\": \"off\"", "\"sort\": \"front to back\""),
         "scene.sort: front to back is no sort"},
        {"an unknown transparency",
         withReplaced(good, "\"transparency\": \"as blended\"", "\"transparency\": \"weighted blended OIT\""),
         "scene.transparency: weighted blended OIT is no transparency"},
        {"an unknown weight", withReplaced(good, "\"oitWeight\": \"constant\"", "\"oitWeight\": \"equation 11\""),
         "scene.oitWeight: equation 11 is no weight function"},
        {"an unknown filter", withReplaced(good, "\"minFilter\": \"GL_LINEAR\"", "\"minFilter\": \"GL_CUBIC\""),
         "layers[0].minFilter: GL_CUBIC is no minification filter"},
        {"a mipmap filter to magnify",
         withReplaced(good, "\"magFilter\": \"GL_LINEAR\"", "\"magFilter\": \"GL_LINEAR_MIPMAP_LINEAR\""),
         "layers[0].magFilter: GL_LINEAR_MIPMAP_LINEAR is no magnification filter"},
        {"an unknown wrap", withReplaced(good, "\"wrap\": \"GL_REPEAT\"", "\"wrap\": \"GL_CLAMP\""),
         "layers[0].wrap: GL_CLAMP is no wrap mode"},
        {"a scale too small", withReplaced(good, "\"scale\": 1.0", "\"scale\": 0.01"),
         "layers[0].scale: 0.01 is out of range (0.05 to 4)"},
        {"a scale a hair under its least", withReplaced(good, "\"scale\": 1.0", "\"scale\": 0.0499"),
         "layers[0].scale: 0.0499 is out of range (0.05 to 4)"},
        {"an anisotropy under 1", withReplaced(good, "\"anisotropy\": 1.0", "\"anisotropy\": 0.5"),
         "layers[0].anisotropy: 0.5 is out of range (1 to 16)"},
        {"a second colour past 1",
         withReplaced(good, "\"secondColour\": [\n        0.0,", "\"secondColour\": [\n        1.5,"),
         "layers[0].secondColour[0]: 1.5 is out of range (0 to 1)"},
        {"edge bleed not a flag", withReplaced(good, "\"edgeBleed\": false", "\"edgeBleed\": \"yes\""),
         "layers[0].edgeBleed: not true or false"},
        {"a version 4 file without its sampling", withReplaced(good, "\"wrap\"", "\"wraps\""),
         "layers[0].wrap: missing"},
        {"no list of layers", withReplaced(good, "\"layers\": [", "\"layers\": {\"a\": ["), "it is not JSON"},
        {"layers that are no list", withReplaced(good, "\"layers\": [", "\"layers\": 3, \"other\": ["),
         "layers: not a list of layers"},
        {"a comparison in the window", withReplaced(good, "\"compare\": false", "\"compare\": true"),
         "scene.compare: a comparison needs a render target other than the window"},
        {"a comparison with the window",
         comparing("GL_RGBA8", "window"),
         "scene.compareTarget: the window is no target to compare with"},
        {"a target compared with itself",
         comparing("GL_RGBA8", "GL_RGBA8"),
         "scene.compareTarget: GL_RGBA8 is the render target itself"},
    };
    // Every case starts from its own setup, so a change let through by one cannot hide in the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::Setup before = defaults();
        // Without this the setup would equal the defaults the texts are made from, and a reader
        // that stored fields before meeting the error could go unnoticed.
        before.layers[1].blend.colourSource = GL_DST_COLOR;  // anything but what the text says
        ::Setup read = before;
        std::string reason;
        // The list of unknown keys is optional: passing null leaves it out.
        EXPECT_FALSE(readSetupText(c.text, "", &read, &reason, nullptr));
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(read == before) << "the setup was changed";
    }
}

// The accepted side of the depth limit, whose refused side is the 65-deep case above.
TEST(SetupFormat, ValuesNested64DeepAreReadAsAnUnknownKey) {
    std::string text = setupText(defaults(), "");
    // Goes in right after the opening brace. The object counts as one level and the 63 lists make
    // it 64; the trailing comma joins the new key to those that follow.
    text.insert(1, "\"a\": " + std::string(63, '[') + std::string(63, ']') + ", ");
    ::Setup read = defaults();
    std::string reason;
    std::vector<std::string> unknown;
    ASSERT_TRUE(readSetupText(text, "", &read, &reason, &unknown)) << reason;
    // The key is listed once by its own name, with nothing reported for the lists inside it.
    EXPECT_EQ(unknown, std::vector<std::string>{"a"});
}

// A file of version 3 has no sampling and no second colour or alpha to
// coverage, one of version 4 no second colour or alpha to coverage: every
// layer opens with today's, whatever the setup held before.
TEST(SetupFormat, AnOlderFileOpensWithTodaysSamplingAndSecondColour) {
    // Each older version with the layer keys it did not have yet.
    const struct {
        int version;
        std::vector<const char*> absent;
    } olders[] = {{3, {"magFilter", "minFilter", "wrap", "anisotropy", "scale", "edgeBleed", "secondColour",
                       "secondTexture", "alphaToCoverage"}},
                  {4, {"secondColour", "secondTexture", "alphaToCoverage"}}};
    for (const auto& older : olders) {
        SCOPED_TRACE("version " + std::to_string(older.version));
        ::Setup written = defaults();
        written.layers[1].blend.colourSource = GL_DST_COLOR;  // something of its own to read back
        // Parsed so that keys can be removed by name from every layer. The library keeps object
        // keys sorted, so the text dumped later is also in another order than the writer's, and
        // the reader has to accept that.
        nlohmann::json file = nlohmann::json::parse(setupText(written, ""));
        // The lower number is what excuses the absent keys: under the current version a layer
        // without its wrap is refused as missing.
        file["version"] = older.version;
        for (nlohmann::json& layer : file["layers"])
            for (const char* key : older.absent) ASSERT_EQ(layer.erase(key), 1u) << key;
        ::Setup read = defaults();
        // Every field the older file lacks is first set to something else. A reader that merely
        // skipped absent keys would leave these values standing, and the checks below would find
        // them.
        for (int i = 0; i < read.layerCount; ++i) {
            LayerSetup& l = read.layers[i];
            l.magFilter = GL_NEAREST, l.minFilter = GL_NEAREST_MIPMAP_LINEAR, l.wrap = GL_CLAMP_TO_EDGE;
            l.anisotropy = 8, l.scale = 0.5f, l.edgeBleed = 1;
            std::fill(l.secondColour, l.secondColour + 4, 0.5f);
            std::snprintf(l.secondTexture, sizeof l.secondTexture, "%s", "coverage.png");
            l.alphaToCoverage = 1;
        }
        std::string reason;
        ASSERT_TRUE(readSetupText(file.dump(2), "", &read, &reason, nullptr)) << reason;
        // Shows that the layer was really read from the file and not just reset.
        EXPECT_EQ(read.layers[1].blend.colourSource, GLenum(GL_DST_COLOR));
        // The filters are compared with a freshly made layer, so they follow a change of default;
        // the other fields are compared with fixed values, so a changed default there fails the
        // test.
        const LayerSetup today;
        for (int i = 0; i < read.layerCount; ++i) {
            SCOPED_TRACE(i);
            const LayerSetup& l = read.layers[i];
            EXPECT_EQ(l.magFilter, today.magFilter);
            EXPECT_EQ(l.minFilter, today.minFilter);
            EXPECT_EQ(l.wrap, GLenum(GL_REPEAT));
            EXPECT_EQ(l.anisotropy, 1.0f);
            EXPECT_EQ(l.scale, 1.0f);
            EXPECT_EQ(l.edgeBleed, 0);
            for (int c = 0; c < 4; ++c) EXPECT_EQ(l.secondColour[c], 0.0f);
            EXPECT_STREQ(l.secondTexture, "");
            EXPECT_EQ(l.alphaToCoverage, 0);
        }
    }
}

// JSON libraries keep 4 and 4.0 as different kinds of number, so a reader that asked for an
// integer would refuse these. A version of 1.5 is still refused, as the table above shows.
TEST(SetupFormat, AWholeNumberWrittenAsAFloatIsTheSameNumber) {
    const std::string current = "\"version\": " + std::to_string(setupVersion);
    std::string text = withReplaced(setupText(defaults(), ""), current, current + ".0");
    // Replaced by 4 and not by 1.0, since 1 is also what the setup holds before the read and would
    // prove nothing.
    text = withReplaced(text, "\"targetSamples\": 1", "\"targetSamples\": 4e0");
    ::Setup read = defaults();
    std::string reason;
    ASSERT_TRUE(readSetupText(text, "", &read, &reason, nullptr)) << reason;
    EXPECT_EQ(read.scene.targetSamples, 4);
}

TEST(SetupFormat, AComparisonTheWindowWouldNotShowIsWrittenAsNone) {
    ::Setup s = defaults();
    // The render target stays the window, the default. Written out as it stands, this comparison
    // would be refused by the reader, and the user could not open the file just saved.
    s.scene.compare = 1;  // as `t` can leave it, stepped back to the window
    s.scene.compareTarget = 2;
    ::Setup read = defaults();
    std::string reason;
    // This is the stronger check of the two: the setup read into already has its comparison off,
    // so a comparison written as on would show as a refusal here.
    ASSERT_TRUE(readSetupText(setupText(s, ""), "", &read, &reason, nullptr)) << reason;
    EXPECT_EQ(read.scene.compare, 0);
}

TEST(SetupFormat, UnknownKeysAreListedAndTheSetupStillOpens) {
    std::string text = withReplaced(setupText(defaults(), ""), "\"spheres\": true", "\"spheres\": true, \"glow\": 3");
    // Puts an unknown key ahead of the format, which must not stop the text from being recognised
    // as a setup.
    text = withReplaced(text, "\"format\"", "\"comment\": \"from a newer Palvane\", \"format\"");
    ::Setup read = defaults();
    std::string reason;
    std::vector<std::string> unknown;
    ASSERT_TRUE(readSetupText(text, "", &read, &reason, &unknown)) << reason;
    // Keys inside an object are listed with their path, so glow in the scene becomes scene.glow.
    // The comparison also fixes the order of the list.
    EXPECT_EQ(unknown, (std::vector<std::string>{"comment", "scene.glow"}));
}

TEST(SetupFormat, OnlyARegularFileOfAtMostAMebibyteIsRead) {
    TempFolder folder;
    std::string fifo = folder.file("pipe.palvane");
    // A plain blocking open of a FIFO waits for a writer, and none ever comes here. A reader that
    // did not guard against this would hang the test instead of failing it.
    mkfifo(fifo.c_str(), 0600);
    std::string big = folder.file("big.palvane");
    // One byte over the limit. The stream is a temporary, closed at the end of this statement, so
    // the whole file is there before it is read. Spaces are no JSON either, so the size has to be
    // checked before parsing to give the expected reason.
    std::ofstream(big) << std::string(setupFileLimit + 1, ' ');
    const struct {
        const char* what;
        std::string path;
        // The absent file's reason ends in the system's own message for the error, so it holds for
        // a system that words it this way in English.
        const char* reason;
    } cases[] = {
        {"a FIFO", fifo, "it is not a regular file (a FIFO, a device or a socket)"},
        {"a folder", folder.path(), "it is a folder"},
        {"over 1 MiB", big, "it is larger than 1 MiB"},
        {"absent", folder.file("none.palvane"), "it cannot be read: No such file or directory"},
    };
    for (const auto& c : cases) {
        ::Setup read = defaults();
        std::string reason;
        EXPECT_FALSE(readSetupFile(c.path, &read, &reason, nullptr)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        // A refused file, like a refused text, must leave the setup untouched.
        EXPECT_TRUE(read == defaults()) << c.what;
    }
}

}  // namespace
