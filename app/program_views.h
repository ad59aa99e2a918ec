// The program's table of render-window views, in priority order: each event
// goes to the first that takes it; the help lies over everything; the grid,
// when shown, covers the scene; saving draws nothing; the inspector's
// readout, at the pointer, lies on top of the rest.
#pragma once

#include "render_window.h"

const RenderView* programViews(int* count);
