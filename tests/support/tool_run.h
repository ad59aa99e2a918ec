// Another program run to its end by the shell: its exit status and what it
// printed, for tests that hand files to real tools.
#pragma once

#include <string>

struct ToolRun {
    int status = -1;     // the exit status; -1 when it did not run
    std::string output;  // stdout and stderr together
};

ToolRun runTool(const std::string& command);

// The full path of a program on PATH, or "" when there is none.
std::string programOnPath(const std::string& name);
