// GLUT input for an ImGui 1.86 context, in order and one press a frame.
// ImGui 1.86 samples button and key state once a frame, so a press and its
// release within one frame would never be seen, and a quick ctrl+a and the
// letters typed after it would meet in one frame, which sees the letters first
// and ctrl let go. So an event that comes while a press still waits for a frame
// to see it waits too, in order, and is fed after that frame; keys with the
// modifiers they came with. Feeds the current ImGui context.
#pragma once

#include <deque>

struct InputEvent {
    enum Kind { Key, SpecialKey, Button, Motion, Wheel } kind;
    int code = 0, state = 0;  // a key's code and 1 for down; a GLUT button and GLUT_DOWN or GLUT_UP
    int x = 0, y = 0;
    int modifiers = 0;  // GLUT_ACTIVE_* at the time of a key or a button
};

struct ImGuiInputQueue {
    std::deque<InputEvent> waiting;
    bool pressUnseen = false;
};

// Feeds the event now, or queues it behind a press no frame has seen yet.
// Call from the GLUT event, where the modifiers can still be asked for.
void takeInput(ImGuiInputQueue& queue, InputEvent event);
// After a frame: feeds what waited, up to the next press. True while some
// input still waits for a frame.
bool frameSawInput(ImGuiInputQueue& queue);
