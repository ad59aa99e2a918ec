// palvane --render: the scene of a setup, or the default scene on back.tga
// and front.tga of the current folder as the window would start, drawn on a
// GL context with no window and no display (egl_context.h) into the setup's
// render target, and written as s writes a frame: a PNG of the pixels the
// window shows at that size, or an OpenEXR of a float target's stored
// values. No GTK, GLUT or X call is made.
#pragma once

#include <string>

// The exit status: 0, or 2 with the reason on standard error and nothing
// written. width and height are the scene's (0: the scene's size in the
// 700 x 600 window).
int renderWithoutWindow(const std::string& setupPath, const std::string& output, int width, int height);
