// Where the scene lies in the render window: everything above the panel, which
// covers the window's bottom edge at a fixed height.
#pragma once

// The panel's height: every control fits at a width of 700 without scrolling
// (236 pixels at scale 1, and as much larger as the display's scale).
int panelHeight();

struct SceneRect {
    int x = 0, y = 0, width = 0, height = 0;  // GL window pixels, origin bottom left
};

// The scene's part of a window of that size; no height when the panel fills it.
SceneRect sceneRect(int windowWidth, int windowHeight);

// Whether a point given in GLUT's window pixels (origin top left) is over the scene.
bool overScene(const SceneRect& scene, int windowHeight, int pointerX, int pointerY);
