// Snippets put into a file and handed to a real compiler or type checker.
#pragma once

#include "code_targets.h"

#include <functional>
#include <string>

struct ToolRun {
    int status = -1;     // the exit status; -1 when it did not run
    std::string output;  // stdout and stderr together
};

ToolRun runTool(const std::string& command);

// The full path of a program on PATH, or "" when there is none.
std::string programOnPath(const std::string& name);

// Both layers' text for every blend case, each wrapped as wrap(case number,
// text) makes it: the body of a function of its own, say.
std::string everyCase(CodeTarget target, const std::function<std::string(int, const std::string&)>& wrap);

void writeFile(const std::string& path, const std::string& text);
