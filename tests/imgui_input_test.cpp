// The one input path into ImGui, with every event of a burst queued before a
// single frame ran, as a slow frame leaves them: each frame sees at most one
// button transition, where it was made; keys and their modifiers act in the
// order typed. What counts is what ImGui's own widgets did with the input.
#include "imgui_input.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const ImVec2 buttonA(10, 10), buttonB(10, 70), field(10, 130), number(10, 190), buttonSize(100, 30);

struct Seen {
    std::string what;  // "press" or "release"
    int x, y;
};

class InputPath : public ::testing::Test {
public:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(400, 300);
        io.DeltaTime = 1.0f / 60.0f;
        io.KeyMap[ImGuiKey_Backspace] = 8;
        io.KeyMap[ImGuiKey_A] = 'A';
        io.KeyMap[ImGuiKey_Enter] = 13;
        unsigned char* pixels;
        int width, height;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    // One frame as the program runs it: the queue fed, then the frame.
    void frame() {
        feedFrameInput(queue);
        ImGui::NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        int transitions = 0;
        for (int b = 0; b < 3; ++b) {
            if (ImGui::IsMouseClicked(b)) seen.push_back({"press", int(io.MousePos.x), int(io.MousePos.y)});
            if (ImGui::IsMouseReleased(b)) seen.push_back({"release", int(io.MousePos.x), int(io.MousePos.y)});
            transitions += ImGui::IsMouseClicked(b) + ImGui::IsMouseReleased(b);
        }
        EXPECT_LE(transitions, 1) << "two button transitions in one frame";
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("input", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::SetCursorPos(buttonA);
        if (ImGui::Button("A", buttonSize)) clicked += "A";
        ImGui::SetCursorPos(buttonB);
        if (ImGui::Button("B", buttonSize)) clicked += "B";
        ImGui::SetCursorPos(field);
        ImGui::SetNextItemWidth(200);
        ImGui::InputText("##field", text, sizeof text);
        ImGui::SetCursorPos(number);
        ImGui::SetNextItemWidth(200);
        ImGui::DragFloat("##number", &dragged, 1.0f);
        ImGui::End();
        ImGui::Render();
    }
    void drain() {
        for (int i = 0; i < 200 && !queue.waiting.empty(); ++i) frame();
        ASSERT_TRUE(queue.waiting.empty());
        frame();
    }
    void button(int state, int x, int y, int modifiers = 0) {
        queueInput(queue, {InputEvent::Button, GLUT_LEFT_BUTTON, state, x, y, modifiers});
    }
    void move(int x, int y) { queueInput(queue, {InputEvent::Motion, 0, 0, x, y, 0}); }
    void key(int code, int state, int modifiers = 0) {
        queueInput(queue, {InputEvent::Key, code, state, 0, 0, modifiers});
    }
    void special(int code, int state, int modifiers) {
        queueInput(queue, {InputEvent::SpecialKey, code, state, 0, 0, modifiers});
    }
    void typeWord(const std::string& word) {
        for (char c : word) {
            key(c, 1);
            key(c, 0);
        }
    }
    void clickField() {
        move(50, 140);
        button(GLUT_DOWN, 50, 140);
        button(GLUT_UP, 50, 140);
    }

    ImGuiContext* context = nullptr;
    ImGuiInputQueue queue;
    std::vector<Seen> seen;
    std::string clicked;
    char text[64] = "xyz";
    float dragged = 0.0f;
};

TEST_F(InputPath, EachButtonTransitionHasAFrameOfItsOwnWhereItWasMade) {
    frame();
    // Press and release on A, away, then press and release on B, all before
    // the next frame; a move right after each transition.
    move(60, 25);
    button(GLUT_DOWN, 60, 25);
    move(61, 26);
    button(GLUT_UP, 61, 26);
    move(300, 250);
    move(60, 85);
    button(GLUT_DOWN, 60, 85);
    move(300, 20);
    button(GLUT_UP, 300, 20);  // released off B: no click
    move(200, 200);
    drain();

    const std::vector<std::pair<std::string, ImVec2>> expected = {
        {"press", {60, 25}}, {"release", {61, 26}}, {"press", {60, 85}}, {"release", {300, 20}}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].what, expected[i].first);
        EXPECT_EQ(seen[i].x, int(expected[i].second.x));
        EXPECT_EQ(seen[i].y, int(expected[i].second.y));
    }
    EXPECT_EQ(clicked, "A") << "A clicked once, B pressed but released elsewhere";
    EXPECT_EQ(ImGui::GetIO().MousePos.x, 200.0f) << "the last move is kept";
}

TEST_F(InputPath, AQuickClickAndTheNextOneBothAct) {
    frame();
    for (int round = 0; round < 3; ++round) {
        button(GLUT_DOWN, 60, 25);
        button(GLUT_UP, 60, 25);
        button(GLUT_DOWN, 60, 85);
        button(GLUT_UP, 60, 85);
    }
    move(390, 290);
    drain();
    EXPECT_EQ(clicked, "ABABAB");
}

// The last move of a drag is seen with the button still held, not in the
// frame that lets it go.
TEST_F(InputPath, ADragMadeWithinOneFrameMovesItsNumber) {
    frame();
    move(100, 200);
    button(GLUT_DOWN, 100, 200);
    move(120, 200);
    move(140, 201);
    button(GLUT_UP, 140, 201);
    drain();
    EXPECT_FLOAT_EQ(dragged, 40.0f);
}

TEST_F(InputPath, KeysAndTheirModifiersActInTheOrderTyped) {
    const int ctrl = GLUT_ACTIVE_CTRL;
    struct Case {
        const char* name;
        void (*keys)(InputPath&);
        const char* text;
    } cases[] = {
        {"ctrl+a then typing replaces the text",
         [](InputPath& t) {
             t.special(GLUT_KEY_CTRL_L, 1, 0);
             t.key(1, 1, ctrl);  // GLUT gives ctrl+a as 1
             t.key(1, 0, ctrl);
             t.special(GLUT_KEY_CTRL_L, 0, ctrl);
             t.typeWord("bc");
         },
         "bc"},
        {"a held ctrl is let go before the letters",
         [](InputPath& t) {
             t.key(1, 1, ctrl);
             t.special(GLUT_KEY_CTRL_L, 0, ctrl);
             t.key('a', 0, 0);  // a's release comes after ctrl's
             t.typeWord("q");
         },
         "q"},
        {"backspace between letters",
         [](InputPath& t) {
             t.typeWord("ab");
             t.key(8, 1);
             t.key(8, 0);
             t.key(8, 1);
             t.key(8, 0);
             t.typeWord("c");
         },
         "xyzc"},
        {"a shifted letter keeps its case",
         [](InputPath& t) {
             t.special(GLUT_KEY_SHIFT_L, 1, 0);
             t.key('Q', 1, GLUT_ACTIVE_SHIFT);
             t.key('Q', 0, GLUT_ACTIVE_SHIFT);
             t.special(GLUT_KEY_SHIFT_L, 0, GLUT_ACTIVE_SHIFT);
             t.key('a', 1);  // ctrl+a would select: this is a plain a
             t.key('a', 0);
         },
         "xyzQa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::snprintf(text, sizeof text, "xyz");
        frame();
        clickField();
        drain();
        c.keys(*this);
        key(13, 1);  // Enter commits; the click after it lands on A
        key(13, 0);
        button(GLUT_DOWN, 60, 25);
        button(GLUT_UP, 60, 25);
        drain();
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(clicked, "A") << "the click after the typing";
        clicked.clear();
    }
}

}  // namespace
