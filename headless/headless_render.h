// palvane --render: the scene of a setup, or the default scene on back.tga
// and front.tga of the current folder as the window would start, drawn on a
// GL context with no window and no display (egl_context.h) into the setup's
// render target, and written as s writes a frame: a PNG of the pixels the
// window shows at that size, or an OpenEXR of a float target's stored
// values. No GTK, GLUT or X call is made.
#pragma once

#include <string>
#include <vector>

// A pixel the frame must hold: R, G, B (and A) within a tolerance, at X, Y
// from the scene's top left.
struct PixelCheck {
    int rgba[4] = {0, 0, 0, -1};  // alpha -1: not checked
    int x = 0, y = 0;
    double tolerance = 1;  // in steps of 1/255
};

struct HeadlessRequest {
    std::string setup;   // "": the default scene on the current folder's textures
    std::string output;  // --render's file
    int width = 0, height = 0;  // the scene's; 0: its size in the 700 x 600 window
    int x = 0, y = 0;           // --explain's pixel, from the scene's top left
    bool json = false;          // --explain's stages as JSON
    // --grid pairs|operators[:LAYER]: a layer's grid, as g and o show it
    // (the front's unless said), instead of the scene.
    enum Grid { NoGrid, Pairs, Operators } grid = NoGrid;
    int gridLayer = 1;
    // --readout X,Y: the inspector's readout of that pixel drawn beside it,
    // as the window shows it with the pointer resting there; -1: none.
    int readoutX = -1, readoutY = -1;
    // --loupe X,Y: the loupe of that pixel drawn beside it, as z shows it
    // with the pointer resting there; -1: none.
    int loupeX = -1, loupeY = -1;
    std::vector<PixelCheck> checks;
};

// --render: the exit status 0; 1 when a check fails (each mismatch said with
// the pixel's readout); or 2 with the reason on standard error and nothing
// written.
int renderWithoutWindow(const HeadlessRequest& request);

// --explain: the readout c copies for the scene's pixel on standard output
// (as JSON with its stages, pixel_json.h, where asked);
// 2 with the reason for a pixel off the scene or what --render refuses.
int explainWithoutWindow(const HeadlessRequest& request);
