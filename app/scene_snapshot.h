// A copy of the scene record as it was, for work that is worth redoing only
// when something in it has changed (a spin angle, a factor, a texture name).
#pragma once

#include "scene_state.h"

struct SceneSnapshot {
    unsigned char bytes[sizeof(SceneState)];
    bool taken = false;
};

bool sceneUnchangedSince(const SceneSnapshot& snapshot);
void takeSceneSnapshot(SceneSnapshot& snapshot);
