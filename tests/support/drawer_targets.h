// The render targets a drawer laid out with no render window is handed: none
// has been drawn into, so the drawer sees no refusal.
#pragma once

#include "scene_targets.h"

inline SceneTargets& drawerTargets() {
    static SceneTargets none;
    return none;
}
