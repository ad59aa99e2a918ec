// The panel's layout in an ImGui context of its own with no window: synthetic
// mouse and keyboard input, one frame at a time, and the ids it called back with.
#pragma once

#include "control_rects.h"

#include <imgui.h>

#include <string>
#include <vector>

class HeadlessPanel {
public:
    HeadlessPanel();
    ~HeadlessPanel();
    HeadlessPanel(const HeadlessPanel&) = delete;
    HeadlessPanel& operator=(const HeadlessPanel&) = delete;

    void frame(int count = 1);
    ControlRect control(const std::string& name);  // fails the test when it is not laid out
    bool laidOut(const std::string& name);

    void moveTo(float x, float y);
    void click(const std::string& name);
    void doubleClick(const std::string& name);
    void drag(const std::string& name, float dx, float dy, int steps);
    void key(ImGuiKey key, bool ctrl = false);
    void type(const std::string& text);

    static std::vector<int> calls;  // every id the layout called back with
};
