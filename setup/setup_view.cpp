#include "setup_view.h"

#include "paste_apply.h"

#include "clipboard.h"
#include "dual_source.h"
#include "layer_blend.h"
#include "layer_textures.h"
#include "dialogs.h"
#include "setup_file.h"
#include "setup_format.h"
#include "setup_history.h"
#include "imgui_input.h"
#include "window_keys.h"

#include <cstdio>
#include <vector>

namespace {

const SaveFilter setupFilter = {"Palvane setups (*.palvane)", "palvane"};

SceneHistory history;

// An undo or redo made: the textures it put back read again, and what that
// leaves is where the next step starts.
void finishStep(SceneState& scene, const SceneStep& step) {
    if (!step.made) return;
    reloadLayerTextures(scene, step.texturesToReload);
    history.settled = setupOf(scene);
}

// A file's refusal names the file, so that a user who opened several knows
// which one; a paste has none.
void refused(const std::string& reason, const std::string& path = "") {
    // An empty path stands for a paste, which has no file to name.
    if (path.empty()) {
        std::fprintf(stdout, "debug: setup not opened: %s\n", reason.c_str());
        showMessageBox(("The setup was not opened: " + reason + ".").c_str(), "Setup not opened");
        return;
    }
    std::fprintf(stdout, "debug: setup not opened (%s): %s\n", reason.c_str(), path.c_str());
    showMessageBox(("The setup was not opened: " + reason + " (" + path + ").").c_str(), "Setup not opened");
}

void tellUnknown(const std::vector<std::string>& unknown) {
    for (const std::string& key : unknown) std::fprintf(stdout, "debug: setup key ignored: %s\n", key.c_str());
}

void saveSetup(const SceneState& scene) {
    std::string path, reason;
    int filter = 0;
    if (!chooseSaveFile("Save Setup", "palvane.palvane", &setupFilter, 1, &path, &filter)) return;
    if (writeSetupFile(path, setupOf(scene), &reason)) {
        std::fprintf(stdout, "debug: setup saved: %s\n", path.c_str());
        return;
    }
    std::fprintf(stdout, "debug: setup not saved (%s): %s\n", reason.c_str(), path.c_str());
    showMessageBox(("The setup was not saved to " + path + ": " + reason + ".").c_str(), "Setup not saved");
}

// The clipboard's answer to ctrl+v, after a frame; text longer than a setup
// file may be never reaches the reader.
void pasted(SceneState& scene, ClipboardAnswer answer, const std::string& text) {
    switch (answer) {
    case ClipboardAnswer::Text: break;
    case ClipboardAnswer::NoText: refused("the clipboard holds no text"); return;
    case ClipboardAnswer::NotUtf8: refused("the clipboard's text is not UTF-8"); return;
    case ClipboardAnswer::TooLarge: refused("it is larger than 1 MiB"); return;
    case ClipboardAnswer::NoAnswer:
        std::fprintf(stdout, "debug: nothing pasted: the clipboard's owner did not answer\n");
        showMessageBox("Nothing was pasted: the clipboard's owner did not answer.", "Not pasted");
        return;
    }
    // Text that is no setup may be blend code from the user's engine, read
    // while the window draws on.
    if (text.find("palvane-setup") == std::string::npos) {
        startPastingBlendCode(scene, text);
        return;
    }
    std::string reason;
    Setup read = setupOf(scene);
    std::vector<std::string> unknown;
    if (!readSetupText(text, "", &read, &reason, &unknown)) {
        refused(reason);
        return;
    }
    tellUnknown(unknown);
    applySetup(scene, read);
}

bool key(ViewContext& context, const WindowKey& key) {
    SceneState& scene = context.scene;
    if (!key.down) return false;
    switch (keyAction(key)) {
    case KeyAction::SaveSetup: saveSetup(scene); return true;
    case KeyAction::OpenSetup: {
        std::string path;
        if (chooseOpenFile("Open Setup", setupFilter, &path)) openSetupFile(scene, path);
        return true;
    }
    case KeyAction::CopySetup: copyTextToClipboard(setupText(setupOf(scene), "").c_str()); return true;
    case KeyAction::PasteSetup:  // one paste waits at a time
        askClipboardText(setupFileLimit,
                         [&scene](ClipboardAnswer answer, const std::string& text) { pasted(scene, answer, text); });
        return true;
    case KeyAction::Undo: finishStep(scene, undoSceneChange(history, scene)); return true;
    case KeyAction::Redo: finishStep(scene, redoSceneChange(history, scene)); return true;
    default: return false;
    }
}

bool active(const ViewContext&) { return true; }

// Drawn every frame, before the views that draw: the moment to take in a
// paste read meanwhile and to note changes.
void draw(ViewContext& context, int, int) {
    SceneState& scene = context.scene;
    finishPastedBlendCode(scene);
    noteSceneChanges(history, scene, pointerButtonHeld() || textBeingTyped());
}

}  // namespace

RenderView setupView() { return {false, active, draw, key, nullptr}; }

void applySetup(SceneState& scene, const Setup& setup) {
    putSetup(scene, setup);
    reloadLayerTextures(scene, (1u << scene.layerCount) - 1);
    // Opened all the same: the state is the file's, and another context may draw it.
    bool dual = false;
    for (int i = 0; i < scene.layerCount; ++i) dual |= usesDualSource(layerBlend(sceneLayer(scene, i)));
    if (dual && dualSourceMissing()[0] != '\0') {
        std::string why = std::string("The setup's SRC1 factors cannot be drawn here: ") + dualSourceMissing() + ".";
        std::fprintf(stdout, "debug: %s\n", why.c_str());
        showMessageBox(why.c_str(), "Setup opened without dual-source blending");
    }
}

bool openSetupFile(SceneState& scene, const std::string& path) {
    Setup read = setupOf(scene);
    std::string reason;
    std::vector<std::string> unknown;
    if (!readSetupFile(path, &read, &reason, &unknown)) {
        refused(reason, path);
        return false;
    }
    tellUnknown(unknown);
    std::fprintf(stdout, "debug: setup opened: %s\n", path.c_str());
    applySetup(scene, read);
    return true;
}
