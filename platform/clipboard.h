// The desktop's clipboard (the X CLIPBOARD selection). Nothing here waits on
// another program: a paste is asked for and answered from a later frame, read
// meanwhile beside the frames, and copied text is offered from the program's
// own frames.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Offers the text to every program that pastes, until something else is copied.
void copyTextToClipboard(const char* text);

enum class ClipboardAnswer {
    Text,      // the text, valid UTF-8
    NoText,    // the clipboard holds no text, or none at all
    NotUtf8,   // its text is not UTF-8
    TooLarge,  // longer than the caller takes (it is not kept)
    NoAnswer,  // its owner said nothing for clipboardPatience seconds
};
const double clipboardPatience = 2.0;

// What the asker does with the answer; it may hold what it acts on.
using ClipboardAnswered = std::function<void(ClipboardAnswer answer, const std::string& text)>;

// Asks whoever holds the clipboard for its text, at most `largest` bytes
// (longer text is refused as soon as its length is announced or passed),
// without waiting. `answered` runs once, from serveClipboard (outside any
// frame); NoAnswer comes after clipboardPatience seconds of the owner's
// silence, at any point of the transfer, and an answer after it is dropped.
// False, and nothing asked, while an earlier question still waits or there is
// no display.
bool askClipboardText(std::size_t largest, ClipboardAnswered answered);

// Answers the paste requests that have come in since the last call and hands
// over the answer to a question asked, once it has come. The program calls it
// every frame, as it does not run the desktop's event loop itself; it does a
// bounded amount of work each time, whoever is asking.
void serveClipboard();
