// Palvane: two textured layers blended over a background, each with the
// glBlendFunc pair chosen in the panel below them.
#include "frame_timer.h"
#include "startup.h"

#include <GL/freeglut.h>

int main(int, char**) {
    openRenderWindow();
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    frameTimer.start();
    glutMainLoop();
    return 0;
}
