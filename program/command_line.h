// What the command line asks for: a start (on up to eight texture files, one
// a layer, or on a setup file), the usage text, the version, or a usage
// error. Read before any window opens, so
// --help and --version need no display.
#pragma once

#include "headless_render.h"
#include "scene_state.h"

#include <string>
#include <vector>

struct CommandLine {
    enum Action { Start, Help, Version, Wrong, Example, Render, Explain } action = Start;
    std::vector<std::string> files;  // as given: FILE is the front's, BACK FRONT both, L1 L2 ... the layers
    std::string setup;               // a .palvane argument: the setup opened at start
    std::string problem;             // what is wrong, for Wrong
    // --example TARGET [SETUP.palvane] -o FILE: a runnable example written, no window opened.
    std::string exampleTarget, output;
    std::string paste;  // --paste FILE: blend code read into the front layer at start
    // --render [SETUP.palvane] -o FILE [--size WxH]: the scene drawn with no
    // window and no display, written to FILE; the scene's size (0: the
    // window's at start).
    int width = 0, height = 0;
    // --explain SETUP.palvane X Y: the readout c copies for that scene pixel
    // (from the scene's top left).
    int explainX = -1, explainY = -1;
    bool json = false;  // --json: the stages as JSON
    // --grid pairs|operators[:LAYER], with --render: a layer's grid instead of the scene.
    HeadlessRequest::Grid grid = HeadlessRequest::NoGrid;
    int gridLayer = 1;
    int readoutX = -1, readoutY = -1;  // --readout X,Y, with --render: the inspector's readout drawn
    int loupeX = -1, loupeY = -1;      // --loupe X,Y, with --render: the loupe drawn
    // --check R,G,B[,A]@X,Y[+-T], with --render: pixels the frame must hold.
    std::vector<PixelCheck> checks;
};

CommandLine readCommandLine(int argc, const char* const* argv);

extern const char* const usageText;
std::string helpText();  // --help: the usage and the render window's keys
std::string versionText();  // "palvane 0.2.0\n"

// The files as the layers' texture paths, made absolute against the current
// folder: one file the front's, the back keeping its default; two or more
// the layers' bottom to top, those from the third on added with straight
// alpha, each 0.1 nearer than the one below. False, changing nothing, with
// *problem set, when a path does not fit the layer's field.
bool useCommandLineFiles(SceneState& scene, const std::vector<std::string>& files, std::string* problem);
