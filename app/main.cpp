// Palvane: two textured layers blended over a background, each with the
// glBlendFunc pair chosen in the panel below them.
#include "control_panel.h"
#include "frame_timer.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "startup.h"

#include <GL/freeglut.h>

#include <cstdio>

int main(int, char**) {
    // Diagnostic lines reach a pipe or a log as they happen, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    openRenderWindow();
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    buildControlPanel();
    installPixelInspector();
    installPairGrid();
    frameTimer.start();
    glutMainLoop();
    return 0;
}
