// Palvane: two textured layers blended over a background, each with the
// glBlendFunc pair chosen in the panel below them.
#include "blend_drawer.h"
#include "control_panel.h"
#include "frame_timer.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "render_window.h"
#include "startup.h"

#include <GL/freeglut.h>

#include <cstdio>

int main(int, char**) {
    // Diagnostic lines reach a pipe or a log as they happen, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    openRenderWindow();
    // The render window's views, in priority order: each event goes to the
    // first that takes it; the grid, when shown, covers the scene; the drawer
    // lies over the inspector's readout.
    static const RenderView views[] = {pairGridView(), blendDrawerView(), pixelInspectorView()};
    ownRenderWindow(views, sizeof views / sizeof views[0], panelIdle);
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    buildControlPanel();
    frameTimer.start();
    glutMainLoop();
    return 0;
}
