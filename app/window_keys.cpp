#include "window_keys.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstring>

namespace {

const int tab = 9, enter = 13, escape = 27;

}  // namespace

const KeyRow WindowKeyRows[] = {
    {KeyAction::Help, "? F1 h", "show or hide this list of keys", {{'?'}, {GLUT_KEY_F1, true}, {'h'}}},
    {KeyAction::Inspector, "i", "hide or show the pixel inspector", {{'i'}}},
    {KeyAction::CopyReadout, "c", "copy the inspector's readout as text", {{'c'}}},
    {KeyAction::Drawer, "b", "open or close the blend drawer", {{'b'}}},
    {KeyAction::CopyCode, "C", "copy both layers' blend state as code", {{'C'}}},
    {KeyAction::FrontGrid, "g", "all 72 pairs of the front layer, or back to the scene", {{'g'}}},
    {KeyAction::BackGrid, "G", "all 72 pairs of the back layer, or back to the scene", {{'G'}}},
    {KeyAction::FrontOperators, "o", "the 26 compositing operators on the front layer, or back to the scene", {{'o'}}},
    {KeyAction::BackOperators, "O", "the 26 compositing operators on the back layer, or back to the scene", {{'O'}}},
    {KeyAction::Leave, "Escape", "close this list, the grid, or a list of the drawer", {{escape}}},
    {KeyAction::SaveFrame, "s", "save the frame as a PNG, or a float target's values as OpenEXR", {{'s'}}},
    {KeyAction::StepTarget, "t", "draw into the next render target format (window, GL_RGBA8, ...)", {{'t'}}},
    {KeyAction::DrawerControls, "Tab arrows space Return",
     "move through and use the blend drawer's controls",
     {{tab},
      {enter},
      {' '},
      {GLUT_KEY_LEFT, true},
      {GLUT_KEY_RIGHT, true},
      {GLUT_KEY_UP, true},
      {GLUT_KEY_DOWN, true}}},
};
const int windowKeyRowCount = sizeof WindowKeyRows / sizeof WindowKeyRows[0];

KeyAction keyAction(const WindowKey& key) {
    for (const KeyRow& row : WindowKeyRows)
        for (const KeyCode& code : row.codes) {
            if (code.code == 0) break;
            if (code.code == key.code && code.special == key.special) return row.action;
        }
    return KeyAction::None;
}

std::string windowKeysText() {
    std::size_t widest = 0;
    for (const KeyRow& row : WindowKeyRows) widest = std::max(widest, std::strlen(row.keys));
    std::string text;
    for (const KeyRow& row : WindowKeyRows)
        text += "  " + std::string(row.keys) + std::string(widest + 3 - std::strlen(row.keys), ' ') + row.does + "\n";
    return text;
}
