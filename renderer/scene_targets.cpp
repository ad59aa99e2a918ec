/*
 * Readies the scene's one or two off-screen targets, draws into them and reads their floats back.
 * Preparing a side records a refusal or clears it, and the later questions (is the scene in a
 * target, which side shows at a column, what went wrong) are answered from those records. A side
 * is therefore prepared before it is drawn, and drawn before its values are read.
 */
#include "scene_targets.h"

#include "scene_drawing.h"

#include <algorithm>
#include <cstdio>

bool prepareSceneSide(const SceneState& scene, SceneTargets& targets, int which, int width, int height,
                      const SceneRect* part) {
    const TargetFormat& format = targetFormatOf(scene, which);
    TargetRefusal& refusal = targets.refusals[which];
    const char* why = "";
    bool ready = prepareTarget(targets.sides[which], format, scene.targetSamples, width, height, &why, part);
    if (ready) {
        refusal = TargetRefusal();
        return true;
    }
    // Compared before the format is overwritten below, so repeated refusals of one format print
    // once; a success resets the record, and a later refusal prints again.
    if (refusal.format != &format) std::printf("debug: render target %s refused: %s\n", format.label, why);
    // Only the pointer is kept, so the text has to outlive this call.
    refusal.problem = why;
    refusal.format = &format;
    return false;
}

void drawSceneInto(const SceneState& scene, DrawTarget& target, SceneDrawing drawing) {
    beginTargetDrawing(target);
    drawing.origin = targetOrigin(target);
    drawScene(scene, drawing);
    endTargetDrawing(target);
}

void drawSceneSide(const SceneState& scene, SceneTargets& targets, int which) {
    SceneDrawing drawing;
    SceneMode mode = sceneMode(scene, which);
    // The drawing points at the local mode, which lives until drawSceneInto returns.
    drawing.mode = &mode;
    drawSceneInto(scene, targets.sides[which], drawing);
}

int compareSplitX(const SceneState& scene, const SceneRect& area) {
    float split = std::min(1.0f, std::max(0.0f, scene.compareSplit));
    // Rounded to the nearest column: a split of 0.5 over a width of 301 from x 100 gives 100 +
    // int(151.0) = 251.
    return area.x + int(split * float(area.width) + 0.5f);
}

bool sceneInTarget(const SceneState& scene, const SceneTargets& targets) {
    return sceneWantsTarget(scene) && targets.refusals[0].problem[0] == '\0';
}

int sceneTargetAt(const SceneState& scene, const SceneTargets& targets, int x, int width, int height) {
    // With the second format refused, side 0 shows in every column.
    if (!sceneCompares(scene) || targets.refusals[1].problem[0] != '\0') return 0;
    return x >= compareSplitX(scene, sceneRect(width, height)) ? 1 : 0;
}

bool prepareSceneTarget(const SceneState& scene, SceneTargets& targets, int width, int height) {
    return sceneWantsTarget(scene) && prepareSceneSide(scene, targets, 0, width, height);
}

const char* targetProblem(const SceneState& scene, const SceneTargets& targets) {
    if (!sceneWantsTarget(scene)) return "";
    const TargetRefusal* refusals = targets.refusals;
    return refusals[0].problem[0] != '\0' ? refusals[0].problem : sceneCompares(scene) ? refusals[1].problem : "";
}

bool storedSceneValues(const SceneState& scene, SceneTargets& targets, int width, int height,
                       StoredValues* values) {
    *values = StoredValues();
    if (!sceneInTarget(scene, targets)) return false;
    SceneRect area = sceneRect(width, height);
    // The last column tells whether side 1 shows at all; if not, the split moves to the right edge
    // and every column reads side 0. With x 0, width 100 and a split of 0.25, columns 0 to 24 come
    // from side 0 and 25 to 99 from side 1.
    int split = sceneTargetAt(scene, targets, area.x + area.width - 1, width, height) == 1 ? compareSplitX(scene, area)
                                                                                          : area.x + area.width;
    bool shown[2] = {split > area.x, split < area.x + area.width};
    bool floating = false, alpha = false;
    for (int which : {0, 1}) {
        if (!shown[which]) continue;
        floating = floating || targetFormatOf(scene, which).floating;
        alpha = alpha || targetFormatOf(scene, which).bits[3] > 0;
    }
    if (!floating || area.width <= 0 || area.height <= 0) return false;

    std::size_t count = std::size_t(area.width) * std::size_t(area.height);
    std::vector<float> read[2];
    SceneRect held[2];  // what each target holds: a compared side its side alone
    for (int which : {0, 1}) {
        if (!shown[which]) continue;
        held[which] = targets.sides[which].area;
        read[which].resize(std::size_t(std::max(0, held[which].width)) * std::size_t(std::max(0, held[which].height)) * 4);
        readTargetArea(targets.sides[which], held[which].x, held[which].y, held[which].width, held[which].height,
                       read[which].data());
    }
    values->width = area.width;
    values->height = area.height;
    values->channels = alpha ? 4 : 3;
    values->values.resize(count * std::size_t(values->channels));
    float* out = values->values.data();
    // GL's rows run bottom up, so counting down puts the top row first.
    for (int row = area.height - 1; row >= 0; --row)
        for (int column = 0; column < area.width; ++column) {
            int side = area.x + column >= split ? 1 : 0;
            const SceneRect& h = held[side];
            // The sides tile the scene; clamped all the same, so a read never leaves its own.
            int tx = std::clamp(area.x + column - h.x, 0, std::max(0, h.width - 1));
            int ty = std::clamp(area.y + row - h.y, 0, std::max(0, h.height - 1));
            // Four floats a pixel, in the held area's own rows: with h.x 25 and h.width 75, column
            // 30 of row 2 starts at (2 * 75 + 5) * 4 = 620.
            const float* in = read[side].data() + (std::size_t(ty) * std::size_t(h.width) + std::size_t(tx)) * 4;
            // With three channels the fourth float is left behind; out moves on by what was
            // written.
            out = std::copy_n(in, values->channels, out);
        }
    return true;
}
