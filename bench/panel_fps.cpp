// Frames a second of the render window over a few seconds, started on the
// sample textures like the program itself: with the panel built and left alone
// ("panel") or left out ("bare"); with the panel and the pixel inspector and
// the pointer resting over the scene ("over") or over the panel ("away"); the
// pair grid of the front layer shown ("grid"); as "away" with both layers
// blended beyond glBlendFunc, by separate alpha factors, other equations and a
// constant colour ("blend"). A "-spin" after "away" or "grid" spins the front
// layer, so that no frame is like the one before. "target-N" is "away" with
// the scene drawn into render target format N (renderer/target_framebuffer.h), "target-N-4x"
// with 4 samples, "target-N-compare" comparing it with GL_SRGB8_ALPHA8;
// "floor-N", "floor-N-4x" and "floor-N-compare" are their floors
// (target_floor.h), with the panel and the pointer as in "away". Every mode
// but "bare" and "panel" has the program's own views, as its composition
// hands them to the window.
// Prints "<mode> <frames a second>".
#include "blend_drawer.h"
#include "control_panel.h"
#include "frame_timer.h"
#include "pair_grid.h"
#include "imgui_input.h"
#include "pixel_inspector.h"
#include "program_composition.h"
#include "render_target_view.h"
#include "render_window.h"
#include "startup.h"
#include "target_floor.h"

#include <GL/freeglut.h>

#include <chrono>
#include <initializer_list>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

long frames = 0;
Clock::time_point measuringFrom;
bool measuring = false;

void countFrame() {
    if (measuring) ++frames;
}

// The program's own display, counted.
void countedDisplay() {
    onDisplay();
    countFrame();
}

// A real pointer move, as the X server reports it to the window below it.
void placePointer(int overScene) {
    glutSetWindow(scene.renderWindow);
    if (overScene)
        glutWarpPointer(250, 310);  // inside both layers
    else
        glutWarpPointer(600, 560);  // over the panel
}

void startMeasuring(int) {
    measuring = true;
    measuringFrom = Clock::now();
}

void stopMeasuring(int) { glutLeaveMainLoop(); }

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "bare";
    bool over = std::strcmp(mode, "over") == 0;
    bool spin = std::strstr(mode, "-spin") != nullptr;
    bool gridShown = std::strncmp(mode, "grid", 4) == 0;
    bool beyondBlendFunc = std::strcmp(mode, "blend") == 0;
    bool inTarget = std::strncmp(mode, "target-", 7) == 0;
    bool floor = std::strncmp(mode, "floor-", 6) == 0;
    bool withInspector = over || gridShown || beyondBlendFunc || inTarget || floor || std::strncmp(mode, "away", 4) == 0;
    bool withPanel = withInspector || std::strcmp(mode, "panel") == 0;
    int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    openRenderWindow();
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    // The program's own views, as its composition hands them to the window.
    int viewCount = 0;
    const RenderView* views = programViews(&viewCount);
    ownRenderWindow(programContext(), views, withInspector ? viewCount : 0, withPanel ? panelIdle : nullptr,
                    {clickAwaitsFrame, clickFrameStarts, clickFrameEnds});
    glutDisplayFunc(countedDisplay);
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    scene.front.spinning = spin ? 1 : 0;
    if (inTarget) {
        scene.renderTarget = std::atoi(mode + 7);
        scene.targetSamples = std::strstr(mode, "-4x") != nullptr ? 4 : 1;
        if (std::strstr(mode, "-compare") != nullptr) compareTargets(scene, true);
    }
    if (floor)
        useTargetFloor(std::atoi(mode + 6), std::strstr(mode, "-4x") != nullptr ? 4 : 1,
                       std::strstr(mode, "-compare") != nullptr, countFrame);
    if (beyondBlendFunc) {
        for (TextureLayer* layer : {&scene.back, &scene.front}) {
            layer->blend.alphaLinked = 0;
            layer->blend.alphaSource = SourceBlendFactors[9].factor;        // GL_CONSTANT_COLOR
            layer->blend.alphaDestination = DestinationBlendFactors[1].factor;   // GL_ONE
            layer->blend.alphaEquation = BlendEquations[2].equation;            // GL_FUNC_REVERSE_SUBTRACT
            layer->blend.constant[3] = 0.5f;
        }
        scene.front.blend.colourEquation = BlendEquations[4].equation;  // GL_MAX
    }
    if (withPanel) buildControlPanel();
    glutSetWindow(scene.renderWindow);
    if (gridShown) showPairGrid(scene, 1);
    if (withInspector) glutTimerFunc(500, placePointer, over ? 1 : 0);
    frameTimer.start();
    glutTimerFunc(1000, startMeasuring, 0);  // past the first frames and the panel's settling
    glutTimerFunc(1000 + 1000 * seconds, stopMeasuring, 0);
    glutMainLoop();
    double elapsed = std::chrono::duration<double>(Clock::now() - measuringFrom).count();
    std::printf("%s %.1f\n", mode, frames / elapsed);
    return 0;
}
