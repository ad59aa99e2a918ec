// Snippets put into a file and handed to a real compiler or type checker.
#pragma once

#include "code_targets.h"
#include "tool_run.h"

#include <functional>
#include <string>

// Both layers' text for every blend case, then three layers with depth state, each wrapped as wrap(case number,
// text) makes it: the body of a function of its own, say.
std::string everyCase(CodeTarget target, const std::function<std::string(int, const std::string&)>& wrap);

void writeFile(const std::string& path, const std::string& text);
