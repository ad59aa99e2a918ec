// The program's own 700 × 600 render window with its fixed GL state, for tests
// that render frames in it, and the scene record reset around each test with
// one-colour textures on both layers.
#pragma once

#include "scene_state.h"
#include "temp_folder.h"

#include <GL/gl.h>

struct Bytes {
    int r, g, b, a;
};

// Opens the window the way start-up does, once per process; reshaped to 700 × 600.
void openSceneWindow();

// A 2 × 2 32-bit texture of one colour, loaded through the real loader.
GLuint solidTexture(const TempFolder& folder, Bytes colour);

// The scene's defaults (as they were when first called) with the window kept
// and the two layers given one-colour textures; and the textures freed again.
void resetScene(const TempFolder& folder, Bytes back, Bytes front);
void freeSceneTextures();

// The rows of the panel's factor lists that hold a factor (a failure when none does).
int sourceFactorRow(GLenum factor);
int destinationFactorRow(GLenum factor);

Bytes framePixel(int x, int y);  // the back buffer's pixel, GL window coordinates
