// Setups through the render window's owner, with the dialogs and the
// clipboard scripted: ctrl+s and ctrl+o give back the scene and its frame;
// a bad file gets the box and changes neither; ctrl+shift+c and ctrl+v carry
// the scene through the clipboard; ctrl+z and ctrl+shift+z step through the
// changes, a drag with a button held being one step.
#include "imgui_input.h"
#include "layer_blend.h"
#include "pair_grid.h"
#include "pasted_line.h"
#include "pixel_inspector.h"
#include "render_harness.h"
#include "scene_rect.h"
#include "scripted_dialogs.h"
#include "setup_format.h"
#include "setup_value.h"
#include "setup_view.h"
#include "tga_bytes.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

const int ctrl = GLUT_ACTIVE_CTRL, shift = GLUT_ACTIVE_SHIFT;
const unsigned char ctrlS = 19, ctrlO = 15, ctrlC = 3, ctrlV = 22, ctrlZ = 26, ctrlY = 25;

class SetupView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openHarness(); }
    void SetUp() override {
        resizeHarness(700, 600);
        back = folder.write("back.tga", solidTga(200, 40, 40, -1));
        front = folder.write("front.tga", solidTga(40, 200, 40, 128));
        resetScene(folder, {200, 40, 40, 255}, {40, 200, 40, 128});
        std::strcpy(scene.back.texturePath, back.c_str());
        std::strcpy(scene.front.texturePath, front.c_str());
        std::strcpy(scene.textureFolder, folder.path().c_str());
        showPixelInspector(false);  // the frame alone, without the readout at the pointer
        scriptedDialogs = ScriptedDialogs();
        pointerTo(300, 150);
        drawFrame();
    }
    void TearDown() override {
        showPixelInspector(true);
        freeSceneTextures();
    }

    // The frame's scene part, as the user sees it.
    std::vector<unsigned char> shown() {
        Frame f = drawFrame();
        return f.rgba;
    }

    // ctrl+v of blend code, which is read beside the frames: frames until
    // the scene changes or a box says why not, within a deadline.
    void pasteCode() {
        ::Setup before = setupOf(scene);
        std::size_t boxes = scriptedDialogs.boxes.size();
        pressKey(ctrlV, ctrl);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (setupOf(scene) == before && scriptedDialogs.boxes.size() == boxes &&
               std::chrono::steady_clock::now() < deadline)
            drawFrame();
    }

    TempFolder folder, saves;
    std::string back, front;
};

TEST_F(SetupView, ASavedSetupOpensAsTheSceneItWas) {
    scene.front.sourceFactor = sourceFactorRow(GL_ONE);
    scene.front.destinationFactor = destinationFactorRow(GL_ONE);
    scene.front.blend.colourEquation = BlendEquations[4].equation;  // GL_MAX
    std::vector<unsigned char> before = shown();
    ::Setup saved = setupOf(scene);
    std::string path = saves.file("bug.palvane");
    scriptedDialogs.saveChoices.push_back({true, path});
    pressKey(ctrlS, ctrl);
    EXPECT_EQ(scriptedDialogs.lastTitle, "Save Setup");
    ASSERT_TRUE(std::ifstream(path).good()) << "nothing saved";

    resetScene(folder, {10, 10, 10, 255}, {10, 10, 10, 255});
    ASSERT_NE(shown(), before);
    scriptedDialogs.openChoices.push_back({true, path});
    pressKey(ctrlO, ctrl);
    EXPECT_EQ(scriptedDialogs.lastTitle, "Open Setup");
    EXPECT_TRUE(scriptedDialogs.boxes.empty()) << scriptedDialogs.boxes[0];
    EXPECT_TRUE(setupOf(scene) == saved);
    EXPECT_EQ(shown(), before) << "the frame is not the saved scene's";
}

TEST_F(SetupView, ABadSetupGetsTheBoxAndChangesNothing) {
    std::string path = saves.file("broken.palvane");
    std::ofstream(path) << "{\"format\": \"palvane-setup\", \"version\": 7}";
    std::vector<unsigned char> before = shown();
    ::Setup was = setupOf(scene);
    scriptedDialogs.openChoices.push_back({true, path});
    pressKey(ctrlO, ctrl);
    ASSERT_EQ(scriptedDialogs.boxes.size(), 1u);
    EXPECT_EQ(scriptedDialogs.boxes[0],
              "Setup not opened: The setup was not opened: it is version 7, and this Palvane reads versions 1 to " + std::to_string(setupVersion) + " (" +
                  path + ").");
    EXPECT_TRUE(setupOf(scene) == was);
    EXPECT_EQ(shown(), before);
}

TEST_F(SetupView, TheClipboardCarriesTheScene) {
    scene.back.sourceFactor = sourceFactorRow(GL_DST_COLOR);
    ::Setup copied = setupOf(scene);
    std::vector<unsigned char> before = shown();
    pressKey(ctrlC, ctrl | shift);
    EXPECT_NE(scriptedDialogs.clipboard.find("\"format\": \"palvane-setup\""), std::string::npos);
    scene.back.sourceFactor = 0;
    scene.backgroundColor[2] = 0.5f;
    ASSERT_NE(shown(), before);
    pressKey(ctrlV, ctrl);
    EXPECT_TRUE(setupOf(scene) == copied);
    EXPECT_EQ(shown(), before);
    // Text that is neither a setup nor blend code.
    scriptedDialogs.clipboard = "not a setup";
    pasteCode();
    ASSERT_EQ(scriptedDialogs.boxes.size(), 1u);
    EXPECT_EQ(scriptedDialogs.boxes[0], "Not pasted: Nothing was pasted: the clipboard holds no setup and no blend state.");
    EXPECT_TRUE(setupOf(scene) == copied);
    // A setup that is broken is still the setup's refusal.
    scriptedDialogs.clipboard = "{\"format\": \"palvane-setup\", \"version\": ";
    pressKey(ctrlV, ctrl);
    ASSERT_EQ(scriptedDialogs.boxes.size(), 2u);
    EXPECT_EQ(scriptedDialogs.boxes[1], "Setup not opened: The setup was not opened: it is not JSON.");
    EXPECT_TRUE(setupOf(scene) == copied);
}

// Blend code goes into the drawer's layer, one step to undo; a name that is
// no OpenGL factor refuses it all. Its line lies over the frame shown, in no
// saved one.
TEST_F(SetupView, BlendCodeGoesIntoTheDrawersLayerAsOneStep) {
    drawFrame();
    ::Setup start = setupOf(scene);
    scene.selectedLayer = 0;
    scriptedDialogs.clipboard = "glEnable(GL_BLEND);\nglBlendFunc(GL_DST_COLOR, GL_ZERO); // multiply\ndrawQuad();";
    pasteCode();
    Frame withLine = drawFrame();
    EXPECT_TRUE(scriptedDialogs.boxes.empty());
    EXPECT_EQ(scene.back.blend.colourSource, GLenum(GL_DST_COLOR));
    EXPECT_EQ(scene.back.blend.colourDestination, GLenum(GL_ZERO));
    EXPECT_TRUE(scene.front.blend == start.layers[1].blend) << "the front changed, not the selected back";
    // The line at the scene's foot; the frame as saved has the scene there.
    SceneImage saved = sceneAsShown();
    showPastedLine("");
    Frame without = drawFrame();
    EXPECT_NE(withLine.rgba, without.rgba) << "no line over the scene";
    SceneRect area = sceneRect(700, 600);
    const unsigned char* foot = without.at(20, area.y + 15);
    const unsigned char* kept = &saved.rgb[3 * (std::size_t(saved.height - 1 - 15) * std::size_t(saved.width) + 20)];
    EXPECT_TRUE(std::equal(kept, kept + 3, foot)) << "the saved frame has the line";

    pressKey(ctrlZ, ctrl);
    EXPECT_TRUE(setupOf(scene) == start) << "ctrl+z did not take the paste back whole";

    scriptedDialogs.clipboard = "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_MAGIC);";
    pasteCode();
    drawFrame();
    ASSERT_EQ(scriptedDialogs.boxes.size(), 1u);
    EXPECT_EQ(scriptedDialogs.boxes[0],
              "Not pasted: Nothing was pasted: GL_ONE_MINUS_SRC_MAGIC is no blend factor of OpenGL.");
    EXPECT_TRUE(setupOf(scene) == start);
}

// A text of several states fills the layers from the drawer's up, adding
// layers as it must, as one step to undo; more states than the list has room
// for are refused with the reason.
TEST_F(SetupView, SeveralStatesFillTheLayersUpFromTheDrawersAsOneStep) {
    drawFrame();
    ::Setup start = setupOf(scene);
    scene.selectedLayer = 1;
    std::string additive = "glBlendFunc(GL_ONE, GL_ONE); glDrawArrays(GL_TRIANGLES, 0, 6);\n";
    std::string multiply = "glBlendFunc(GL_DST_COLOR, GL_ZERO); glDrawArrays(GL_TRIANGLES, 0, 6);\n";
    scriptedDialogs.clipboard = multiply + additive + multiply;
    testing::internal::CaptureStdout();
    pasteCode();
    std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(scriptedDialogs.boxes.empty()) << scriptedDialogs.boxes[0];
    ASSERT_EQ(scene.layerCount, 4);
    EXPECT_TRUE(scene.back.blend == start.layers[0].blend) << "the layer below the drawer's changed";
    const GLenum sources[] = {GL_DST_COLOR, GL_ONE, GL_DST_COLOR};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(sceneLayer(scene, 1 + k).blend.colourSource, sources[k]) << "layer " << 2 + k;
    EXPECT_NE(said.find("debug: pasted 3 states, front to layer 4\n"), std::string::npos) << said;
    EXPECT_NE(said.find("debug: pasted into layer 3: OpenGL: colour and alpha GL_ONE, GL_ONE\n"), std::string::npos) << said;
    pressKey(ctrlZ, ctrl);
    drawFrame();
    EXPECT_TRUE(setupOf(scene) == start) << "ctrl+z did not take the whole paste back";

    std::string eight;
    for (int k = 0; k < 8; ++k) eight += additive;
    scriptedDialogs.clipboard = eight;
    pasteCode();
    ASSERT_EQ(scriptedDialogs.boxes.size(), 1u);
    EXPECT_EQ(scriptedDialogs.boxes[0], "Not pasted: Nothing was pasted: the text holds 8 blend states, and from front up "
                                        "the list has room for 7 (8 layers at most).");
    EXPECT_TRUE(setupOf(scene) == start);
}

// With the pointer where the paste's line lies, the readout names the
// frame's own pixel, and the line moves off that pixel; c copies that
// readout whether it is shown or hidden.
TEST_F(SetupView, TheReadoutUnderThePastedLineReadsTheFrameNotTheLine) {
    SceneRect area = sceneRect(700, 600);
    const int x = 20, y = area.height - 15;  // window pixels from the top left, in the line's place
    pointerTo(x, y);
    Frame plain = drawFrame();
    const unsigned char* pixel = plain.at(x, plain.height - 1 - y);
    char want[64];
    std::snprintf(want, sizeof want, "screen: %d %d %d", pixel[0], pixel[1], pixel[2]);
    pressKey('c');
    EXPECT_NE(scriptedDialogs.clipboard.find(want), std::string::npos) << "hidden: " << scriptedDialogs.clipboard;
    scriptedDialogs.clipboard.clear();

    showPixelInspector(true);
    showPastedLine("OpenGL: colour and alpha GL_ONE, GL_ONE");
    Frame shown;
    for (int i = 0; i < 3; ++i) shown = drawFrame();
    EXPECT_TRUE(std::equal(pixel, pixel + 3, shown.at(x, shown.height - 1 - y))) << "the line or the readout covers the pointer's pixel";
    pressKey('c');
    EXPECT_NE(scriptedDialogs.clipboard.find(want), std::string::npos) << scriptedDialogs.clipboard;
    // The line is still in sight, above the pointer.
    EXPECT_NE(shown.rgba, [&] {
        showPastedLine("");
        return drawFrame().rgba;
    }()) << "the line went away";
}

// A paste made over the grid of all pairs says what it did there too.
TEST_F(SetupView, ThePastedLineShowsOverTheGrids) {
    showPairGrid(scene, 1);
    std::vector<unsigned char> grid = shown();
    for (int frames = 0; frames < 100 && shown() != grid; ++frames) grid = shown();  // the grid built
    showPastedLine("OpenGL: colour and alpha GL_ONE, GL_ONE");
    std::vector<unsigned char> withLine = shown();
    showPastedLine("");
    showPairGrid(scene, noGrid);
    EXPECT_TRUE(withLine != grid) << "the grid hides the line";
}

// A folder that cannot be entered is said once for the setup, not once a layer.
TEST_F(SetupView, ASetupWhoseTextureFolderIsADeviceSaysSoOnce) {
    ::Setup withDevice = setupOf(scene);
    std::strcpy(withDevice.scene.textureFolder, "/dev/zero");
    std::string path = folder.file("device.palvane");
    std::ofstream(path) << setupText(withDevice, "");
    testing::internal::CaptureStdout();
    openSetupFile(scene, path);
    std::string printed = testing::internal::GetCapturedStdout();
    std::string line = "debug: texture path not entered (";
    std::size_t first = printed.find(line);
    ASSERT_NE(first, std::string::npos) << printed;
    EXPECT_EQ(printed.find(line, first + 1), std::string::npos) << printed;
}

TEST_F(SetupView, UndoStepsBackThroughTheChangesAndRedoForward) {
    drawFrame();  // the history starts from here
    std::vector<unsigned char> start = shown();
    scene.front.destinationFactor = destinationFactorRow(GL_ONE);
    std::vector<unsigned char> first = shown();
    scene.backgroundColor[0] = 0.4f;
    shown();
    scene.front.visible = 0;
    shown();
    // A drag: many changes with a button held, one step.
    ImGuiInputQueue queue;
    queueInput(queue, {InputEvent::Button, GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10, 0});
    for (int i = 1; i <= 5; ++i) {
        scene.translation[0] = 0.5f * float(i);
        shown();
    }
    queueInput(queue, {InputEvent::Button, GLUT_LEFT_BUTTON, GLUT_UP, 10, 10, 0});
    shown();
    pressKey(ctrlZ, ctrl);
    EXPECT_EQ(scene.translation[0], 0.0f) << "the drag was more than one step";
    for (int i = 0; i < 3; ++i) pressKey(ctrlZ, ctrl);
    EXPECT_EQ(shown(), start) << "three more undos do not give the starting frame";
    pressKey(ctrlZ, shift | ctrl);
    EXPECT_EQ(shown(), first) << "redo did not give the first change back";
    pressKey(ctrlY, ctrl);
    EXPECT_EQ(scene.backgroundColor[0], 0.4f);
}

// ctrl+z and ctrl+v act over every view: the grids, the key list and the
// drawer; the view then left shows the scene as they made it.
TEST_F(SetupView, UndoAndPasteActOverEveryView) {
    const struct {
        const char* what;
        unsigned char opens;  // and closes again
    } views[] = {{"the pair grid", 'g'}, {"the operator grid", 'o'}, {"the key list", '?'}, {"the drawer", 'b'}};
    ::Setup start = setupOf(scene);
    std::vector<unsigned char> before = shown();
    ::Setup pasted = start;
    pasted.layers[0].blend.colourDestination = GL_ZERO;
    scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
    std::vector<unsigned char> afterPaste = shown();
    scene.back.destinationFactor = start.layers[0].destinationFactor;
    shown();
    for (const auto& view : views) {
        SCOPED_TRACE(view.what);
        pressKey(view.opens);
        scene.front.destinationFactor = destinationFactorRow(GL_ONE);
        drawFrame();
        pressKey(ctrlZ, ctrl);
        drawFrame();
        pressKey(view.opens);
        EXPECT_EQ(shown(), before) << "ctrl+z did not undo the change";

        scriptedDialogs.clipboard = setupText(pasted, "");
        pressKey(view.opens);
        drawFrame();
        pressKey(ctrlV, ctrl);
        drawFrame();
        pressKey(view.opens);
        EXPECT_EQ(shown(), afterPaste) << "ctrl+v did not apply the setup";
        putSetup(scene, start);
        shown();
    }
}

}  // namespace
