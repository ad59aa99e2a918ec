// The desktop's clipboard (the X CLIPBOARD selection).
#pragma once

// Offers the text to every program that pastes, until something else is copied.
void copyTextToClipboard(const char* text);

// Answers the paste requests that have come in since the last call; the
// program calls it often, as it does not run the desktop's event loop itself.
void serveClipboard();
