// Panel controls drawn with Dear ImGui, each bound to a field of the scene the
// way the panel's users expect: the field is the only copy of the value. Each
// returns true when it changed its field during this frame.
#pragma once

#include "scene_state.h"

#include <cstddef>
#include <string>

const std::size_t editBufferSize = 300;  // a path field writes at most 299 characters

// The text a path field edits while it has the keyboard focus.
struct PathEdit {
    char text[editBufferSize];
    char original[editBufferSize];  // as it was when the field took the focus
    bool editing;
};

// Unfocused, shows the field whole. On Enter, or on losing the focus with changed
// text, copies the edit into the field and returns true; Escape or no change
// returns false and writes nothing.
bool boundPathField(const char* id, char* field, PathEdit& edit, float width);

bool boundCheckbox(const char* label, int* field);  // writes 1 or 0
bool boundClampedFloat(const char* id, float* field, float width);  // dragged or typed, kept in 0..1
// A drop-down of the rows' labels; choosing writes the row index. Recorded under
// `name`, its open items as "item <label>".
bool boundFactorList(const char* id, const std::string& name, int* field, const BlendFactorEntry* rows,
                     int rowCount, float width);

// An arcball of the given diameter turning the 16-float matrix.
bool rotationBall(const char* id, float matrix[16], float diameter);
// A pad: dx pixels right add speed·dx to x, dy pixels up add speed·dy to y.
bool translationPad(const char* id, float xy[2], float size, float speed);

// A framed group; embossed frames are darker than raised ones. An empty title
// shows none.
void beginFramedGroup(const char* title);
void endFramedGroup(bool embossed);
