#include "render_target_view.h"

#include "scene_drawing.h"
#include "scene_rect.h"
#include "target_framebuffer.h"
#include "window_keys.h"

#include <cstdio>
#include <cstring>

namespace {

const char* problem = "";
const TargetFormat* refused = nullptr;  // the format the problem is about, said once

bool wanted() { return scene.renderTarget > 0 && scene.renderTarget < targetFormatCount; }

bool prepared(int width, int height) {
    const TargetFormat& format = sceneTargetFormat();
    const char* why = "";
    if (prepareTarget(format, scene.targetSamples, width, height, &why)) {
        problem = "";
        refused = nullptr;
        return true;
    }
    if (refused != &format) std::printf("debug: render target %s refused: %s\n", format.label, why);
    problem = why;
    refused = &format;
    return false;
}

bool active() { return wanted(); }

// A format the context refuses leaves the scene in the window, and the drawer says why.
void draw(int width, int height) {
    if (!prepared(width, height)) {
        drawScene();
        return;
    }
    // Only the scene's part is ever shown: the rest is not cleared or drawn.
    SceneRect area = sceneRect(width, height);
    beginTargetDrawing();
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    drawScene();
    glDisable(GL_SCISSOR_TEST);
    endTargetDrawing();
    showTarget(width, height, scene.markOverOne != 0);
}

bool key(const WindowKey& key) {
    if (!key.down || keyAction(key) != KeyAction::StepTarget || !pointerOverScene()) return false;
    stepSceneTarget();
    return true;
}

}  // namespace

RenderView renderTargetView() { return {true, active, draw, key, nullptr, false, nullptr, nullptr}; }

bool sceneInTarget() { return wanted() && problem[0] == '\0'; }

bool prepareSceneTarget(int width, int height) { return wanted() && prepared(width, height); }

const char* targetProblem() { return wanted() ? problem : ""; }

void stepSceneTarget() { scene.renderTarget = (scene.renderTarget + 1) % targetFormatCount; }
