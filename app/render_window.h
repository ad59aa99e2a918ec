// The render window's one owner. It registers the window's GLUT handlers once,
// keeps the one record of the pointer, and gives each event to the additions'
// views in priority order until one takes it. A frame: lap the timer, advance
// the spins once, draw (the first active view that covers the scene, or else
// the scene; over it the active overlays listed before, the first on top and
// the aids at the pointer over them all), swap, serve the clipboard.
#pragma once

#include "scene_state.h"
#include "window_keys.h"

#include <vector>

// A rectangle of the window in GLUT's pixels (origin top left), x1 and y1 excluded.
struct WindowArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline bool operator==(const WindowArea& a, const WindowArea& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

struct RenderPointer {
    bool inWindow = false;
    int x = 0, y = 0;  // GLUT window pixels, origin top left
};

// An addition that draws in the render window. Each offers what it needs.
struct RenderView {
    bool coversScene = false;        // drawn instead of the scene while active
    bool (*active)() = nullptr;      // null: never drawn
    void (*draw)(int windowWidth, int windowHeight) = nullptr;
    bool (*key)(const WindowKey& key) = nullptr;     // presses and releases; true: taken
    bool (*click)(int button, int state) = nullptr;  // true: taken (the wheel comes as buttons 3 and 4)
    // An aid for the eye at the pointer: drawn over every other view, left out
    // of a saved frame.
    bool followsPointer = false;
    void (*pointerMoved)() = nullptr;  // every view hears each move, entry and exit, in order with clicks
    bool (*underPointer)() = nullptr;  // its own controls lie under the pointer, hiding the scene there
    // Where its controls lie over the scene, as the last frame laid them out:
    // what an aid at the pointer keeps clear of.
    void (*controlAreas)(std::vector<WindowArea>* areas) = nullptr;
};

// What keeps input in the order made across the program's ImGui contexts:
// while hold() says a click waits somewhere for its frame, or for a frame of
// this window to show what it did, the window's own moves, keys and clicks
// wait behind it, in order, and go to the views after a frame. Each frame of
// this window is told to it as it starts and ends.
struct InputOrder {
    bool (*hold)() = nullptr;
    void (*frameStarts)() = nullptr;
    void (*frameEnds)() = nullptr;
};

// Takes the render window (current) over for good: display, reshape, idle,
// pointer motion, entry, keys (with their releases and the special keys) and
// mouse. idleWork runs first in every
// idle pass (the panel's); the table is kept, not copied.
void ownRenderWindow(const RenderView* views, int viewCount, void (*idleWork)(), InputOrder order = {});

const RenderPointer& renderPointer();
// The modifiers (GLUT_ACTIVE_*) of the click being handed to the views, as
// they were when it was made (a key carries its own).
int eventModifiers();

// Whether the pointer is over the scene of a render window of that size, or
// of the render window as it is now.
bool pointerOverScene(int windowWidth, int windowHeight);
bool pointerOverScene();
// Over the scene and over none of the views' own controls: the scene's pixel
// there is what the user sees.
bool pointerOnScenePixels(int windowWidth, int windowHeight);
// Every active view's control areas.
std::vector<WindowArea> viewControlAreas();

// The handlers it registers (GLUT's with the modifiers of the event); a test
// harness calls them directly.
void onDisplay();  // laps the frame timer, renderFrame, swaps, serves the clipboard
void onReshape(int width, int height);
void onIdle();  // the idle work, then one more frame of the render window
void onPointerMotion(int x, int y);
void onPointerEntry(int state);
void onKey(unsigned char key, int x, int y, int modifiers = 0);
void onKeyUp(unsigned char key, int x, int y, int modifiers = 0);
void onSpecialKey(int key, int x, int y, int modifiers = 0);
void onSpecialKeyUp(int key, int x, int y, int modifiers = 0);
void onMouse(int button, int state, int x, int y, int modifiers = 0);

// The scene's part of the window as the last frame showed it, less the views
// that follow the pointer: drawn again into the back buffer (nothing
// advances), then read back. The next frame draws over it.
struct SceneImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top first, no padding
};
SceneImage sceneAsShown();

// A frame into the back buffer for a given elapsed time, without the swap:
// the spins advanced once, then the views' drawing.
void renderFrame(double elapsedSeconds);

// The part of a frame that changes the scene: spinning layers turn by 100
// degrees a second, wrapped into [0, 360).
void advanceSpins(double elapsedSeconds);
void advanceSpin(TextureLayer& layer, double elapsedSeconds);
