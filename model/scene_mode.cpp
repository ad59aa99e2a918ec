/*
 * Turns the scene's settings into the mode and the target format of each side. Row 0 of the
 * formats is the window, so only rows above it ask for a target.
 */
#include "scene_mode.h"

bool sceneWantsTarget(const SceneState& scene) {
    return scene.renderTarget > 0 && scene.renderTarget < targetFormatCount;
}

bool comparesTransparency(const SceneState& scene) { return scene.compareBy == CompareTransparency; }

bool sceneCompares(const SceneState& scene) {
    // Comparing by target needs a valid format on both sides; comparing by transparency needs the
    // scene's own alone.
    return sceneWantsTarget(scene) && scene.compare != 0 &&
           (comparesTransparency(scene) || (scene.compareTarget > 0 && scene.compareTarget < targetFormatCount));
}

SceneMode sceneMode(const SceneState& scene, int side) {
    SceneMode mode{scene.sort, scene.transparency};
    // The scene's own transparency gives way on both sides here, while its sort stays.
    if (sceneCompares(scene) && comparesTransparency(scene)) mode.transparency = side == 1 ? WeightedBlended : AsBlended;
    return mode;
}

const TargetFormat& targetFormatOf(const SceneState& scene, int which) {
    int row = which == 1 && !comparesTransparency(scene) ? scene.compareTarget : scene.renderTarget;
    return TargetFormats[row > 0 && row < targetFormatCount ? row : 0];
}
