// GLUT input for an ImGui 1.86 context: the one way events reach every ImGui
// context of the program that takes input. ImGui 1.86 samples the pointer,
// buttons, keys and modifiers once a frame and keeps only their last values,
// so a press and its release in one frame are never seen, a release followed
// by a move lands where the pointer went, and a quick ctrl+a meets the letters
// typed after it. So nothing is fed from the GLUT event itself: events wait in
// order and each frame, just before it starts, takes what it can see as made:
// - a button transition is a frame of its own: the moves before it were seen
//   by the frame before (a drag's last move with the button held), and the
//   moves after it wait, so it happens where it was made;
// - keys until one changes a key already changed in that frame, comes with
//   other modifiers than the keys before it, or meets a button transition.
#pragma once

#include <deque>

struct InputEvent {
    enum Kind { Key, SpecialKey, Button, Motion, Wheel } kind;
    int code = 0, state = 0;  // a key's code and 1 for down; a GLUT button and GLUT_DOWN or GLUT_UP
    int x = 0, y = 0;         // the pointer, in the context's pixels; outside when x, y are below -1e6
    int modifiers = 0;        // GLUT_ACTIVE_* at the time of a key or a button
};

struct ImGuiInputQueue {
    std::deque<InputEvent> waiting;
    // Keys acted on elsewhere, not fed: diverts() picks them as their turn
    // comes (with the queue's context current, as its last frame left it),
    // and diverted() acts on each at the start of a frame of its own.
    bool (*diverts)(const InputEvent& key) = nullptr;
    void (*diverted)(const InputEvent& key) = nullptr;
    ~ImGuiInputQueue();  // what it still held waits no more
};

// From a GLUT callback, where the modifiers can still be asked for: stamps a
// key's or a button's modifiers and queues it.
void takeInput(ImGuiInputQueue& queue, InputEvent event);
// Queues an event as it is (its modifiers already set). A motion right behind
// another replaces it: only the last place before a transition counts.
void queueInput(ImGuiInputQueue& queue, const InputEvent& event);
// Just before NewFrame, with the queue's context current: feeds ImGui what
// this frame can see, as above. True while events still wait for a frame.
bool feedFrameInput(ImGuiInputQueue& queue);

// The GLUT keys where feedFrameInput puts them, for ImGui's own key map: its
// keyboard navigation and text editing read them there.
void mapGlutKeys();

// Keyboard navigation as every control of the program's contexts takes it:
// Tab stops at every control, not only at the fields; Return acts as space
// where no text is being typed. tabStopsEverywhere() and its end wrap a
// frame's controls; keepTabbing() runs right after NewFrame.
void tabStopsEverywhere();
void endTabStops();
void keepTabbing();

// Whether a field of any context took text at the end of its last frame
// (noteTyping() runs right after a frame's controls): a typed value is one
// change, from the field's focus to its commit.
bool textBeingTyped();
void noteTyping();
bool contextTakesText();  // whether a field of the current context takes text now

// Whether a button transition waits in any queue for its frame, or was fed
// and no frame of the render window has been drawn since: a key or click made
// after it must wait too, or it would act first, on a frame that does not yet
// show what the click did. A wait whose queue feeds nothing for a few frames
// (a context that is not drawn) holds nothing up; one whose queue is still
// feeding what came before the click (keys typed, a frame each where they
// repeat) holds on.
bool clickAwaitsFrame();
// The render window's frames, as they start and end.
void clickFrameStarts();
void clickFrameEnds();

// Whether a pointer button is held in any context: a drag in progress, which
// a history of changes takes as one step from press to release.
bool pointerButtonHeld();

// The place a motion event gives for a pointer outside the window.
const int pointerOutside = -1000000000;
