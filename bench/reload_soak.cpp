// Presses "Reload Textures" 10,000 times (its action, with the render window's
// real GL context current) on the sample textures, and prints the process's
// resident memory and the texture names still alive every 1,000 reloads.
// Usage: reload_soak [TEXTURE_FOLDER] [RELOADS]
//        reload_soak --where   (where the button lies in a 700-wide panel: "x y")
#include "control_panel.h"
#include "panel_layout.h"
#include "scene_state.h"
#include "startup.h"

#include <GL/freeglut.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Names are small integers handed out again once deleted; the highest in use
// bounds the search.
int liveTextureNames(GLuint highest) {
    int live = 0;
    for (GLuint name = 1; name <= highest + 64; ++name) live += glIsTexture(name) ? 1 : 0;
    return live;
}

// The same layout the program draws, laid out once without a window.
int printButtonCentre() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(700.0f, float(panelHeight()));
    unsigned char* pixels;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    stylePanel();
    ImGui::NewFrame();
    layoutControlPanel();
    ImGui::Render();
    ControlRect button;
    if (!findControl("Reload Textures", &button)) return 1;
    std::printf("%d %d\n", int(button.centreX()), int(button.centreY()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--where") == 0) return printButtonCentre();
    const char* folder = argc > 1 ? argv[1] : PALVANE_SAMPLES;
    int reloads = argc > 2 ? std::atoi(argv[2]) : 10000;
    if (chdir(folder) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", folder);
        return 1;
    }
    openRenderWindow();
    setFixedGlState();
    composeDefaultPaths();
    loadDefaultTextures();
    std::printf("reloads  rss_MB  live_texture_names  malloc_in_use_MB\n");
    GLuint highest = 0;
    for (int i = 0; i <= reloads; ++i) {
        if (i % 1000 == 0) {
            glFinish();
            struct mallinfo2 heap = mallinfo2();
            std::printf("%7d  %6.1f  %18d  %16.1f\n", i, residentMegabytes(), liveTextureNames(highest),
                        double(heap.uordblks + heap.hblkhd) / 1e6);
            std::fflush(stdout);
        }
        if (i == reloads) break;
        onPanelControl(ReloadButton);
        if (scene.back.textureName > highest) highest = scene.back.textureName;
        if (scene.front.textureName > highest) highest = scene.front.textureName;
        glutMainLoopEvent();  // what the program does between two clicks
    }
    return 0;
}
