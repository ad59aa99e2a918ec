// An ImGui context of the program's own: it saves no settings or log, takes the
// given look at the given scale, reads the GLUT keys for its keyboard
// navigation, and draws through the OpenGL2 backend in the GL context current
// when it is made. The context current before stays current.
#pragma once

#include <imgui.h>

ImGuiContext* createImGuiContext(void (*style)(), float scale = 1.0f);

// The current context's font loaded at 13 pixels times the scale, and its
// style's sizes scaled: at 1, ImGui's own font and sizes as they are.
void scaleImGuiContext(float scale);

// A frame of the current context over the render window's scene. Its display
// is the scene, which starts at the window's top left corner, so that ImGui
// keeps windows and lists within it and clear of the panel; it is drawn into
// the whole window, whose pixels are the display's from the top.
void newSceneOverlayFrame(int sceneWidth, int sceneHeight);
void renderSceneOverlayFrame(int windowWidth, int windowHeight);
