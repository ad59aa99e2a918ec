// The panel's controls, laid out in three columns into the current ImGui
// context, one frame at a time. Needs no window of its own, so tests drive it in
// a headless context with synthetic input.
#pragma once

#include "control_rects.h"
#include "scene_rect.h"

#include <vector>

void stylePanel();  // the look every panel context is given before its first frame

// What the user asked for in one frame. The caller runs the fired ids through
// onPanelControl after the frame, in order: a commit before the click after it.
struct PanelFrame {
    bool changed = false;    // a control changed a field of the scene
    std::vector<int> fired;  // PanelControlIds: path fields that committed a change, buttons pressed
};

// Lays out every control over the whole display, calling nothing back.
PanelFrame layoutControlPanel();

// What creating the controls does: the rotation ball starts from the identity,
// and no path field holds an edit.
void resetControlPanel();

// The path fields' part of a sync: each shows its field's text from the next
// frame on, where an action changed it, even while it is being edited.
void refreshPathFields();

