// The program's composition: the render window's views in one table, in
// priority order (each event goes to the first that takes it; the help lies
// over everything; the grid, when shown, covers the scene; saving draws
// nothing; the inspector's readout, at the pointer, lies on top of the
// rest), and the order input keeps across the ImGui contexts. The program
// and the tests that drive the window as it does both take it from here.
#pragma once

#include "render_view.h"

const RenderView* programViews(int* count);

// What the program hands every view: the scene record the panel binds, and
// the renderer's targets, made once here.
ViewContext& programContext();

// The render window (current) owned with the program's context, the views and
// the input order: a key or click in the scene waits behind a click the panel
// or the drawer has not yet seen a frame of. idleWork is the panel's, or none.
void composeRenderWindow(void (*idleWork)());
