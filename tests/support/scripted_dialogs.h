// Scripted stand-ins for the desktop dialogs and clipboard, linked into unit tests of the code
// that calls them in place of the GTK ones. Each chooser call takes the next
// scripted answer; each message box is recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

struct ScriptedChoice {
    bool confirmed;     // what the chooser returns
    std::string path;   // written into the buffer when not empty
    int filter = 0;     // the save dialog's filter in force
};

struct ScriptedDialogs {
    std::deque<ScriptedChoice> fileChoices;
    std::deque<ScriptedChoice> folderChoices;
    std::deque<ScriptedChoice> saveChoices;
    std::deque<ScriptedChoice> openChoices;
    std::vector<std::string> boxes;  // "title: text" for each box shown
    int fileChooserCalls = 0;
    int folderChooserCalls = 0;
    int saveChooserCalls = 0;
    int openChooserCalls = 0;
    std::string lastTitle;  // of the last save or open dialog
    std::vector<std::string> saveFilters;  // the names the last save dialog offered
    std::string clipboard;  // the last text copied, and what a paste reads
    bool clipboardSilent = false;  // a paste is answered "no answer"
};

extern ScriptedDialogs scriptedDialogs;
