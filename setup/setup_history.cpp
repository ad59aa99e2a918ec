#include "setup_history.h"

#include "layer_textures.h"
#include "imgui_input.h"
#include "scene_fields.h"
#include "setup_value.h"

#include <cstring>
#include <deque>

namespace {

struct History {
    std::deque<Setup> undo, redo;
    Setup settled;  // the scene as the last step left it
    bool started = false;
};
History history;

// What the frames move on (a spinning layer's angle) is what it is now.
Setup withAngles(Setup setup, const Setup& from) {
    for (int i = 0; i < setup.layerCount && i < from.layerCount; ++i)
        for (int f = 0; f < layerFieldCount; ++f)
            if (layerFields[f].uses & TurnedByFrames)
                std::memcpy(fieldIn(&setup.layers[i], layerFields[f]), fieldIn(&from.layers[i], layerFields[f]),
                            layerFields[f].size);
    return setup;
}

// The layers whose texture must be read again: a field of its upload
// changed, or the layer was not in the scene.
unsigned texturesToReload(const Setup& now, const Setup& put) {
    unsigned layers = 0;
    for (int i = 0; i < put.layerCount; ++i)
        if (i >= now.layerCount ||
            !sameFields(layerFields, layerFieldCount, &now.layers[i], &put.layers[i], ReloadsTexture))
            layers |= 1u << i;
    return layers;
}

void restore(const Setup& wanted) {
    Setup now = setupOf(scene);
    Setup put = withAngles(wanted, now);
    putSetup(scene, put);
    reloadLayerTextures(scene, texturesToReload(now, put));
    history.settled = setupOf(scene);
}

bool step(std::deque<Setup>& from, std::deque<Setup>& to) {
    noteSceneChanges();
    if (from.empty()) return false;
    to.push_back(setupOf(scene));
    Setup wanted = from.back();
    from.pop_back();
    restore(wanted);
    return true;
}

}  // namespace

void noteSceneChanges() {
    Setup now = setupOf(scene);
    if (!history.started) {
        history.settled = now;
        history.started = true;
        return;
    }
    if (pointerButtonHeld() || textBeingTyped() || withAngles(history.settled, now) == now) return;
    history.undo.push_back(history.settled);
    if (history.undo.size() > std::size_t(undoSteps)) history.undo.pop_front();
    history.redo.clear();
    history.settled = now;
}

bool undoSceneChange() { return step(history.undo, history.redo); }
bool redoSceneChange() { return step(history.redo, history.undo); }
