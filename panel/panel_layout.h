// The panel's controls, laid out in three columns into the current ImGui
// context, one frame at a time. Needs no window of its own, so tests drive it in
// a headless context with synthetic input.
#pragma once

#include "control_rects.h"

const int panelHeight = 236;  // every control fits at a width of 700 without scrolling

void stylePanel();  // the look every panel context is given before its first frame

// Lays out every control over the whole display. Calls onControl with the
// control's id when a path field commits a change or a button is pressed.
// Returns true when a control changed a field of the scene.
bool layoutControlPanel(void (*onControl)(int id));

// What creating the controls does: the rotation ball starts from the identity,
// and no path field holds an edit.
void resetControlPanel();

// Forgets every path field's edit, so that each shows its field again.
void dropStaleEdits();

