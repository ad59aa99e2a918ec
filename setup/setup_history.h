// Undo and redo of the scene: the setup as it was before each change, at
// least 100 steps back. A change is taken as one step once no pointer button
// is held, so a drag of the rotation ball, the pad or a spinner is one step
// from press to release; a typed number is one step from the field's focus
// to its commit. A spinning layer's angle is not a change.
#pragma once

// Once a frame: a change since the last step becomes a step.
void noteSceneChanges();

// The scene back to before the last step (or forward again): the setup put
// back, a texture whose path or upload changes back read again, the panel
// showing it. False when there is nothing to undo or redo.
bool undoSceneChange();
bool redoSceneChange();

const int undoSteps = 200;
