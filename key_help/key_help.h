// Help for the keys: `?`, F1 or `h` over the scene shows the render window's
// keys and what each does, from the one table of keys, over the scene (and
// over the grid); the same keys or Escape close it.
#pragma once

#include "render_view.h"

RenderView keyHelpView();

void showKeyHelp(bool shown);

// Its layout into the current ImGui context, whose display is the scene; the
// tests run it headless to read what it shows.
void layoutKeyHelp();
void styleKeyHelp();
