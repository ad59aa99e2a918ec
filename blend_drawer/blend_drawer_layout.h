// The blend drawer's controls, laid out into the current ImGui context one
// frame at a time, calling nothing back: a frame returns what it asked for and
// the caller acts after it. Needs no window, so tests run it headless to find
// where its controls lie; each is recorded (control_rects.h) as "<layer>
// <name>" ("front colour source", "layer 3 depth"), the list's entries as
// "list 1 back", "list 3", its buttons as "list add", and the items of an
// open list as "item <label>".
#pragma once

#include "code_targets.h"
#include "scene_state.h"
#include "scene_targets.h"

// What the frame asked of the list of layers, made after it.
enum class ListEdit { None, Select, Add, Duplicate, Remove, Move, ChooseTexture, ChooseSecondTexture };

struct DrawerFrame {
    bool changed = false;            // a field of the scene changed
    ListEdit edit = ListEdit::None;  // on layer `layer` (and, to move it, to `to`)
    int layer = -1, to = -1;
    int reload = -1;  // the layer whose upload changed: read its file again
    int copy = -1;    // "Copy as" chosen for this layer: its blend state as code for copyTarget
    CodeTarget copyTarget = CodeTarget::OpenGL;
    int example = -1;  // "Save as example..." chosen: the row of ExampleTargets to save the scene as
};

void styleBlendDrawer();  // the look its context is given before its first frame

// In the top right corner of the context's display, which is the scene (the
// caller gives it the scene's size): never larger than the scene, with
// scrollbars where its controls need more room, and each list opening within
// the scene, scrolled where it is longer than the room it has.
DrawerFrame layoutBlendDrawer(SceneState& scene, const SceneTargets& targets);
