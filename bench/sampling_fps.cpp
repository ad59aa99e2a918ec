// Frames a second of what this machine pays for sampling, each against the
// same scene without it, taking turns a round each, medians side by side:
// 8 layers minified through mipmaps (GL_LINEAR_MIPMAP_LINEAR) and with
// anisotropy 16 against the same layers with GL_LINEAR (goal: at least 0.9
// each); the loupe shown against hidden with the pointer resting on the
// scene (goal: at least 0.95). The program's own views, the panel away.
// Usage: sampling_fps [seconds a round, 1]
#include "bench_rounds.h"
#include "bench_scene.h"
#include "layer_sampling.h"
#include "loupe.h"
#include "render_window.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

GLenum minFilter = GL_LINEAR;
float anisotropy = 1;
bool loupe = false;

void frame() {
    for (int i = 0; i < scene.layerCount; ++i) {
        sceneLayer(scene, i).minFilter = minFilter;
        sceneLayer(scene, i).anisotropy = anisotropy;
    }
    showLoupe(loupe);
    renderFrame(0.0);
}

void compare(const char* what, void (*set)(bool on), double seconds) {
    compareSettings(what, set, frame, seconds, 36);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    makeBenchLayers(8, openBenchWindow(), 20.0f);
    for (int i = 0; i < 8; ++i) sceneLayer(scene, i).scale = 0.3f;  // minified: some 77 pixels for 256 texels
    scene.renderBackground = 0;
    std::printf("%-36s %10s %10s %7s\n", "", "with fps", "without", "ratio");
    compare("8 layers, GL_LINEAR_MIPMAP_LINEAR", [](bool on) { minFilter = on ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; },
            seconds);
    if (anisotropyLimit() > 0) {
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
        compare("8 layers, anisotropy 16 (mipmapped)", [](bool on) { anisotropy = on ? 16.0f : 1.0f; }, seconds);
        minFilter = GL_LINEAR;
    } else {
        std::printf("%-36s %s\n", "anisotropy", anisotropyMissing());
    }
    onPointerMotion(350, 200);  // resting on the scene
    compare("the loupe shown, over 8 layers", [](bool on) { loupe = on; }, seconds);
    return 0;
}
