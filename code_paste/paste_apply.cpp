/*
 * Carries pasted text through readPastedBlend into the selected layer, either at once or on
 * another thread. Both ways end in put, which leaves the layer alone and says why in a box, or
 * replaces its blend state and reports what was read. The threaded way holds one reading at a time
 * in pending: one call starts it, and a later call that finds it ready puts it in.
 */
#include "paste_apply.h"

#include "dialogs.h"
#include "layer_blend.h"
#include "layer_textures.h"
#include "paste_reading.h"
#include "pasted_line.h"
#include "scene_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

namespace {

// Needs at least one layer: std::clamp requires an upper bound no lower than its lower one.
int selectedIndex() { return std::clamp(scene.selectedLayer, 0, scene.layerCount - 1); }

// What was not read, as the line over the scene names it: the first few
// statements, shortened, and how many more.
std::string unreadList(const std::vector<std::string>& unread) {
    const std::size_t named = 3, longest = 48;
    std::string list;
    for (std::size_t i = 0; i < unread.size() && i < named; ++i) {
        // The dots count towards the limit: a statement of 60 characters keeps its first 45.
        std::string s = unread[i].size() > longest ? unread[i].substr(0, longest - 3) + "..." : unread[i];
        list += (i == 0 ? ": " : i + 1 == unread.size() ? " and " : ", ") + s;
    }
    // Five unread statements give ": a, b, c and 2 more"; two give ": a and b".
    if (unread.size() > named) list += " and " + std::to_string(unread.size() - named) + " more";
    return list;
}

std::string put(const PasteReading& reading, int index) {
    if (!reading.found) {
        std::string why = !reading.refusal.empty()
                              ? "Nothing was pasted: " + reading.refusal + "."
                              : std::string("Nothing was pasted: the clipboard holds no setup and no blend state.");
        std::printf("debug: not pasted: %s\n", reading.refusal.empty() ? "no blend state" : reading.refusal.c_str());
        showMessageBox(why.c_str(), "Not pasted");
        return "";
    }
    TextureLayer& layer = sceneLayer(index);
    // Compared before the assignment below, which overwrites the old value.
    bool reupload = reading.blend.premultipliedSource != layer.blend.premultipliedSource;
    layer.blend = reading.blend;
    rowsFollowStage(layer);
    if (reupload) reloadLayerTexture(scene, index);  // the upload premultiplies, or no longer does
    std::string line = std::string(targetEntry(reading.api).name) + ":";
    for (std::size_t i = 0; i < reading.taken.size(); ++i) line += (i > 0 ? "; " : " ") + reading.taken[i];
    if (!reading.unread.empty())
        line += "; " + std::to_string(reading.unread.size()) + (reading.unread.size() == 1 ? " line" : " lines") + " not read";
    std::printf("debug: pasted into %s: %s\n", layerName(index).c_str(), line.c_str());
    for (const std::string& s : reading.unread) std::printf("debug: not read: %s\n", s.c_str());
    showPastedLine("Into " + layerName(index) + ": " + line + unreadList(reading.unread));
    return line;
}

struct Pending {
    std::future<PasteReading> reading;
    int index = 0;
};
Pending pending;

}  // namespace

std::string pasteBlendCode(const std::string& text) {
    int index = selectedIndex();
    return put(readPastedBlend(text, layerBlend(sceneLayer(index))), index);
}

void startPastingBlendCode(const std::string& text) {
    finishPastedBlendCode();
    // get waits for a reading still running, so the new one starts from a layer that already has
    // the earlier paste.
    if (pending.reading.valid()) put(pending.reading.get(), pending.index);  // a reading ends in well under a second
    pending.index = selectedIndex();
    // std::async keeps its own copies of the arguments, so the caller's string may go. The launch
    // policy matters too: a deferred task would never report ready to wait_for.
    pending.reading = std::async(std::launch::async, readPastedBlend, text, layerBlend(sceneLayer(pending.index)));
}

bool finishPastedBlendCode() {
    if (!pending.reading.valid() || pending.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // Layers may have gone since the start: index 4 with three layers left becomes 2. get also
    // empties the future, so the next call returns false.
    put(pending.reading.get(), std::min(pending.index, scene.layerCount - 1));
    return true;
}
