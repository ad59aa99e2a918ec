/*
 * Turns pasted blend code into layer settings, starting at the selected layer. One path reads and
 * applies within a single call. The other reads on a second thread and is polled for its result,
 * so a caller can carry on meanwhile. Both end in `put`, which runs on the caller's thread and
 * does all the writing to the scene, the messages included. At most one background reading is
 * outstanding, held in `pending`.
 */
#include "paste_apply.h"

#include "scene_code.h"

#include "paste_refusals.h"
#include "dialogs.h"
#include "layer_blend.h"
#include "layer_list.h"
#include "layer_textures.h"
#include "paste.h"
#include "paste_reading.h"
#include "pasted_line.h"
#include "scene_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

namespace {

// Needs at least one layer: std::clamp is undefined when its upper bound, here layerCount - 1, is
// below 0.
int selectedIndex(const SceneState& scene) { return std::clamp(scene.selectedLayer, 0, scene.layerCount - 1); }

// What was not read, as the line over the scene names it: the first few
// statements, shortened, and how many more.
std::string unreadList(const std::vector<std::string>& unread) {
    // A statement over 48 bytes keeps its first 45 and gains "...", so it comes to 48 again.
    const std::size_t named = 3, longest = 48;
    std::string list;
    for (std::size_t i = 0; i < unread.size() && i < named; ++i) {
        std::string s = unread[i].size() > longest ? unread[i].substr(0, longest - 3) + "..." : unread[i];
        // Two statements give ": a and b", five give ": a, b, c and 2 more": " and " goes before
        // the last of all, not the last named.
        list += (i == 0 ? ": " : i + 1 == unread.size() ? " and " : ", ") + s;
    }
    if (unread.size() > named) list += " and " + std::to_string(unread.size() - named) + " more";
    return list;
}

// Both refusals return "" before the scene is touched, so a refused paste leaves every layer as it
// was.
std::string put(SceneState& scene, const PasteReading& reading, int index) {
    if (!reading.found) {
        std::string why = !reading.refusal.empty()
                              ? "Nothing was pasted: " + reading.refusal + "."
                              : "Nothing was pasted: " + pasteRefusal(PasteRefusal::NoBlendState) + ".";
        std::printf("debug: not pasted: %s\n", reading.refusal.empty() ? "no blend state" : reading.refusal.c_str());
        showMessageBox(why.c_str(), "Not pasted");
        return "";
    }
    // Each state into the next layer up, the list growing as far as it must.
    int count = reading.stateCount();
    if (index + count > maxLayerCount) {
        std::string why = pasteRefusal(PasteRefusal::TooManyStates, {{"count", std::to_string(count)},
                                                                     {"layer", layerName(index)},
                                                                     {"room", std::to_string(maxLayerCount - index)},
                                                                     {"most", std::to_string(maxLayerCount)}});
        std::printf("debug: not pasted: %s\n", why.c_str());
        showMessageBox(("Nothing was pasted: " + why + ".").c_str(), "Not pasted");
        return "";
    }
    // With two layers, index 1 and three states, the list grows to four.
    while (scene.layerCount < index + count) {
        int made = addLayer(scene, scene.layerCount - 1);
        if (made < 0) break;
        reloadLayerTexture(scene, made);
    }
    std::string api = targetEntry(reading.api).name, words;
    for (int k = 0; k < count; ++k) {
        bool last = k + 1 == count;
        // The last state sits in the reading itself, those before it in `earlier`: of three, k = 0
        // and 1 come from there.
        const LayerBlend& state = last ? reading.blend : reading.earlier[std::size_t(k)].blend;
        const std::vector<std::string>& taken = last ? reading.taken : reading.earlier[std::size_t(k)].taken;
        TextureLayer& layer = sceneLayer(scene, index + k);
        // Compared before the assignment below overwrites the layer's old flag.
        bool reupload = state.premultipliedSource != layer.blend.premultipliedSource;
        layer.blend = state;
        // Without sampling in the pasted code the layer keeps its own filters, wrap and
        // anisotropy.
        const bool sampled = last ? reading.samplingRead : reading.earlier[std::size_t(k)].samplingRead;
        if (sampled) {
            const LayerSampling& s = last ? reading.sampling : reading.earlier[std::size_t(k)].sampling;
            layer.magFilter = s.magFilter;
            layer.minFilter = s.minFilter;
            layer.wrap = s.wrap;
            layer.anisotropy = s.anisotropy;
        }
        if (last && reading.coverageRead) layer.alphaToCoverage = reading.alphaToCoverage;
        rowsFollowStage(layer);
        if (reupload) reloadLayerTexture(scene, index + k);  // the upload premultiplies, or no longer does
        std::string read;
        for (std::size_t i = 0; i < taken.size(); ++i) read += (i > 0 ? "; " : "") + taken[i];
        std::printf("debug: pasted into %s: %s: %s\n", layerName(index + k).c_str(), api.c_str(), read.c_str());
        words += (k > 0 ? "; " : "") + (count > 1 ? layerName(index + k) + " " : std::string()) + read;
    }
    std::string line = api + ": " + words;
    if (!reading.unread.empty())
        line += "; " + std::to_string(reading.unread.size()) + (reading.unread.size() == 1 ? " line" : " lines") + " not read";
    for (const std::string& s : reading.unread) std::printf("debug: not read: %s\n", s.c_str());
    std::string into = layerName(index);
    if (count > 1) {
        into = std::to_string(count) + " states, " + layerName(index) + " to " + layerName(index + count - 1);
        std::printf("debug: pasted %s\n", into.c_str());
    }
    // The list opens with ": ", so it runs on from "not read"; the returned line has the count
    // alone.
    showPastedLine("Into " + into + ": " + line + unreadList(reading.unread));
    return line;
}

// The index is fixed at the start, so selecting another layer during the reading does not redirect
// the paste.
struct Pending {
    std::future<PasteReading> reading;
    int index = 0;
};
Pending pending;

}  // namespace

std::string pasteBlendCode(SceneState& scene, const std::string& text) {
    int index = selectedIndex(scene);
    const TextureLayer& layer = sceneLayer(scene, index);
    return put(scene, readPastedBlend(text, layerBlend(layer), layerSamplingOf(layer)), index);
}

void startPastingBlendCode(SceneState& scene, const std::string& text) {
    // An earlier reading is applied first, waited for if need be, so pastes land in order and none
    // is dropped.
    finishPastedBlendCode(scene);
    // A reading ends in well under a second.
    if (pending.reading.valid()) put(scene, pending.reading.get(), pending.index);
    // Taken after the earlier paste is in, so the new reading starts from the layer as that left
    // it.
    pending.index = selectedIndex(scene);
    pending.reading =
        std::async(std::launch::async, readPastedBlend, text, layerBlend(sceneLayer(scene, pending.index)),
                   layerSamplingOf(sceneLayer(scene, pending.index)));
}

// True means a reading was used up, even one that `put` refused.
bool finishPastedBlendCode(SceneState& scene) {
    // A zero wait only polls. get() below empties the future, so each reading is applied once.
    if (!pending.reading.valid() || pending.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // Layers may have gone meanwhile: index 3 with two layers left becomes 1.
    put(scene, pending.reading.get(), std::min(pending.index, scene.layerCount - 1));
    return true;
}
