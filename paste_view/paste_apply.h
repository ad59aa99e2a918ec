// Pasted blend code put into the layer selected in the drawer, as one change
// of the scene (undo takes it back), with the words on what was read; text
// with no blend state, or a name that is none of its API's, in the box "Not
// pasted", the layer unchanged.
#pragma once

#include "scene_state.h"

#include <string>

// What the paste did, also shown over the scene for a few seconds: "Vulkan:
// colour ...; 2 lines not read"; "" when nothing was taken. Read at once.
std::string pasteBlendCode(SceneState& scene, const std::string& text);

// The same, read on a thread of its own so that the window keeps drawing
// while a long text is read; the reading reaches the scene through
// finishPastedBlendCode. A paste started while another is read follows it.
void startPastingBlendCode(SceneState& scene, const std::string& text);

// From a frame, before the views draw: puts a finished reading into the
// scene as pasteBlendCode does. True when one was put (or refused).
bool finishPastedBlendCode(SceneState& scene);
