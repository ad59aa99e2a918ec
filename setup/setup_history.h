// Undo and redo of the scene: the setup as it was before each change, at
// least 100 steps back. A change is taken as one step once no pointer button
// is held, so a drag of the rotation ball, the pad or a spinner is one step
// from press to release; a typed number is one step from the field's focus
// to its commit. A spinning layer's angle is not a change.
#pragma once

#include "scene_state.h"
#include "setup_value.h"

#include <deque>

struct SceneHistory {
    std::deque<Setup> undo, redo;
    Setup settled;  // the scene as the last step left it
    bool started = false;
};

// Once a frame: a change since the last step becomes a step, unless the
// input making it is still under way (a button held, a field being typed in).
void noteSceneChanges(SceneHistory& history, const SceneState& scene, bool changeUnderway);

// The scene back to before the last step (or forward again): the setup put
// back. What it did, for the caller to finish: the layers whose texture must
// be read again (a path or an upload that changes back).
struct SceneStep {
    bool made = false;  // false: nothing to undo or redo
    unsigned texturesToReload = 0;  // a bit by layer index
};
SceneStep undoSceneChange(SceneHistory& history, SceneState& scene);
SceneStep redoSceneChange(SceneHistory& history, SceneState& scene);

const int undoSteps = 200;
