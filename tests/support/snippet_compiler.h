// Snippets put into a file and handed to a real compiler or type checker.
#pragma once

#include "code_targets.h"
#include "tool_run.h"

#include <functional>
#include <string>
#include <vector>

// Both layers' text for every blend case, then three layers with depth state, each wrapped as wrap(case number,
// text) makes it: the body of a function of its own, say.
std::string everyCase(CodeTarget target, const std::function<std::string(int, const std::string&)>& wrap);

void writeFile(const std::string& path, const std::string& text);

// WGSL modules compiled by Dawn (the npm package webgpu in tools) in a
// folder made beside its node_modules: a line "module N line L: message" for
// each error, then "compiled COUNT" once every module was tried. On
// SwiftShader; or, for dual-source blending, which SwiftShader lacks, on
// Dawn's OpenGL backend over Mesa (an adapter of the compatibility level,
// the device with "dual-source-blending").
enum class DawnDevice { SwiftShader, DualSourceOnMesa };
std::string dawnCompileErrors(const std::string& tools, const std::vector<std::string>& modules,
                              DawnDevice on = DawnDevice::SwiftShader);
