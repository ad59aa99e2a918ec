/*
 * Keeps one file-local list of named rectangles, appended to in call order, searched by name and
 * emptied as a whole by forgetControls.
 */
#include "control_rects.h"

#include <imgui.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, ControlRect>> laidOut;

}  // namespace

void recordControl(const std::string& name) {
    ImVec2 from = ImGui::GetItemRectMin(), to = ImGui::GetItemRectMax();
    laidOut.push_back({name, {from.x, from.y, to.x, to.y}});
}

void recordControlAt(const std::string& name, const ControlRect& rect) { laidOut.push_back({name, rect}); }

void forgetControls() { laidOut.clear(); }

// The earliest record of a name wins; when none matches, *rect is left as it was.
bool findControl(const std::string& name, ControlRect* rect) {
    for (const auto& [laidOutName, where] : laidOut) {
        if (laidOutName == name) {
            *rect = where;
            return true;
        }
    }
    return false;
}
