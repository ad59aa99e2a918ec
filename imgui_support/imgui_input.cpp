#include "imgui_input.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <imgui.h>
#include <imgui_impl_glut.h>
#include <imgui_internal.h>

#include <cfloat>
#include <set>
#include <utility>
#include <vector>

static_assert(IMGUI_VERSION_NUM < 18700,
              "ImGui 1.87 queues input events itself: feed its AddMouseButtonEvent and AddKeyEvent instead");

namespace {

// Across every queue: the button transitions waiting, the ones fed so far,
// whether a frame has been drawn since the last was fed, whether a queue fed
// what waits ahead of a click since the last frame ended (typed keys, a
// frame each where they repeat), and the frames that went by with neither.
struct WaitingClicks {
    int waiting = 0;
    unsigned long fed = 0, fedAtFrameStart = 0;
    bool shown = true;
    bool movedTowards = false;
    int framesWithoutProgress = 0;
};
WaitingClicks clicks;
const int framesBeforeStalled = 3;

// The modifiers as the event found them, which GLUT tells only inside it.
void feedModifiers(int modifiers) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
    io.KeyShift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
    io.KeyAlt = (modifiers & GLUT_ACTIVE_ALT) != 0;
}

// Which of ImGui's KeysDown a key sets: letters in both cases are one key, and
// GLUT turns ctrl+a..ctrl+z into 1..26.
int keyIndex(const InputEvent& key) {
    if (key.kind == InputEvent::SpecialKey) return key.code + 256;
    int c = key.code;
    if (c >= 1 && c <= 26) return c - 1 + 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    return c;
}

const int enter = 13;

// What the backend does with a key, with the modifiers it came with.
void feedKey(const InputEvent& key) {
    ImGuiIO& io = ImGui::GetIO();
    bool down = key.state != 0;
    feedModifiers(key.modifiers);
    int index = keyIndex(key);
    if (index < 0 || index >= IM_ARRAYSIZE(io.KeysDown)) return;
    if (key.kind == InputEvent::Key) {
        if (down && key.code >= 32 && key.code < 256) io.AddInputCharacter(unsigned(key.code));
        // Navigation activates with space only; Return is the key users press.
        if (key.code == enter && (!down || !io.WantTextInput)) io.KeysDown[' '] = down;
        if (key.code >= 0 && key.code < 256) io.KeysDown[key.code] = down;
        if (index >= 'a' && index <= 'z') io.KeysDown[index - 'a' + 'A'] = down;
    }
    io.KeysDown[index] = down;
}

void feedPointer(const InputEvent& event) {
    ImGuiIO& io = ImGui::GetIO();
    bool outside = event.x <= pointerOutside || event.y <= pointerOutside;
    io.MousePos = outside ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(float(event.x), float(event.y));
}

void feed(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Key:
    case InputEvent::SpecialKey: feedKey(event); break;
    case InputEvent::Button:
        feedModifiers(event.modifiers);  // ctrl+click types into a number; the backend forgets it
        ImGui_ImplGLUT_MouseFunc(event.code, event.state, event.x, event.y);
        break;
    case InputEvent::Motion: feedPointer(event); break;
    case InputEvent::Wheel: ImGui_ImplGLUT_MouseWheelFunc(event.code, event.state, event.x, event.y); break;
    }
}

// What one frame has taken so far, and whether the next event fits in it.
struct FrameInput {
    bool any = false, button = false;
    std::vector<int> keys;  // indices changed
    int keyModifiers = -1;

    bool fits(const InputEvent& event) const {
        switch (event.kind) {
        case InputEvent::Motion:
        case InputEvent::Wheel: return !button;
        case InputEvent::Button: return !any;
        case InputEvent::Key:
        case InputEvent::SpecialKey:
            if (button || (keyModifiers >= 0 && event.modifiers != keyModifiers)) return false;
            for (int k : keys)
                if (k == keyIndex(event)) return false;
            return true;
        }
        return false;
    }
    void take(const InputEvent& event) {
        any = true;
        if (event.kind == InputEvent::Button) button = true;
        if (event.kind == InputEvent::Key || event.kind == InputEvent::SpecialKey) {
            keys.push_back(keyIndex(event));
            keyModifiers = event.modifiers;
        }
    }
};

}  // namespace

void mapGlutKeys() {
    ImGuiIO& io = ImGui::GetIO();
    const int special = 256;
    const std::pair<ImGuiKey, int> keys[] = {
        {ImGuiKey_Tab, '\t'},
        {ImGuiKey_LeftArrow, special + GLUT_KEY_LEFT},
        {ImGuiKey_RightArrow, special + GLUT_KEY_RIGHT},
        {ImGuiKey_UpArrow, special + GLUT_KEY_UP},
        {ImGuiKey_DownArrow, special + GLUT_KEY_DOWN},
        {ImGuiKey_PageUp, special + GLUT_KEY_PAGE_UP},
        {ImGuiKey_PageDown, special + GLUT_KEY_PAGE_DOWN},
        {ImGuiKey_Home, special + GLUT_KEY_HOME},
        {ImGuiKey_End, special + GLUT_KEY_END},
        {ImGuiKey_Insert, special + GLUT_KEY_INSERT},
        {ImGuiKey_Delete, 127},
        {ImGuiKey_Backspace, 8},
        {ImGuiKey_Space, ' '},
        {ImGuiKey_Enter, enter},
        {ImGuiKey_Escape, 27},
        {ImGuiKey_KeyPadEnter, enter},
        {ImGuiKey_A, 'A'},
        {ImGuiKey_C, 'C'},
        {ImGuiKey_V, 'V'},
        {ImGuiKey_X, 'X'},
        {ImGuiKey_Y, 'Y'},
        {ImGuiKey_Z, 'Z'},
    };
    for (const auto& key : keys) io.KeyMap[key.first] = key.second;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
}

// ImGui 1.86 lets Tab stop only at items that take text; every control
// marked so is a stop. Focus moves there without acting: tabbing activates
// only for text, which a check box or a button does not take.
void tabStopsEverywhere() { ImGui::PushItemFlag(ImGuiItemFlags_Inputable, true); }

void endTabStops() { ImGui::PopItemFlag(); }

namespace {

std::set<ImGuiContext*> typing;  // contexts whose last frame left a field taking text

}  // namespace

bool textBeingTyped() { return !typing.empty(); }

bool contextTakesText() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId;
}

void noteTyping() {
    if (contextTakesText())
        typing.insert(ImGui::GetCurrentContext());
    else
        typing.erase(ImGui::GetCurrentContext());
}

// ImGui 1.86 starts Tab from the first control again whenever no control is
// active (a check box, a button or a list merely focused): on from the
// focused one instead. And it leaves the focus unmarked after Tab, as if
// only fields took it: marked, as after the arrows.
//
// A window's first frame puts ImGui's focus on its first control unseen;
// only a click or a key moves it to a place of the user's, and Tab goes on
// from there. Before either, the first Tab lands on the first control.
void keepTabbing() {
    static std::set<ImGuiContext*> placed;  // contexts whose focus the user set
    ImGuiContext& g = *ImGui::GetCurrentContext();
    bool clicked = false;
    for (bool c : g.IO.MouseClicked) clicked = clicked || c;
    bool userPlaced = placed.count(&g) != 0;
    if (clicked || g.NavMoveSubmitted) placed.insert(&g);
    if (!g.NavMoveSubmitted || !(g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing)) return;
    if (g.NavTabbingDir == 0 && g.NavId != 0 && (userPlaced || clicked)) g.NavTabbingDir = g.IO.KeyShift ? -1 : +1;
    g.NavDisableHighlight = false;
}

void takeInput(ImGuiInputQueue& queue, InputEvent event) {
    if (event.kind == InputEvent::Key || event.kind == InputEvent::SpecialKey || event.kind == InputEvent::Button)
        event.modifiers = glutGetModifiers();
    queueInput(queue, event);
}

namespace {

int buttonsHeld = 0;  // presses less releases, over every queue

}  // namespace

bool pointerButtonHeld() { return buttonsHeld > 0; }

void queueInput(ImGuiInputQueue& queue, const InputEvent& event) {
    if (event.kind == InputEvent::Button) buttonsHeld = std::max(0, buttonsHeld + (event.state == GLUT_DOWN ? 1 : -1));
    if (event.kind == InputEvent::Motion && !queue.waiting.empty() &&
        queue.waiting.back().kind == InputEvent::Motion) {
        queue.waiting.back() = event;
        return;
    }
    queue.waiting.push_back(event);
    if (event.kind == InputEvent::Button) ++clicks.waiting;
}

ImGuiInputQueue::~ImGuiInputQueue() {
    for (const InputEvent& event : waiting)
        if (event.kind == InputEvent::Button) --clicks.waiting;
}

bool clickAwaitsFrame() {
    return (clicks.waiting > 0 && clicks.framesWithoutProgress < framesBeforeStalled) || !clicks.shown;
}

void clickFrameStarts() { clicks.fedAtFrameStart = clicks.fed; }

// A frame that fed no click itself was drawn after the last one fed.
void clickFrameEnds() {
    bool fedDuring = clicks.fed != clicks.fedAtFrameStart;
    if (!fedDuring) clicks.shown = true;
    bool progressed = fedDuring || clicks.movedTowards;
    clicks.movedTowards = false;
    clicks.framesWithoutProgress = clicks.waiting == 0 || progressed ? 0 : clicks.framesWithoutProgress + 1;
}

bool feedFrameInput(ImGuiInputQueue& queue) {
    FrameInput frame;
    const std::size_t before = queue.waiting.size();
    while (!queue.waiting.empty() && frame.fits(queue.waiting.front())) {
        const InputEvent& next = queue.waiting.front();
        bool key = next.kind == InputEvent::Key || next.kind == InputEvent::SpecialKey;
        if (key && queue.diverts != nullptr && queue.diverts(next)) {
            if (frame.any) break;  // after what this frame takes
            InputEvent taken = next;
            queue.waiting.pop_front();
            queue.diverted(taken);
            continue;
        }
        frame.take(queue.waiting.front());
        feed(queue.waiting.front());
        if (queue.waiting.front().kind == InputEvent::Button) {
            --clicks.waiting;
            ++clicks.fed;
            clicks.shown = false;
        }
        queue.waiting.pop_front();
    }
    auto isButton = [](const InputEvent& event) { return event.kind == InputEvent::Button; };
    if (queue.waiting.size() != before && std::any_of(queue.waiting.begin(), queue.waiting.end(), isButton))
        clicks.movedTowards = true;
    return !queue.waiting.empty();
}
