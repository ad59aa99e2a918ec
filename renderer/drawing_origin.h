// Window pixels in the framebuffer being drawn into. The window's own
// framebuffer holds them as they are; a render target holds the scene alone,
// so its pixel (0, 0) is the scene's corner. Code that sets a viewport or a
// scissor, or reads a pixel, in window pixels goes through these, with the
// origin of the framebuffer it works in (target_framebuffer.h gives a
// target's).
#pragma once

// Where the window's pixel (0, 0) lies in a framebuffer: 0, 0 in the window's.
struct WindowOrigin {
    int x = 0, y = 0;
};

inline int drawingX(const WindowOrigin& origin, int windowX) { return windowX + origin.x; }
inline int drawingY(const WindowOrigin& origin, int windowY) { return windowY + origin.y; }

// glViewport and glScissor in window pixels.
void windowViewport(const WindowOrigin& origin, int x, int y, int width, int height);
void windowScissor(const WindowOrigin& origin, int x, int y, int width, int height);
