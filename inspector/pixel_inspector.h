// The pixel inspector: while the pointer rests over the scene, a readout beside
// it says how every layer's blend made the pixel under it. Drawn with Dear ImGui in a
// context of its own in the render window; `i` hides and shows it, `c` copies
// it to the clipboard. With the pointer away, frames are the program's own.
#pragma once

#include "render_view.h"

// Its view of the render window: an overlay over the scene, and the keys i, c.
RenderView pixelInspectorView();

void showPixelInspector(bool shown);  // shown at start

// The readout of the pixel under the pointer, placed beside it and clear of
// those areas, over the current framebuffer of a width × height window, as
// the view draws it with the pointer resting there; on any GL context.
void drawReadout(ViewContext& context, const RenderPointer& pointer, const std::vector<WindowArea>& clearOf,
                 int width, int height);
