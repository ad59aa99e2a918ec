// The desktop's clipboard (the X CLIPBOARD selection).
#pragma once

#include <string>

// Offers the text to every program that pastes, until something else is copied.
void copyTextToClipboard(const char* text);

// What the clipboard holds as text, asked of whoever holds it (waiting a
// moment for the answer); false when it holds no text.
bool clipboardText(std::string* text);

// Answers the paste requests that have come in since the last call; the
// program calls it often, as it does not run the desktop's event loop itself.
void serveClipboard();
