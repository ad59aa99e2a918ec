// What a view's first use costs against a later one, in one run on the
// program's own composition and the sample textures: the frame that first
// shows the pair grid, the operator grid and the inspector's readout,
// against the frame that shows each again after the scene has changed (so
// that nothing kept is reused). Each time is one frame rendered and finished
// (glFinish); the inspector's, its readback and rows at one pixel. Prints a line a view: first, later (median of five), and their
// ratio, which the goal holds at 2 at most.
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "pixel_stages.h"
#include "readout.h"
#include "program_composition.h"
#include "render_window.h"
#include "scene_rect.h"
#include "startup.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double frameSeconds() {
    auto start = std::chrono::steady_clock::now();
    renderFrame(0.0);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void plainFrames(int count) {
    for (int i = 0; i < count; ++i) frameSeconds();
}

// A change of the scene that every view draws again from.
void nudgeScene() {
    static float step = 0.0f;
    step += 0.01f;
    scene.translation[0] = step;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The inspector's work at the layers' centre after a frame, as a pointer
// resting there has it done.
double inspectSeconds() {
    renderFrame(0.0);
    glFinish();
    auto start = std::chrono::steady_clock::now();
    PixelStages stages;
    inspectPixel(scene, programContext().targets, 250, 290, &stages);
    describePixel(stages);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(const char* what, void (*show)(bool), double (*work)() = frameSeconds) {
    nudgeScene();
    show(true);
    double first = work();
    show(false);
    std::vector<double> later;
    for (int i = 0; i < 5; ++i) {
        plainFrames(3);
        nudgeScene();
        show(true);
        later.push_back(work());
        show(false);
    }
    double again = median(later);
    std::printf("%-16s first %7.1f ms  later %7.1f ms  first/later %5.2f\n", what, first * 1e3, again * 1e3,
                first / again);
}

}  // namespace

int main() {
    openRenderWindow();
    composeRenderWindow(nullptr);
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    glutSetWindow(scene.renderWindow);
    showPixelInspector(false);
    // Past the start's frames, in which the views prepare what their first use needs.
    plainFrames(60);
    measure("pair grid", [](bool on) { showPairGrid(scene, on ? 1 : noGrid); });
    measure("operator grid", [](bool on) { on ? showOperatorGrid(scene, 1) : showPairGrid(scene, noGrid); });
    measure("inspector", [](bool) {}, inspectSeconds);
    return 0;
}
