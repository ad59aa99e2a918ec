// The words on the last paste, along the foot of the scene for a few seconds
// from the frame that first shows them, in the inspector's type. Left out of
// a saved frame, as the aids at the pointer are; the inspector's readout
// keeps clear of it.
#pragma once

#include "render_view.h"

#include <string>

RenderView pastedLineView();

// Shown from the next frame on; "" takes the line away.
void showPastedLine(const std::string& line);
