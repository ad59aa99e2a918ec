/*
 * Creates ImGui contexts and brackets their frames for the OpenGL2 backend. Creation makes the new
 * context current while keys, style, scale and backend are set up, then restores the caller's. The
 * two frame functions act on whichever context is current, one before its controls and one after.
 */
#include "imgui_context.h"

#include "imgui_input.h"

#include <imgui_impl_opengl2.h>

ImGuiContext* createImGuiContext(void (*style)(), float scale) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    mapGlutKeys();
    // The style goes first, because scaling multiplies whatever sizes it set.
    if (style != nullptr) style();
    scaleImGuiContext(scale);
    ImGui_ImplOpenGL2_Init();
    ImGui::SetCurrentContext(previous);
    return context;
}

void scaleImGuiContext(float scale) {
    if (scale == 1.0f) return;
    ImFontConfig font;
    font.SizePixels = 13.0f * scale;  // ImGui's own font is drawn for 13
    ImGui::GetIO().Fonts->Clear();
    ImGui::GetIO().Fonts->AddFontDefault(&font);
    ImGui::GetStyle().ScaleAllSizes(scale);
}

void newSceneOverlayFrame(int sceneWidth, int sceneHeight) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(sceneWidth), float(sceneHeight));
    io.DeltaTime = 1.0f / 60.0f;  // the render window draws frames without pause
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    keepTabbing();
}

void renderSceneOverlayFrame(int windowWidth, int windowHeight) {
    ImGui::Render();
    noteTyping();
    ImDrawData* draw = ImGui::GetDrawData();
    // The backend derives viewport and projection from this size, so a unit of the scene's layout
    // stays one window pixel.
    draw->DisplaySize = ImVec2(float(windowWidth), float(windowHeight));
    ImGui_ImplOpenGL2_RenderDrawData(draw);
}
