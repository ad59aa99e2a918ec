/*
 * Compares and copies the scene record byte for byte; a snapshot not yet taken counts as changed.
 */
#include "scene_snapshot.h"

#include <cstring>

bool sceneUnchangedSince(const SceneSnapshot& snapshot) {
    return snapshot.taken && std::memcmp(snapshot.bytes, &scene, sizeof scene) == 0;
}

void takeSceneSnapshot(SceneSnapshot& snapshot) {
    std::memcpy(snapshot.bytes, &scene, sizeof scene);
    snapshot.taken = true;
}
