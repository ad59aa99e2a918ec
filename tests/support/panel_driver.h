// The real program's panel, driven as a user drives it: where a control lies
// comes from the same layout run headless at the panel's size, kept in step
// with each click (an open list, say); an edit begins only once the field
// shows that it has taken the click, as a user waits for the caret.
#pragma once

#include "headless_panel.h"

#include <string>

class PanelDriver {
public:
    explicit PanelDriver(std::string window) : window_(std::move(window)) {}

    void click(const std::string& control);
    // Clicks the list open; true once its row `item` is drawn where the
    // layout puts it (the pixels there change).
    bool openList(const std::string& list, const std::string& item);
    // Clicks the field (with ctrl held for a number, which then takes typing),
    // waits until it looks active, then presses firstKeys ("ctrl+a", "End") and
    // types the text; Return commits it when asked.
    void edit(const std::string& field, const std::string& firstKeys, const std::string& text, bool commit = true,
              bool withCtrl = false);
    HeadlessPanel& layout() { return layout_; }
    int screenX(float panelX) const;  // a point of the panel on the screen
    int screenY(float panelY) const;

private:
    std::string window_;
    HeadlessPanel layout_;
};
