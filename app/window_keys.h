// The render window's keys, with the pointer over the scene: one table, from
// which the views' handlers take their keys and the help overlay, --help and
// the README's list their text.
#pragma once

#include <string>

// A key as GLUT gives it: a character, or a GLUT_KEY_* code.
struct WindowKey {
    int code = 0;
    bool special = false;
    bool down = true;   // false: its release
    int modifiers = 0;  // GLUT_ACTIVE_* as the event came
};

enum class KeyAction {
    None,
    Help,            // the help overlay
    Inspector,       // the pixel inspector shown or hidden
    CopyReadout,
    Drawer,          // the blend drawer opened or closed
    CopyCode,        // both layers as code
    SelectedLayerGrid,  // the drawer's layer
    FirstLayerGrid,     // the back layer
    SelectedLayerOperators,  // the grid of compositing operators, for a layer
    FirstLayerOperators,
    Leave,           // the grid, the help or a list of the drawer closed
    SaveFrame,
    StepTarget,      // the scene's render target, the next format
    SaveSetup,       // the whole scene to a file
    OpenSetup,
    CopySetup,       // the whole scene as text on the clipboard
    PasteSetup,      // a setup from the clipboard applied
    Undo,            // the last change of the scene undone
    Redo,
    DrawerControls,  // moving through and using the drawer's controls
    Loupe,           // the pixels round the pointer, magnified
};

// A key of a row: a character, or a GLUT_KEY_* code when special; with
// exactly these of GLUT_ACTIVE_SHIFT and GLUT_ACTIVE_CTRL held, or any for -1.
struct KeyCode {
    int code = 0;
    bool special = false;
    int modifiers = -1;
};

struct KeyRow {
    KeyAction action;
    const char* keys;  // as the user reads them
    const char* does;
    KeyCode codes[8];  // the keys themselves, up to the first of code 0
};

extern const KeyRow WindowKeyRows[];
extern const int windowKeyRowCount;

// The action a key stands for in the table; None for a key outside it.
KeyAction keyAction(const WindowKey& key);

// The table as lines of text, "  KEYS   WHAT" each, for --help and the README.
std::string windowKeysText();
