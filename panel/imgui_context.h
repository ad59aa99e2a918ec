// An ImGui context of the program's own: it saves no settings or log, takes the
// given look, and draws through the OpenGL2 backend in the GL context current
// when it is made. The context current before stays current.
#pragma once

#include <imgui.h>

ImGuiContext* createImGuiContext(void (*style)());
