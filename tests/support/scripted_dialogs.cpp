/*
 * Replaces the dialogs and clipboard with functions that read and record in one global object. A
 * test queues choices, runs the code that opens a dialog, then checks the counts, titles and boxes
 * left behind. An empty queue acts as a cancelled dialog.
 */
#include "scripted_dialogs.h"

#include "clipboard.h"
#include "dialogs.h"

#include <cstring>

// Shared by the whole process, and nothing here resets it, so counts and unused choices last until
// a test clears them.
ScriptedDialogs scriptedDialogs;

namespace {

// A path is copied even when the choice is not confirmed, which lets a test show that a cancelled
// chooser's buffer is ignored. At most chooserBufferSize - 1 bytes are written.
bool answer(std::deque<ScriptedChoice>& script, char* buffer) {
    if (script.empty()) return false;
    ScriptedChoice choice = script.front();
    script.pop_front();
    if (!choice.path.empty()) std::strncpy(buffer, choice.path.c_str(), chooserBufferSize - 1);
    return choice.confirmed;
}

}  // namespace

void showMessageBox(const char* text, const char* title) {
    scriptedDialogs.boxes.push_back(std::string(title) + ": " + text);
}

bool chooseTextureFile(char* buffer) {
    ++scriptedDialogs.fileChooserCalls;
    return answer(scriptedDialogs.fileChoices, buffer);
}

bool chooseTextureFolder(char* buffer) {
    ++scriptedDialogs.folderChooserCalls;
    return answer(scriptedDialogs.folderChoices, buffer);
}

// Unlike the buffer choosers, this sets the path only on a confirmed choice.
bool chooseSaveFile(const char* title, const char*, const SaveFilter* filters, int filterCount, std::string* path,
                    int* filter) {
    ++scriptedDialogs.saveChooserCalls;
    scriptedDialogs.lastTitle = title;
    scriptedDialogs.saveFilters.clear();
    for (int f = 0; f < filterCount; ++f) scriptedDialogs.saveFilters.push_back(filters[f].name);
    *filter = 0;
    if (scriptedDialogs.saveChoices.empty()) return false;
    ScriptedChoice choice = scriptedDialogs.saveChoices.front();
    scriptedDialogs.saveChoices.pop_front();
    if (choice.confirmed) *path = choice.path;
    // A scripted filter past the end leaves 0 in force: with two filters, 2 is ignored. The filter
    // is set even on a cancel.
    if (choice.filter < filterCount) *filter = choice.filter;
    return choice.confirmed;
}

bool chooseOpenFile(const char* title, const SaveFilter&, std::string* path) {
    ++scriptedDialogs.openChooserCalls;
    scriptedDialogs.lastTitle = title;
    if (scriptedDialogs.openChoices.empty()) return false;
    ScriptedChoice choice = scriptedDialogs.openChoices.front();
    scriptedDialogs.openChoices.pop_front();
    if (choice.confirmed) *path = choice.path;
    return choice.confirmed;
}

void copyTextToClipboard(const char* text) { scriptedDialogs.clipboard = text; }

// Answered at once: the scripted clipboard has no owner to wait for.
bool askClipboardText(std::size_t largest, ClipboardAnswered answered) {
    // Silence outranks any text held. The limit is inclusive, so a text of exactly `largest` bytes
    // is delivered. The callback has run before this returns.
    const std::string& text = scriptedDialogs.clipboard;
    if (scriptedDialogs.clipboardSilent) answered(ClipboardAnswer::NoAnswer, "");
    else if (text.empty()) answered(ClipboardAnswer::NoText, "");
    else if (text.size() > largest) answered(ClipboardAnswer::TooLarge, "");
    else answered(ClipboardAnswer::Text, text);
    return true;
}

void serveClipboard() {}
