// The pixel inspector: while the pointer rests over the scene, a readout beside
// it says how both blends made the pixel under it. Drawn with Dear ImGui in a
// context of its own in the render window; `i` hides and shows it, `c` copies
// it to the clipboard. With the pointer away, frames are the program's own.
#pragma once

// Takes over the render window's display handler (the frame, then the
// readout) and its pointer and key handlers. After buildControlPanel().
void installPixelInspector();

void inspectorDisplay();  // the display handler it installs

// Its pointer and key handlers, for an addition that takes the render window's
// handlers over and hands on what it does not use itself.
void inspectorPointerMoved(int x, int y);
void inspectorPointerCrossed(int state);
void inspectorKeyPressed(unsigned char key, int x, int y);
