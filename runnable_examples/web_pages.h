// What the examples that are web pages share: the page's head with its notes
// and the canvas the example draws into, and a layer's texels with the top
// row first, as an image's data is.
#pragma once

#include "example_scene.h"

#include <string>
#include <vector>

std::string pageHead(const char* title, const std::string& comment, CodeTarget target, const ExampleScene& scene);
std::vector<unsigned char> topFirst(const ExampleLayer& layer);
