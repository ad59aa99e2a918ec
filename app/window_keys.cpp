/*
 * Turns a GLUT key event into an action by searching one table, and prints the same table as help
 * text. The text in a row's keys field is written by hand beside its codes, so the two have to be
 * changed together. The first matching row wins, which makes row order significant where codes
 * overlap.
 */
#include "window_keys.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstring>

namespace {

const int tab = 9, enter = 13, escape = 27;
const int shift = GLUT_ACTIVE_SHIFT, ctrl = GLUT_ACTIVE_CTRL;

}  // namespace

// A code without modifiers accepts any, as plain letters already carry shift in their case: 'g'
// and 'G' are separate rows. The ctrl rows state their modifiers because undo and redo share code
// 26; with -1, the Undo row would take both.
const KeyRow WindowKeyRows[] = {
    {KeyAction::Help, "? F1 h", "show or hide this list of keys", {{'?'}, {GLUT_KEY_F1, true}, {'h'}}},
    {KeyAction::Inspector, "i", "hide or show the pixel inspector", {{'i'}}},
    {KeyAction::CopyReadout, "c", "copy the inspector's readout as text", {{'c'}}},
    {KeyAction::Drawer, "b", "open or close the blend drawer", {{'b'}}},
    {KeyAction::CopyCode, "C", "copy every layer's blend and depth state as code", {{'C'}}},
    {KeyAction::SelectedLayerGrid, "g", "all 72 pairs of the drawer's layer (the front at start), or back to the scene", {{'g'}}},
    {KeyAction::FirstLayerGrid, "G", "all 72 pairs of the back layer, or back to the scene", {{'G'}}},
    {KeyAction::SelectedLayerOperators, "o", "the 26 compositing operators on the drawer's layer, or back to the scene", {{'o'}}},
    {KeyAction::FirstLayerOperators, "O", "the 26 compositing operators on the back layer, or back to the scene", {{'O'}}},
    {KeyAction::Leave, "Escape", "close this list, the grid, or a list of the drawer", {{escape}}},
    {KeyAction::Loupe, "z", "show or hide the loupe: the pixels round the pointer, magnified", {{'z'}}},
    {KeyAction::SaveFrame, "s", "save the frame as a PNG, or a float target's values as OpenEXR", {{'s'}}},
    {KeyAction::StepTarget, "t", "draw into the next render target format (window, GL_RGBA8, ...)", {{'t'}}},
    // GLUT gives a letter typed with ctrl as its control character: ctrl+s is 19.
    {KeyAction::SaveSetup, "ctrl+s", "save the whole scene as a setup file", {{19, false, ctrl}}},
    {KeyAction::OpenSetup, "ctrl+o", "open a setup file", {{15, false, ctrl}}},
    {KeyAction::CopySetup, "ctrl+shift+c", "copy the whole scene as setup text", {{3, false, ctrl | shift}}},
    {KeyAction::PasteSetup, "ctrl+v", "apply a setup from the clipboard", {{22, false, ctrl}}},
    {KeyAction::Undo, "ctrl+z", "undo the last change of the scene (over the panel too)", {{26, false, ctrl}}},
    {KeyAction::Redo, "ctrl+shift+z ctrl+y", "redo it", {{26, false, ctrl | shift}, {25, false, ctrl}}},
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
// Counted here because the header declares the array without a size.
const int windowKeyRowCount = sizeof WindowKeyRows / sizeof WindowKeyRows[0];

// Only shift and ctrl are compared, so alt makes no difference. The down flag is not looked at: a
// release yields the same action as its press.
KeyAction keyAction(const WindowKey& key) {
    for (const KeyRow& row : WindowKeyRows)
        for (const KeyCode& code : row.codes) {
            // Unfilled slots have code 0 and end a row's list; the search goes on with the next
            // row.
            if (code.code == 0) break;
            bool held = code.modifiers < 0 || (key.modifiers & (shift | ctrl)) == code.modifiers;
            // The special flag must agree too, since the number ranges overlap: GLUT_KEY_LEFT is
            // 100, the same as 'd'.
            if (code.code == key.code && code.special == key.special && held) return row.action;
        }
    return KeyAction::None;
}

std::string windowKeysText() {
    std::size_t widest = 0;
    // The widest entry is measured first so that the descriptions line up. It is "Tab arrows space
    // Return", 23 characters, so the keys column is 26 wide and "i" is followed by 25 spaces.
    for (const KeyRow& row : WindowKeyRows) widest = std::max(widest, std::strlen(row.keys));
    std::string text;
    for (const KeyRow& row : WindowKeyRows)
        text += "  " + std::string(row.keys) + std::string(widest + 3 - std::strlen(row.keys), ' ') + row.does + "\n";
    return text;
}
