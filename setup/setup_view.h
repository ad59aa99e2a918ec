// Setups as a view of the render window: ctrl+s saves the whole scene
// ("Save Setup", "palvane.palvane" at first, "Palvane setups (*.palvane)"),
// ctrl+o opens one ("Open Setup"), ctrl+shift+c copies it as text and ctrl+v
// applies one from the clipboard; ctrl+z undoes the last change of the scene
// and ctrl+shift+z or ctrl+y redoes it. It draws nothing; it notes the
// scene's changes once a frame.
#pragma once

#include "render_view.h"
#include "setup_value.h"

#include <string>

RenderView setupView();

// A setup applied in one step: the setup parts put in place, both textures
// read again as a reload does (a missing one gets the usual box), the panel
// following.
void applySetup(SceneState& scene, const Setup& setup);

// A setup file opened and applied; a bad one gets the box "The setup was not
// opened: REASON." (title "Setup not opened") and a debug line, and changes
// nothing. For the command line too.
bool openSetupFile(SceneState& scene, const std::string& path);
