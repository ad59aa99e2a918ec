// The panel's layout in an ImGui context of its own with no window: synthetic
// mouse and keyboard input, one frame at a time. After each frame the ids that
// fired run through the real onPanelControl, as the program runs them, so tests
// need the scripted dialogs and get a GL context for the loads.
#pragma once

#include "control_rects.h"

#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

// What the headless context lays out: the panel by default, or another set of
// controls at another size (the blend drawer over the render window, say).
struct HeadlessLayout {
    float width = 700, height = 236;
    void (*style)() = nullptr;
    void (*reset)() = nullptr;  // before the first frame
    void (*frame)() = nullptr;  // one frame's layout, acting on what it asked for
};

// A layout whose display is the scene of a window of that size, as the
// overlays over the scene have it (the blend drawer, the keys).
HeadlessLayout sceneLayout(void (*style)(), void (*frame)(), int windowWidth = 700, int windowHeight = 600);

class HeadlessPanel {
public:
    HeadlessPanel();
    explicit HeadlessPanel(const HeadlessLayout& layout);
    ~HeadlessPanel();
    HeadlessPanel(const HeadlessPanel&) = delete;
    HeadlessPanel& operator=(const HeadlessPanel&) = delete;

    void frame(int count = 1);
    ControlRect control(const std::string& name);  // fails the test when it is not laid out
    bool laidOut(const std::string& name);

    // What the user sees: the glyphs ImGui drew inside the control in the last
    // frame (a space where there is a gap), and the text of the field being edited.
    std::string shownText(const std::string& name);
    std::string shownTextIn(const ControlRect& rect);
    std::string editedText();
    bool drawnInColour(const std::string& name, ImU32 colour);  // any vertex of that colour in the control

    void moveTo(float x, float y);
    void click(const std::string& name);
    void clickAt(float x, float y);
    void doubleClick(const std::string& name);
    void drag(const std::string& name, float dx, float dy, int steps);
    void wheel(float x, float y, float steps);  // the pointer there, the wheel turned (down is negative)
    void key(ImGuiKey key, bool ctrl = false);
    void type(const std::string& text);
    void paste(const std::string& text);  // ctrl+v with text on the clipboard

    static std::vector<int> calls;  // every id that fired, in order
    // Runs just before each fired id goes to onPanelControl.
    static std::function<void(int)> beforeCall;

private:
    HeadlessLayout layout_;
    ImGuiContext* context_ = nullptr;
    std::string clipboard_;
};
