/*
 * Compares the scene with the last settled setup and keeps the older setups on two stacks. Undo
 * and redo share one path: pending changes are noted first, then the current setup goes on one
 * stack and the newest of the other is put in the scene.
 */
#include "setup_history.h"

#include "scene_fields.h"

namespace {

// What the frames move on (a spinning layer's angle) is what it is now.
Setup withAngles(Setup setup, const Setup& from) {
    for (int i = 0; i < setup.layerCount && i < from.layerCount; ++i)
        for (int f = 0; f < layerFieldCount; ++f)
            if (layerFields[f].uses & TurnedByFrames)
                layerFields[f].copy(fieldIn(&setup.layers[i], layerFields[f]),
                                    fieldIn(&from.layers[i], layerFields[f]));
    return setup;
}

// The layers whose texture must be read again: a field of its upload
// changed, or the layer was not in the scene.
unsigned texturesToReload(const Setup& now, const Setup& put) {
    // Bit i stands for layer i: layer 0 unchanged, layer 1 with a changed upload and layer 2 added
    // give 2 | 4 = 6.
    unsigned layers = 0;
    for (int i = 0; i < put.layerCount; ++i)
        if (i >= now.layerCount ||
            !sameFields(layerFields, layerFieldCount, &now.layers[i], &put.layers[i], ReloadsTexture))
            layers |= 1u << i;
    return layers;
}

unsigned restore(SceneHistory& history, SceneState& scene, const Setup& wanted) {
    Setup now = setupOf(scene);
    Setup put = withAngles(wanted, now);
    putSetup(scene, put);
    // Otherwise the next noteSceneChanges would take the restored scene for a new change and clear
    // redo.
    history.settled = setupOf(scene);
    return texturesToReload(now, put);
}

SceneStep step(SceneHistory& history, SceneState& scene, std::deque<Setup>& from, std::deque<Setup>& to) {
    // A change not yet noted becomes a step here; before a redo this empties the redo stack, so
    // nothing is redone.
    noteSceneChanges(history, scene, false);
    if (from.empty()) return {};
    to.push_back(setupOf(scene));
    Setup wanted = from.back();
    from.pop_back();
    return {true, restore(history, scene, wanted)};
}

}  // namespace

void noteSceneChanges(SceneHistory& history, const SceneState& scene, bool changeUnderway) {
    Setup now = setupOf(scene);
    if (!history.started) {
        history.settled = now;
        history.started = true;
        return;
    }
    // During a drag settled keeps the setup from before it, which becomes the single undo entry on
    // release.
    if (changeUnderway || withAngles(history.settled, now) == now) return;
    history.undo.push_back(history.settled);
    if (history.undo.size() > std::size_t(undoSteps)) history.undo.pop_front();
    history.redo.clear();
    history.settled = now;
}

SceneStep undoSceneChange(SceneHistory& history, SceneState& scene) {
    return step(history, scene, history.undo, history.redo);
}
SceneStep redoSceneChange(SceneHistory& history, SceneState& scene) {
    return step(history, scene, history.redo, history.undo);
}
