// Saving the frame: `s` over the scene asks where (a PNG, "palvane.png" in the
// current folder at first) and writes the scene's part of the window as the
// last frame showed it, with the inspector's readout left out. The file is
// written whole or not at all; a failure gets a box that says so. While a
// float target shows, the dialog also offers its stored values as OpenEXR.
#pragma once

#include "render_target_view.h"
#include "render_view.h"

#include <string>

// Its view of the render window: it draws nothing and takes s.
RenderView frameSavingView();

// Writes the image as a PNG at the path, replacing a file there only once
// the new one is whole. False with *reason when it could not.
bool savePng(const SceneImage& image, const std::string& path, std::string* reason);

// The stored values as OpenEXR half floats, written the same way.
bool saveExr(const StoredValues& values, const std::string& path, std::string* reason);
