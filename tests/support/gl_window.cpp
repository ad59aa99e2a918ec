#include "gl_window.h"

#include <GL/freeglut.h>

int openTestWindow(int width, int height) {
    if (!glutGet(GLUT_INIT_STATE)) {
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
