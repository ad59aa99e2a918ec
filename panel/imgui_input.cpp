/*
 * Hands GLUT events to ImGui one press at a time. takeInput stamps an event with its modifiers and
 * either feeds it at once or queues it; frameSawInput, called after a frame, releases the queue up
 * to the next press. The two share the queue's pressUnseen, which feed sets on a press and
 * frameSawInput clears.
 */
#include "imgui_input.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_impl_glut.h>

static_assert(IMGUI_VERSION_NUM < 18700,
              "ImGui 1.87 queues input events itself: drop this queue and feed the backend's "
              "events straight through");

namespace {

// The modifiers as the event found them, which GLUT tells only inside it.
void feedModifiers(int modifiers) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
    io.KeyShift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
    io.KeyAlt = (modifiers & GLUT_ACTIVE_ALT) != 0;
}

// What the backend does with a key, with the modifiers it came with.
void feedKey(const InputEvent& key) {
    ImGuiIO& io = ImGui::GetIO();
    bool down = key.state != 0;
    feedModifiers(key.modifiers);
    if (key.kind == InputEvent::SpecialKey) {
        // Special keys sit 256 above the characters, so code 100 becomes 356 and cannot be taken
        // for 'd'.
        if (key.code + 256 < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[key.code + 256] = down;
        return;
    }
    int c = key.code;
    if (c < 0 || c >= IM_ARRAYSIZE(io.KeysDown)) return;
    if (down && c >= 32) io.AddInputCharacter(unsigned(c));
    io.KeysDown[c] = down;
    // Letters in both cases; GLUT turns ctrl+a..ctrl+z into 1..26.
    int letter = c >= 1 && c <= 26 ? c - 1 + 'a' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    // Both cases are set together, or a letter pressed with shift and released without it would
    // stay down; code 1 sets 'a' and 'A'.
    if (letter >= 'a' && letter <= 'z') io.KeysDown[letter] = io.KeysDown[letter - 'a' + 'A'] = down;
}

void feed(ImGuiInputQueue& queue, const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Key:
    case InputEvent::SpecialKey:
        feedKey(event);
        queue.pressUnseen = queue.pressUnseen || event.state != 0;
        break;
    case InputEvent::Button:
        feedModifiers(event.modifiers);  // ctrl+click types into a number; the backend forgets it
        ImGui_ImplGLUT_MouseFunc(event.code, event.state, event.x, event.y);
        queue.pressUnseen = queue.pressUnseen || event.state == GLUT_DOWN;
        break;
    case InputEvent::Motion: ImGui_ImplGLUT_MotionFunc(event.x, event.y); break;
    case InputEvent::Wheel: ImGui_ImplGLUT_MouseWheelFunc(event.code, event.state, event.x, event.y); break;
    }
}

}  // namespace

void takeInput(ImGuiInputQueue& queue, InputEvent event) {
    if (event.kind == InputEvent::Key || event.kind == InputEvent::SpecialKey || event.kind == InputEvent::Button)
        event.modifiers = glutGetModifiers();
    // Even a motion waits once something is queued, or it would overtake the events before it.
    if (queue.pressUnseen || !queue.waiting.empty())
        queue.waiting.push_back(event);
    else
        feed(queue, event);
}

bool frameSawInput(ImGuiInputQueue& queue) {
    queue.pressUnseen = false;
    while (!queue.waiting.empty() && !queue.pressUnseen) {
        feed(queue, queue.waiting.front());
        queue.waiting.pop_front();
    }
    // Events are left over only when a press stopped the loop, so this flag answers for the queue
    // too.
    return queue.pressUnseen;
}
