// The scene as a runnable example of one API, through the API's backend
// (api_backend.h): its text, a layer's Copy as lines in it, and the file
// written whole (beside its name, then renamed to it), for the command line
// and the drawer's "Save as example...".
#pragma once

#include "example_writing.h"
#include "setup_value.h"

#include <string>

std::string exampleText(ExampleTarget target, const ExampleScene& scene);

// The layer's own Copy as text, each line prefixed; and only its sampler's
// lines (none for the default), for an example that draws no blend of its own.
std::string copiedLines(CodeTarget target, const ExampleLayer& layer, const std::string& indent);
std::string samplingLines(CodeTarget target, const ExampleLayer& layer, const std::string& indent);

// False with *problem ("no example target vulkan: opengl, webgl2, webgpu or
// canvas", a texture that cannot be read, a file that cannot be written).
bool writeExampleFile(const std::string& target, const Setup& setup, const std::string& path, std::string* problem);

// The targets' command-line names, "opengl, vulkan, webgl2, webgpu, three or canvas".
std::string exampleTargetNames();
