// One paste's transfer from the clipboard's owner, over an X connection of
// its own: the owner's targets, then its text as UTF8_STRING (or STRING,
// Latin-1, made UTF-8), in one piece or in pieces (INCR). It waits, but never
// longer than `patience` seconds of the owner's silence, and stops as soon as
// the text is known to pass `largest` bytes: run it off the frames.
#pragma once

#include "clipboard.h"

#include <X11/Xlib.h>

#include <string>

struct ClipboardTransfer {
    ClipboardAnswer answer = ClipboardAnswer::NoText;
    std::string text;
};

// The display is the caller's, used by this call alone; it is left open.
ClipboardTransfer transferClipboardText(Display* display, std::size_t largest, double patience);
