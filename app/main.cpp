// Palvane: textured layers blended over a background and two lit spheres,
// each with the blend state chosen in the panel below them or the drawer.
#include "command_line.h"
#include "control_panel.h"
#include "frame_timer.h"
#include "headless_render.h"
#include "display_scale.h"
#include "examples.h"
#include "paste_apply.h"
#include "program_composition.h"
#include "render_window.h"
#include "setup_file.h"
#include "setup_view.h"
#include "startup.h"
#include "ui_scale.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

namespace {

// --example: the scene written as a runnable example, with no window and no
// display: the setup's, or the default scene's with the textures of the
// current folder.
int writeExample(const CommandLine& line) {
    Setup setup;
    std::string problem;
    std::vector<std::string> unknown;
    if (line.setup.empty()) {
        composeDefaultPaths();
        setup = setupOf(scene);
    } else if (!readSetupFile(line.setup, &setup, &problem, &unknown)) {
        std::fprintf(stderr, "palvane: %s: %s\n", line.setup.c_str(), problem.c_str());
        return 2;
    }
    if (!writeExampleFile(line.exampleTarget, setup, line.output, &problem)) {
        std::fprintf(stderr, "palvane: %s\n", problem.c_str());
        return 2;
    }
    return 0;
}

// --paste: the file's text, read before any window opens, so that a file
// that cannot be read ends the start at once.
bool readPasteFile(const std::string& path, std::string* text) {
    std::string reason;
    if (readLimitedText(path, text, &reason)) return true;
    std::fprintf(stderr, "palvane: %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Diagnostic lines reach a pipe or a log as they happen, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CommandLine line = readCommandLine(argc, argv);
    if (line.action == CommandLine::Help) return std::fputs(helpText().c_str(), stdout) < 0;
    if (line.action == CommandLine::Version) return std::fputs(versionText().c_str(), stdout) < 0;
    if (line.action == CommandLine::Wrong) {
        std::fprintf(stderr, "palvane: %s\n%s", line.problem.c_str(), helpText().c_str());
        return 2;
    }
    if (line.action == CommandLine::Example) return writeExample(line);
    // No window, no display: nothing of GLUT or the desktop is touched.
    if (line.action == CommandLine::Render || line.action == CommandLine::Explain) {
        HeadlessRequest request{line.setup, line.output, line.width, line.height, line.explainX, line.explainY,
                                line.json, line.grid, line.gridLayer, line.readoutX, line.readoutY,
                                line.loupeX, line.loupeY,
                                line.checks};
        return line.action == CommandLine::Render ? renderWithoutWindow(request) : explainWithoutWindow(request);
    }
    std::string pasted;
    if (!line.paste.empty() && !readPasteFile(line.paste, &pasted)) return 2;
    initialiseGlut();
    setUiScale(displayScale());  // its own connection opens while GLUT's holds the server
    openRenderWindow();
    composeRenderWindow(panelIdle);
    setFixedGlState();
    composeDefaultPaths();
    std::string problem;
    if (!useCommandLineFiles(scene, line.files, &problem)) {
        std::fprintf(stderr, "palvane: %s\n", problem.c_str());
        return 2;
    }
    // A setup is the start-up scene, read with its own textures alone; one
    // that cannot be opened says so, and the default textures follow.
    if (line.setup.empty()) {
        loadDefaultTextures();
        buildControlPanel();
    } else {
        generateTextureNames();
        buildControlPanel();
        if (!openSetupFile(scene, line.setup)) loadTextures();
    }
    if (!line.paste.empty()) pasteBlendCode(scene, pasted);  // into the front layer, the drawer's at start
    frameTimer.start();
    glutMainLoop();
    return 0;
}
