// Panel controls drawn with Dear ImGui, each bound to a field of the scene the
// way the panel's users expect: the field is the only copy of the value. Each
// returns true when it changed its field during this frame.
#pragma once

#include "scene_state.h"

#include <cstddef>
#include <string>

// A path field writes at most 300 bytes into its field, the NUL included.
const std::size_t longestTypedPath = 299;

// The text a path field edits, from the moment it takes the focus until the
// edit is committed, given up, or too long to commit and still on show.
struct PathEdit {
    std::string text;
    std::string original;     // the field as it was when the edit began
    std::string replacement;  // set by a sync: ImGui's own copy must become this
    bool editing = false;
    bool replace = false;
    unsigned itemId = 0;  // the ImGui id of the field, to tell whether it is active
};

// Unfocused, shows the field whole. On Enter, or on losing the focus with changed
// text, copies the edit into the field and returns true; Escape or no change
// returns false and writes nothing. A text longer than longestTypedPath is never
// committed: the field turns red, says the limit and keeps the text until it fits.
// A problem ("" for none) shows the field red with the problem under it, the
// same way, while it is not being edited.
bool boundPathField(const char* id, char* field, PathEdit& edit, float width, const char* problem = "");

// After an action: an edit that began from other text than the field now holds
// gives way to the field's text, in ImGui's edit state too when it is active.
void refreshPathEdit(PathEdit& edit, const char* field);

bool boundCheckbox(const char* label, int* field);  // writes 1 or 0
bool boundClampedFloat(const char* id, float* field, float width);  // dragged or typed, kept in 0..1
// A drop-down of the first rowCount rows' labels; choosing writes the row
// index. A field that holds a later row of the table (knownRowCount rows in
// all) shows that row's label. Recorded under `name`, its open items as
// "item <label>".
bool boundFactorList(const char* id, const std::string& name, int* field, const BlendFactorEntry* rows,
                     int rowCount, int knownRowCount, float width);

// An arcball of the given diameter turning the 16-float matrix.
bool rotationBall(const char* id, float matrix[16], float diameter);
// A pad: dx pixels right add speed·dx to x, dy pixels up add speed·dy to y.
bool translationPad(const char* id, float xy[2], float size, float speed);

// A framed group; embossed frames are darker than raised ones. An empty title
// shows none.
void beginFramedGroup(const char* title);
void endFramedGroup(bool embossed);
