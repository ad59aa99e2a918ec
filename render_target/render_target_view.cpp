#define GL_GLEXT_PROTOTYPES
#include "render_target_view.h"

#include "drawing_origin.h"
#include "imgui_context.h"
#include "scene_drawing.h"
#include "scene_rect.h"
#include "scene_targets.h"
#include "target_framebuffer.h"
#include "ui_scale.h"
#include "window_keys.h"
#include "window_pixels.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool dragging = false;  // the comparison's divider, held by the pointer

bool active(const ViewContext& context) { return sceneWantsTarget(context.scene); }


// Each side's name in a box along the top either side of the divider, drawn
// by ImGui over the scene, as on any GL context.
void drawLabels(const SceneState& scene, int x, const SceneRect& area, int width, int height) {
    static ImGuiContext* context = nullptr;
    if (context == nullptr) context = createImGuiContext([] { ImGui::StyleColorsDark(); }, uiScale());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    newSceneOverlayFrame(area.width, area.height);
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float scale = uiScale(), pad = 3.0f * scale, gap = 8.0f * scale, top = 4.0f * scale;
    for (int which : {0, 1}) {
        const char* text = !comparesTransparency(scene)                              ? targetFormatOf(scene, which).label
                           : sceneMode(scene, which).transparency == WeightedBlended ? "weighted blended OIT"
                                                                                  : "as blended";
        ImVec2 size = ImGui::CalcTextSize(text);
        float left = which == 0 ? float(x) - gap - size.x : float(x) + gap;
        draw->AddRectFilled(ImVec2(left - pad, top), ImVec2(left + size.x + pad, top + size.y + 2.0f * pad),
                            IM_COL32(0, 0, 0, 255));
        draw->AddText(ImVec2(left, top + pad), IM_COL32(255, 255, 255, 255), text);
    }
    renderSceneOverlayFrame(width, height);
    ImGui::SetCurrentContext(previous);
}

// The divider, and each side's format along the top, in window pixels.
void drawDivider(const SceneState& scene, const SceneRect& area, int width, int height) {
    int x = compareSplitX(scene, area);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    beginWindowPixels(width, height);
    glColor3f(1.0f, 1.0f, 1.0f);
    glRecti(x - 1, area.y, x + 1, area.y + area.height);
    endWindowPixels();
    glPopAttrib();
    drawLabels(scene, x, area, width, height);
}

void draw(ViewContext& context, int width, int height) { drawSceneAsTargeted(context.scene, context.targets, width, height); }

bool key(ViewContext& context, const WindowKey& key) {
    if (!key.down || keyAction(key) != KeyAction::StepTarget || !pointerOverScene()) return false;
    stepSceneTarget(context.scene);
    return true;
}

// The divider is taken within a few pixels of it and follows the pointer.
bool click(ViewContext& context, int button, int state) {
    if (button != GLUT_LEFT_BUTTON) return false;
    if (state == GLUT_UP) {
        bool held = dragging;
        dragging = false;
        return held;
    }
    const RenderPointer& at = renderPointer();
    int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    if (!sceneCompares(context.scene) || !at.inWindow || !pointerOverScene(width, height)) return false;
    dragging = std::abs(at.x - compareSplitX(context.scene, sceneRect(width, height))) <= 6;
    return dragging;
}

void pointerMoved(ViewContext& context) {
    if (!dragging) return;
    const RenderPointer& at = renderPointer();
    SceneRect area = sceneRect(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    if (area.width <= 0) return;
    context.scene.compareSplit = std::min(0.98f, std::max(0.02f, float(at.x - area.x) / float(area.width)));
}

}  // namespace

RenderView renderTargetView() { return {true, active, draw, key, click, false, pointerMoved, nullptr}; }

void stepSceneTarget(SceneState& scene) { scene.renderTarget = (scene.renderTarget + 1) % targetFormatCount; }

void compareTargets(SceneState& scene, bool on) {
    scene.compare = on ? 1 : 0;
    if (!on) return;
    // The classic comparison, the first time: 8-bit against sRGB; never a
    // format against itself.
    if (scene.renderTarget == 0) scene.renderTarget = 1;
    if (scene.compareTarget <= 0 || scene.compareTarget >= targetFormatCount) scene.compareTarget = 2;
    if (scene.compareTarget == scene.renderTarget) scene.compareTarget = scene.renderTarget == 1 ? 2 : 1;
}

// A format the context refuses leaves the scene in the window, and the drawer
// says why. Compared, each side's target holds that side alone: a side drawn
// into a target of the whole scene, scissored, cost the frame a quarter of its rate.
void drawSceneAsTargeted(const SceneState& scene, SceneTargets& targets, int width, int height) {
    if (!sceneWantsTarget(scene)) {
        drawScene(scene);
        return;
    }
    SceneRect area = sceneRect(width, height);
    // A second format refused is not asked for again until it changes.
    const TargetRefusal& second = targets.refusals[1];
    bool compared = sceneCompares(scene) && !(second.problem[0] != '\0' && second.format == &targetFormatOf(scene, 1));
    int x = compareSplitX(scene, area);
    SceneRect left = area, right = area;
    left.width = x - area.x;
    right.x = x;
    right.width = area.x + area.width - x;
    if (!prepareSceneSide(scene, targets, 0, width, height, compared ? &left : nullptr)) {
        drawScene(scene);
        return;
    }
    if (compared && !prepareSceneSide(scene, targets, 1, width, height, &right)) {
        compared = false;  // the scene alone, in a target of its own size again
        if (!prepareSceneSide(scene, targets, 0, width, height)) {
            drawScene(scene);
            return;
        }
    }
    if (!compared) {
        drawSceneSide(scene, targets, 0);  // the target is the scene's size
        showTarget(targets.sides[0], width, height, scene.markOverOne != 0);
        return;
    }
    drawSceneSide(scene, targets, 0);
    drawSceneSide(scene, targets, 1);
    showTarget(targets.sides[0], width, height, scene.markOverOne != 0, area.x, x);
    showTarget(targets.sides[1], width, height, scene.markOverOne != 0, x, area.x + area.width);
    drawDivider(scene, area, width, height);
}
