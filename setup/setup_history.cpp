#include "setup_history.h"

#include "control_panel.h"
#include "imgui_input.h"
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

// A spinning layer turns every frame: its angle is what it is now.
Setup withAngles(Setup setup, const Setup& from) {
    setup.back.spinAngle = from.back.spinAngle;
    setup.front.spinAngle = from.front.spinAngle;
    return setup;
}

bool uploadChanged(const LayerSetup& a, const LayerSetup& b) {
    return std::strcmp(a.texturePath, b.texturePath) != 0 || a.premultiplied != b.premultiplied ||
           a.srgbTexture != b.srgbTexture;
}

void restore(const Setup& wanted) {
    Setup now = setupOf(scene);
    Setup put = withAngles(wanted, now);
    putSetup(scene, put);
    reloadLayerTextures(uploadChanged(now.back, put.back), uploadChanged(now.front, put.front));
    syncControlPanel();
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
