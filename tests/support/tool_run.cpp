/*
 * Runs a command line through popen, gathers its output and turns the wait status into an exit
 * code; the PATH lookup is built on the same call.
 */
#include "tool_run.h"

#include <sys/wait.h>

#include <cstdio>

ToolRun runTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int status = pclose(pipe);
    // A shell ended by a signal has no exit status, so -1 stands for that too.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string programOnPath(const std::string& name) {
    ToolRun run = runTool("command -v " + name);
    if (run.status != 0) return "";
    while (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
    return run.output;
}
