// Frames a second of the render window over a few seconds, with the panel built
// and left alone ("panel") or left out ("bare"), started on the sample textures
// like the program itself. Prints "<mode> <frames a second>".
#include "control_panel.h"
#include "frame_timer.h"
#include "render_handlers.h"
#include "startup.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

long frames = 0;
Clock::time_point measuringFrom;
bool measuring = false;

void countedDisplay() {
    onDisplay();
    if (measuring) ++frames;
}

void startMeasuring(int) {
    measuring = true;
    measuringFrom = Clock::now();
}

void stopMeasuring(int) { glutLeaveMainLoop(); }

}  // namespace

int main(int argc, char** argv) {
    bool withPanel = argc > 1 && std::strcmp(argv[1], "panel") == 0;
    int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    openRenderWindow();
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutDisplayFunc(countedDisplay);
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    if (withPanel)
        buildControlPanel();
    else
        glutIdleFunc(onIdle);
    frameTimer.start();
    glutTimerFunc(1000, startMeasuring, 0);  // past the first frames and the panel's settling
    glutTimerFunc(1000 + 1000 * seconds, stopMeasuring, 0);
    glutMainLoop();
    double elapsed = std::chrono::duration<double>(Clock::now() - measuringFrom).count();
    std::printf("%s %.1f\n", withPanel ? "panel" : "bare", frames / elapsed);
    return 0;
}
