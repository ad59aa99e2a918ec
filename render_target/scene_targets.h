// The off-screen framebuffers the scene is drawn into, as one value the
// program makes once and hands to every view that draws into them, shows
// them or reads them back: the scene's target and a comparison's second,
// each with why the context last refused its format (said once a format).
#pragma once

#include "target_framebuffer.h"

struct TargetRefusal {
    const char* problem = "";
    const TargetFormat* format = nullptr;
};

struct SceneTargets {
    DrawTarget sides[2];
    TargetRefusal refusals[2];
};
