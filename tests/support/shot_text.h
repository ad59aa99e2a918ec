// Text read off a shot of the real window: ImGui's own font at 13 pixels (the
// overlays' type at scale 1) is a pixel font, so a line of it drawn light on
// dark is the same pattern of pixels wherever it lies.
#pragma once

#include "desktop_driver.h"

#include <string>

// Whether the shot shows the text so drawn somewhere: every pixel of the
// text's box light just where the font's glyphs ink it.
bool shotShowsText(const Screenshot& shot, const std::string& text);
