// The render window's one owner. It registers the window's GLUT handlers once,
// keeps the one record of the pointer, and gives each event to the additions'
// views in priority order until one takes it. What a view needs of it is in
// render_view.h; this is the owner's side, for the program's composition and
// the tests that drive the window. A frame: lap the timer, advance
// the spins once, draw (the first active view that covers the scene, or else
// the scene; over it the active overlays listed before, the first on top and
// the aids at the pointer over them all), swap, serve the clipboard.
#pragma once

#include "render_view.h"
#include "scene_state.h"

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
// mouse. The context is what every view is handed: the scene the frames
// show and advance. idleWork runs first in every idle pass (the panel's);
// the context and the table are kept, not copied.
void ownRenderWindow(ViewContext& context, const RenderView* views, int viewCount, void (*idleWork)(),
                     InputOrder order = {});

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

// A frame into the back buffer for a given elapsed time, without the swap:
// the spins advanced once, then the views' drawing.
void renderFrame(double elapsedSeconds);

// The part of a frame that changes the scene: spinning layers turn by 100
// degrees a second, wrapped into [0, 360).
void advanceSpins(SceneState& scene, double elapsedSeconds);
void advanceSpin(TextureLayer& layer, double elapsedSeconds);
