/*
 * Sets up a new ImGui context while it is briefly current, since style, IO and backend calls act
 * on whichever context is current.
 */
#include "imgui_context.h"

#include <imgui_impl_opengl2.h>

ImGuiContext* createImGuiContext(void (*style)()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (style != nullptr) style();
    ImGui_ImplOpenGL2_Init();
    ImGui::SetCurrentContext(previous);
    return context;
}
