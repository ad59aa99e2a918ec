// A real OpenGL context for tests: a GLUT window on the test display. GLUT is
// initialised once per process; the window stays current.
#pragma once

// Call before the first window when a test opens its windows some other way.
void holdGlDriver();

int openTestWindow(int width = 64, int height = 64);  // returns the GLUT window id
