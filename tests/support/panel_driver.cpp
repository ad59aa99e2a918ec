/*
 * Turns control names into pointer and key actions on the real window, then reads screenshots back
 * to learn whether the program reacted. Each action looks up a control's rectangle in the headless
 * layout, shifts it by the window's geometry, acts on the program and repeats the click in the
 * layout. Without that repeat, later lookups would describe a panel the program no longer shows.
 */
#include "panel_driver.h"

#include "desktop_driver.h"
#include "panel_layout.h"

#include <gtest/gtest.h>

int PanelDriver::screenX(float panelX) const { return windowGeometry(window_).x + int(panelX); }

int PanelDriver::screenY(float panelY) const {
    // The panel takes the bottom of the window: with 600 pixels of window and 200 of panel, panel
    // y 10 is window y 410.
    Geometry render = windowGeometry(window_);
    return render.y + render.height - panelHeight() + int(panelY);
}

void PanelDriver::click(const std::string& control) {
    ControlRect at = layout_.control(control);
    clickAt(screenX(at.centreX()), screenY(at.centreY()));
    layout_.click(control);
}

bool PanelDriver::openList(const std::string& list, const std::string& item) {
    // Taken before the click, as the look that the row's pixels must depart from.
    Screenshot closed = screenshotOf(window_);
    click(list);
    layout_.frame();
    ControlRect row = layout_.control(item);
    int top = windowGeometry(window_).height - panelHeight();
    return waitFor([&] {
        return regionDiffers(screenshotOf(window_), closed, int(row.x0), top + int(row.y0), int(row.x1),
                             top + int(row.y1));
    });
}

void PanelDriver::edit(const std::string& field, const std::string& firstKeys, const std::string& text, bool commit,
                       bool withCtrl) {
    ControlRect at = layout_.control(field);
    int x = screenX(at.centreX()), y = screenY(at.centreY());
    movePointer(x, y);
    Geometry render = windowGeometry(window_);
    int top = render.height - panelHeight();
    // Hovered: the field's look before the click, once the panel has redrawn
    // for the pointer (two shots alike).
    Screenshot hovered = screenshotOf(window_);
    EXPECT_TRUE(waitFor([&] {
        Screenshot now = screenshotOf(window_);
        // A shot of another width does not fit these coordinates, so it never counts as settled.
        bool settled = now.width == render.width &&
                       !regionDiffers(now, hovered, int(at.x0), top + int(at.y0), int(at.x1), top + int(at.y1));
        // Each shot is held against the one just before it, and the last is what the active look
        // must differ from.
        hovered = now;
        return settled;
    })) << field << " never settled under the pointer";
    commandOutput(withCtrl ? "xdotool keydown ctrl click 1 keyup ctrl" : "xdotool click 1");
    EXPECT_TRUE(waitFor([&] {
        return regionDiffers(screenshotOf(window_), hovered, int(at.x0), top + int(at.y0), int(at.x1),
                             top + int(at.y1));
    })) << field << " never looked active";
    layout_.click(field);
    if (!firstKeys.empty()) pressKeys(window_, firstKeys);
    typeText(window_, text);
    if (commit) pressKeys(window_, "Return");
}
