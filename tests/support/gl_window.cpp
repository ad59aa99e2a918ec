#include "gl_window.h"

#include <GL/freeglut.h>

#include <dlfcn.h>

void holdGlDriver() {
    // Mesa unloads its driver at exit, before LeakSanitizer looks; held here,
    // the driver's own allocations can be named and suppressed.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
}

int openTestWindow(int width, int height) {
    if (!glutGet(GLUT_INIT_STATE)) {
        holdGlDriver();
        static char programName[] = "palvane-tests";
        char* arguments[] = {programName, nullptr};
        int count = 1;
        glutInit(&count, arguments);
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_ALPHA);
    glutInitWindowSize(width, height);
    int window = glutCreateWindow("palvane test context");
    glutDisplayFunc([] {});
    return window;
}
