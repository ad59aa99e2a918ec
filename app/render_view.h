// What a view of the render window needs: the record it offers the owner
// (render_window.h), the pointer as the owner keeps it, and what lies under
// it; the scene's rectangle above the panel comes with it.
#pragma once

#include "scene_rect.h"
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

struct SceneTargets;  // the renderer's off-screen targets (scene_targets.h)

// What the program's composition hands every view with each call: the scene
// it shows and edits, and the renderer's targets the scene is drawn into.
struct ViewContext {
    SceneState& scene;
    SceneTargets& targets;
};

// An addition that draws in the render window. Each offers what it needs.
struct RenderView {
    bool coversScene = false;        // drawn instead of the scene while active
    bool (*active)(const ViewContext& context) = nullptr;  // null: never drawn
    void (*draw)(ViewContext& context, int windowWidth, int windowHeight) = nullptr;
    bool (*key)(ViewContext& context, const WindowKey& key) = nullptr;  // presses and releases; true: taken
    // True: taken (the wheel comes as buttons 3 and 4).
    bool (*click)(ViewContext& context, int button, int state) = nullptr;
    // An aid for the eye, at the pointer or a passing word: drawn over every
    // other view, left out of a saved frame.
    bool followsPointer = false;
    // Every view hears each move, entry and exit, in order with clicks.
    void (*pointerMoved)(ViewContext& context) = nullptr;
    bool (*underPointer)() = nullptr;  // its own controls lie under the pointer, hiding the scene there
    // Where its controls lie over the scene, as the last frame laid them out:
    // what an aid at the pointer keeps clear of.
    void (*controlAreas)(std::vector<WindowArea>* areas) = nullptr;
    // A field of its own takes typing: it hears every key before any view
    // ahead of it in the table, so that a letter typed there is no command.
    bool (*takesText)() = nullptr;
    // Every frame before any view draws, shown or not: what its first use
    // would build, built a little a frame beforehand (into the back buffer,
    // which the frame then clears), so that the first use costs no more than
    // a later one. Returns false once there is nothing left to build.
    bool (*prepare)(ViewContext& context) = nullptr;
    // Once the frame is drawn and before any aid at the pointer draws over
    // it, while the view is active: what an aid reads of the frame itself.
    void (*frameDrawn)(ViewContext& context, int windowWidth, int windowHeight) = nullptr;
};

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

// The scene's part of the window as the last frame showed it, less the views
// that follow the pointer: drawn again into the back buffer (nothing
// advances), then read back. The next frame draws over it.
struct SceneImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top first, no padding
};
SceneImage sceneAsShown();

