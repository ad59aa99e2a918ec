// Pasted blend code put into the layer selected in the drawer, as one change
// of the scene (undo takes it back), with the words on what was read; text
// with no blend state, or a name that is none of its API's, in the box "Not
// pasted", the layer unchanged.
#pragma once

#include <string>

// What the paste did, also shown over the scene for a few seconds: "Vulkan:
// colour ...; 2 lines not read"; "" when nothing was taken.
std::string pasteBlendCode(const std::string& text);
