// The control panel: a GLUT subwindow along the bottom of the render window,
// drawn with Dear ImGui, whose controls edit the scene directly.
#pragma once

#include "scene_state.h"

// The ids that onPanelControl receives. Their order is not the screen order.
enum PanelControlId {
    BackPathField = 0,
    FrontPathField = 1,
    BackBrowseButton = 2,
    FrontBrowseButton = 3,
    FolderBrowseButton = 4,
    FolderPathField = 5,
    ReloadButton = 6,
};

// Builds the panel under scene.renderWindow.
void buildControlPanel();

// Where the panel hands the scene's own keys it does not keep (undo and redo
// outside a text field): the render window's, as the program wires it. None
// until set.
void handPanelKeysTo(void (*sceneKey)(unsigned char key, int modifiers));

// The panel's part of every idle pass: it follows the render window's bottom
// edge, shows what was changed elsewhere since it last looked (a setup, undo,
// the drawer) and redraws while it has something new to show. The render window's
// owner runs it (ownRenderWindow's idle work).
void panelIdle();

// Makes every control show its field again and redraws the panel.
void syncControlPanel();

// The panel's one action callback, run with the render window current: the three
// browse buttons and "Reload Textures" load textures, a committed "Texture Path:"
// is entered at once; every id ends in a sync.
void onPanelControl(int id);
