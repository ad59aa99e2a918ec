// The scene's render target as a view of the render window: while the target
// is not the window, the scene is drawn into the renderer's off-screen
// targets (scene_targets.h) and the window shows their picture; compared, two
// side by side with a divider the pointer drags. `t` over the scene steps the
// target through its formats.
#pragma once

#include "render_view.h"
#include "scene_targets.h"

RenderView renderTargetView();

// The scene as this view shows it in a width × height window, into the
// current framebuffer on any GL context: drawn into its target and shown, or
// compared side by side with the divider and labels; drawn straight into the
// window where it asks for no target or its target is refused
// (targets.refusals says why).
void drawSceneAsTargeted(const SceneState& scene, SceneTargets& targets, int width, int height);

// The scene record's target moved on to the next format (after the last, the
// window again).
void stepSceneTarget(SceneState& scene);

// Two targets side by side: the scene's on the left of a divider the pointer
// drags, the second on its right, each labelled with its format. Turned on
// the first time, it compares GL_RGBA8 with GL_SRGB8_ALPHA8.
void compareTargets(SceneState& scene, bool on);
