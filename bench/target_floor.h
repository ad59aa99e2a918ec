// The floor a render target's frame rate is held against: the same scene
// drawn into a framebuffer of the scene's own size in the format (4 samples
// resolved into a one-sample twin), copied to the window and swapped; for a
// comparison, each side drawn into a framebuffer of its own half. Nothing
// else: no views, no scissor.
#pragma once

// The display handler of the floor for format row `row`: `samples` 1 or 4;
// `compare` splits the scene in half with GL_SRGB8_ALPHA8 on the right.
void useTargetFloor(int row, int samples, bool compare, void (*counted)());
