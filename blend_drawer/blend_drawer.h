// The blend drawer: the rest of the blend stage for each layer, beyond the
// panel's glBlendFunc pair. Colour and alpha equations, alpha factors linked
// to the colour's until unlinked, the constant colour, every factor of the
// fixed-function blend, the named recipes, and a premultiplied upload of the
// layer's texture, and "Copy as": a layer's blend state as code for another
// API. Drawn over the scene with Dear ImGui in a context of its own; `b` opens
// and closes it (closed at start), `C` copies both layers in the API chosen
// last (OpenGL at start).
#pragma once

#include "render_view.h"

// Its view of the render window: an overlay that takes b and C, and the
// clicks that land on it.
RenderView blendDrawerView();

void showBlendDrawer(bool shown);

// Whether this context takes GL_SRC_ALPHA_SATURATE as a destination factor
// (asked of GL once, with the render window's context current).
bool saturateOnDestination();
