// Palvane without a window: `palvane --render` run with DISPLAY unset, no X
// server in reach, for a table of setups (layers placed and sorted, weighted
// blended OIT, float, sRGB and multisampled targets, another size, two targets
// compared, the grids of pairs and operators), each PNG
// against the frame the render window shows for the same setup, pixel for
// pixel; the default scene on the current folder's textures; and every
// refusal, with nothing written.
#include "render_harness.h"
#include "loupe.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "render_window.h"
#include "scripted_dialogs.h"
#include "setup_format.h"
#include "setup_value.h"
#include "setup_view.h"
#include "png_picture.h"
#include "temp_folder.h"
#include "tool_run.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

const std::string binary = PALVANE_BINARY;
const std::string samples = PALVANE_SAMPLES;

// The command with no display at all: DISPLAY and XAUTHORITY unset.
ToolRun headless(const std::string& arguments, const std::string& folder = "") {
    std::string in = folder.empty() ? "" : "cd '" + folder + "' && ";
    return runTool(in + "env -u DISPLAY -u XAUTHORITY -u WAYLAND_DISPLAY '" + binary + "' " + arguments);
}

class HeadlessRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }

    // A setup on the sample textures, as the case changes it.
    std::string setupFile(const std::string& name, const std::function<void(::Setup&)>& change) {
        ::Setup setup = defaultSetup();
        std::snprintf(setup.layers[0].texturePath, pathBufferSize, "%s/back.tga", samples.c_str());
        std::snprintf(setup.layers[1].texturePath, pathBufferSize, "%s/front.tga", samples.c_str());
        change(setup);
        std::string path = folder.file(name + ".palvane");
        std::ofstream(path) << setupText(setup, folder.path());
        return path;
    }

    // The scene's part of the render window as s saves it, for the setup.
    // A grid, where asked, as g, G, o or O shows it for the layer.
    Picture windowFrame(const std::string& setup, int sceneWidth, int sceneHeight, const char* grid = nullptr,
                        int gridLayer = 1) {
        resizeHarness(sceneWidth, sceneHeight + panelHeight());
        EXPECT_TRUE(openSetupFile(scene, setup));
        if (grid != nullptr && std::string(grid) == "pairs") showPairGrid(scene, gridLayer);
        if (grid != nullptr && std::string(grid) == "operators") showOperatorGrid(scene, gridLayer);
        renderFrame(0.0);
        SceneImage shown = sceneAsShown();
        showPairGrid(scene, noGrid);
        return {shown.width, shown.height, shown.rgb};
    }

    TempFolder folder;
};

struct RenderCase {
    const char* what;
    std::function<void(::Setup&)> change;
    bool inTarget = false;          // the setup's render target is not the window
    int width = 700, height = 364;  // the scene's, as the window opens
    const char* grid = nullptr;     // --grid's kind, pairs or operators
    int gridLayer = 1;              // and its layer
};

TEST_F(HeadlessRender, EverySetupGivesTheWindowsPixels) {
    const RenderCase cases[] = {
        {"the default scene", [](::Setup&) {}},
        {"four layers placed and sorted",
         [](::Setup& s) {
             s.layerCount = 4;
             for (int i = 2; i < 4; ++i) s.layers[i] = s.layers[1];
             s.layers[2].depth = -0.3f, s.layers[2].shift[0] = 4.0f, s.layers[2].spinAngle = 30.0f;
             s.layers[3].depth = 0.5f, s.layers[3].shift[1] = -3.0f;
             s.scene.sort = SortBackToFront;
         }},
        {"weighted blended OIT, equation 7",
         [](::Setup& s) {
             s.scene.renderTarget = 1;
             s.scene.transparency = WeightedBlended;
             s.scene.oitWeight = 1;
         },
         true},
        {"GL_RGBA16F past 1, marked",
         [](::Setup& s) {
             s.scene.renderTarget = 7;
             s.scene.markOverOne = 1;
             s.layers[1].blend.colourSource = s.layers[1].blend.colourDestination = GL_ONE;
         },
         true},
        {"GL_SRGB8_ALPHA8 at 4 samples, turned",
         [](::Setup& s) {
             s.scene.renderTarget = 2;
             s.scene.targetSamples = 4;
             s.scene.rotation[0] = s.scene.rotation[10] = 0.8f, s.scene.rotation[2] = 0.6f, s.scene.rotation[8] = -0.6f;
         },
         true},
        {"another size", [](::Setup&) {}, false, 320, 200},
        {"GL_RGBA8 compared with GL_SRGB8_ALPHA8, split off centre",
         [](::Setup& s) {
             s.scene.renderTarget = 1;
             s.scene.compare = 1;
             s.scene.compareTarget = 2;
             s.scene.compareSplit = 0.3f;
         },
         true},
        {"as blended compared with weighted blended OIT",
         [](::Setup& s) {
             s.scene.renderTarget = 1;
             s.scene.compare = 1;
             s.scene.compareTarget = 2;
             s.scene.compareBy = CompareTransparency;
         },
         true},
        {"the front's grid of pairs", [](::Setup&) {}, false, 700, 364, "pairs"},
        {"the back's grid of operators in GL_RGBA16F", [](::Setup& s) { s.scene.renderTarget = 7; }, false, 700, 364,
         "operators", 0},
        {"the third layer's grid of pairs, smaller",
         [](::Setup& s) {
             s.layerCount = 3;
             s.layers[2] = s.layers[1];
             s.layers[2].shift[0] = 3.0f;
         },
         false, 500, 300, "pairs", 2},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string setup = setupFile("case", c.change), out = folder.file("out.png");
        std::filesystem::remove(out);
        std::string size = " --size " + std::to_string(c.width) + "x" + std::to_string(c.height);
        std::string grid = c.grid == nullptr ? ""
                           : " --grid " + std::string(c.grid) + ":" +
                                 (c.gridLayer == 0 ? "back" : c.gridLayer == 1 ? "front" : std::to_string(c.gridLayer + 1));
        ToolRun run = headless("--render '" + setup + "' -o '" + out + "'" + size + grid);
        ASSERT_EQ(run.status, 0) << run.output;
        Picture drawn = readPng(out), shown = windowFrame(setup, c.width, c.height, c.grid, c.gridLayer);
        ASSERT_EQ(drawn.width, c.width);
        ASSERT_EQ(drawn.height, c.height);
        ASSERT_EQ(shown.width, drawn.width);
        ASSERT_EQ(shown.height, drawn.height);
        // Drawn into a target, the frame is the target's picture on either
        // side: every byte equal. Drawn straight into the window, llvmpipe's
        // window surface rounds a lit or blended colour a step apart from a
        // framebuffer's now and then (one pixel in 420,000 in a window of its
        // own): a step at most, on a handful. The grid of pairs, drawn in the
        // window whatever the target, multiplies two colours in its cells
        // (GL_SRC_COLOR, GL_DST_COLOR), whose edges the window rounds up to two
        // steps apart.
        PictureDistance apart = distanceBetween(drawn, shown);
        if (c.inTarget) {
            EXPECT_EQ(apart.differing, 0u) << "bytes that differ from the window's frame";
        } else {
            bool pairs = c.grid != nullptr && std::string(c.grid) == "pairs";
            EXPECT_LE(apart.furthest, pairs ? 2 : 1) << "a byte further from the window's frame than its rounding";
            EXPECT_LE(apart.differing, drawn.rgb.size() / 2000) << "bytes that differ from the window's frame";
        }
    }
    resizeHarness(700, 600);
}

// Without a setup: the default scene on back.tga and front.tga of the folder
// it runs in, as the window starts.
TEST_F(HeadlessRender, WithoutASetupTheCurrentFoldersTexturesAreTheScene) {
    for (const char* name : {"back.tga", "front.tga"})
        std::filesystem::copy_file(samples + "/" + name, folder.file(name));
    ToolRun bare = headless("--render -o bare.png", folder.path());
    ASSERT_EQ(bare.status, 0) << bare.output;
    ToolRun set = headless("--render '" + setupFile("defaults", [](::Setup&) {}) + "' -o set.png", folder.path());
    ASSERT_EQ(set.status, 0) << set.output;
    Picture a = readPng(folder.file("bare.png")), b = readPng(folder.file("set.png"));
    EXPECT_EQ(a.width, 700);
    EXPECT_EQ(a.rgb, b.rgb);
}

// --readout and --loupe draw the inspector's readout and the loupe as the
// window shows them with the pointer resting on that pixel, alone and
// together, in the window and in a target.
TEST_F(HeadlessRender, TheAidsAtThePointerAreDrawnAsTheWindowShowsThem) {
    const struct {
        const char* options;
        bool readout, loupe;
        std::size_t atLeast;  // bytes apart from the bare frame
    } aids[] = {{" --readout 420,250", true, false, 10}, {" --loupe 420,250", false, true, 50},
                {" --readout 420,250 --loupe 420,250", true, true, 10}};
    for (const auto& aid : aids)
    for (bool inTarget : {false, true}) {
        SCOPED_TRACE(std::string(inTarget ? "in GL_RGBA16F" : "in the window") + aid.options);
        std::string setup = setupFile("readout", [&](::Setup& s) { s.scene.renderTarget = inTarget ? 7 : 0; });
        std::string out = folder.file("readout.png"), bare = folder.file("bare.png");
        ToolRun run = headless("--render '" + setup + "' -o '" + out + "'" + aid.options);
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_EQ(headless("--render '" + setup + "' -o '" + bare + "'").status, 0);
        Picture drawn = readPng(out);
        EXPECT_GT(distanceBetween(drawn, readPng(bare)).differing, drawn.rgb.size() / aid.atLeast) << "no aid drawn";

        EXPECT_TRUE(openSetupFile(scene, setup));
        showPixelInspector(aid.readout);
        showLoupe(aid.loupe);
        pointerTo(420, 250);
        Frame frame = drawFrame();
        pointerOut();
        showPixelInspector(true);
        showLoupe(false);
        Picture shown{drawn.width, drawn.height, {}};
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                shown.rgb.insert(shown.rgb.end(), frame.at(x, frame.height - 1 - y), frame.at(x, frame.height - 1 - y) + 3);
        PictureDistance apart = distanceBetween(drawn, shown);
        EXPECT_LE(apart.furthest, inTarget ? 0 : 1) << "a byte further from the window's frame than its rounding";
        EXPECT_LE(apart.differing, drawn.rgb.size() / 2000) << "bytes that differ from the window's frame";
    }
}

// --explain prints what c copies from the window's readout at that pixel,
// for a layer, the background and a target's pixel.
TEST_F(HeadlessRender, ExplainPrintsWhatTheReadoutCopies) {
    struct Place {
        const char* what;
        int x, y;
        bool inTarget;
    };
    const Place places[] = {{"in the layers", 250, 150, false}, {"the background", 20, 20, false},
                            {"in a GL_RGBA16F target", 300, 200, true}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        std::string setup = setupFile("explained", [&](::Setup& s) { s.scene.renderTarget = p.inTarget ? 7 : 0; });
        ToolRun run = headless("--explain '" + setup + "' " + std::to_string(p.x) + " " + std::to_string(p.y));
        ASSERT_EQ(run.status, 0) << run.output;
        windowFrame(setup, 700, 364);
        scriptedDialogs.clipboard.clear();
        pointerTo(p.x, p.y);
        renderFrame(0.0);
        pressKey('c');
        ASSERT_FALSE(scriptedDialogs.clipboard.empty()) << "c copied nothing";
        EXPECT_EQ(run.output, scriptedDialogs.clipboard);
    }
    pointerOut();
}

// --json gives the same pixel's stages for scripts: each layer's state, its
// blend stage by name, the CPU's result beside the GPU's, and the readout.
TEST_F(HeadlessRender, ExplainAsJsonHoldsEachLayersStage) {
    std::string setup = setupFile("json", [](::Setup&) {});
    ToolRun text = headless("--explain '" + setup + "' 250 150");
    ToolRun run = headless("--explain '" + setup + "' 250 150 --json");
    ASSERT_EQ(run.status, 0) << run.output;
    nlohmann::json read = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_FALSE(read.is_discarded()) << run.output;
    EXPECT_EQ(read["readout"], text.output);
    EXPECT_EQ(read["pixel"]["x"], 250);
    ASSERT_EQ(read["layers"].size(), 2u);
    EXPECT_EQ(read["layers"][1]["name"], "front");
    EXPECT_EQ(read["layers"][1]["blend"]["source"], "GL_SRC_ALPHA");
    for (const nlohmann::json& layer : read["layers"]) {
        ASSERT_EQ(layer["state"], "blended");
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(layer["cpu"][c].get<double>(), layer["gpu"][c].get<double>(), 1.0 / 255.0) << layer["name"];
            EXPECT_NEAR(layer["sample"]["cpu"][c].get<double>(), layer["sample"]["gpu"][c].get<double>(), 1.0 / 255.0)
                << layer["name"];
        }
        EXPECT_EQ(layer["sample"]["texels"].size(), 4u) << "a magnified GL_LINEAR sample takes four texels";
    }
    EXPECT_EQ(read["layers"][1]["gpu"], read["screen"]);
}

// --check passes when every pixel is near what it names, and fails, saying
// each mismatch with the pixel's readout, when one is not.
TEST_F(HeadlessRender, ChecksPassOrFailWithTheReadout) {
    std::string setup = setupFile("checked", [](::Setup&) {}), out = folder.file("checked.png");
    ASSERT_EQ(headless("--render '" + setup + "' -o '" + out + "'").status, 0);
    Picture p = readPng(out);
    const unsigned char* at = p.rgb.data() + (std::size_t(150) * std::size_t(p.width) + 250) * 3;
    std::string held = std::to_string(at[0]) + "," + std::to_string(at[1]) + "," + std::to_string(at[2]);
    std::string off = std::to_string((at[0] + 9) % 256) + "," + std::to_string(at[1]) + "," + std::to_string(at[2]);
    ToolRun pass = headless("--render '" + setup + "' -o '" + out + "' --check " + held + "@250,150 --check 0,0,0@2,2+-0");
    EXPECT_EQ(pass.status, 0) << pass.output;
    ToolRun near = headless("--render '" + setup + "' -o '" + out + "' --check " + off + "@250,150±9");
    EXPECT_EQ(near.status, 0) << near.output;
    ToolRun fail = headless("--render '" + setup + "' -o '" + out + "' --check " + off + "@250,150±8");
    EXPECT_EQ(fail.status, 1) << fail.output;
    EXPECT_NE(fail.output.find("the frame holds " + held), std::string::npos) << fail.output;
    EXPECT_NE(fail.output.find("front: src"), std::string::npos) << "no readout of the pixel: " << fail.output;
}

// Each refusal: exit status 2, the reason on standard error, no file.
TEST_F(HeadlessRender, EveryRefusalSaysWhyAndWritesNothing) {
    std::string good = setupFile("good", [](::Setup&) {});
    std::string broken = folder.file("broken.palvane");
    std::ofstream(broken) << "{\"format\": \"palvane-setup\", \"version\": 99}";
    std::filesystem::create_directory(folder.file("a folder.png"));
    struct Refusal {
        std::string arguments, said;
    };
    const Refusal refusals[] = {
        {"--render '" + broken + "' -o '" + folder.file("x.png") + "'", "it is version 99"},
        {"--render '" + folder.file("none.palvane") + "' -o '" + folder.file("x.png") + "'", "cannot be read"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --size 0x10", "--size needs"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --size 100000x10", "out of range"},
        {"--render '" + good + "' -o '" + folder.file("x.jpg") + "'", "a .png or an .exr"},
        {"--render '" + good + "' -o '" + folder.file("x.exr") + "'", "stores none"},
        {"--render '" + good + "' -o '" + folder.file("a folder.png") + "'", "it is a folder"},
        {"--render '" + good + "'", "--render needs -o FILE"},
        {"--explain '" + good + "' 700 10", "outside the scene"},
        {"--explain 3 4", "--explain needs a setup"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --json", "--json goes with --explain"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --check 1,2@3,4", "--check needs"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --grid pairs:5", "layer 5 is not among the scene's 2 layers"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --grid pairs:9", "--grid needs pairs or operators"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --grid squares", "--grid needs pairs or operators"},
        {"--render '" + good + "' -o '" + folder.file("x.exr") + "' --grid pairs", "a grid is written as a .png"},
        {"--explain '" + good + "' 3 4 --grid pairs", "--grid goes with --render"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --readout 700,10", "lies outside the scene"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --readout 7", "--readout needs X,Y"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --loupe 7,400", "the loupe's pixel 7, 400 lies outside"},
        {"--explain '" + good + "' 3 4 --loupe 7,7", "--loupe goes with --render"},
        {"--render '" + good + "' -o '" + folder.file("x.png") + "' --readout 7,7 --grid pairs", "--readout goes with --render, over the scene"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.arguments);
        ToolRun run = headless(r.arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(r.said), std::string::npos) << run.output;
    }
    for (const char* name : {"x.png", "x.jpg", "x.exr"}) EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
}

}  // namespace
