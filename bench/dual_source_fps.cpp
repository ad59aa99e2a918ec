// Frames a second of what this machine pays for the rest of the blend stage,
// each against the same scene without it, taking turns a round each, medians
// side by side: 8 layers blended by GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR
// (drawn through the dual-source shader) against the same layers by
// GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR (the fixed-function path); and 8
// layers with alpha to coverage in a 4-sample GL_RGBA8 target against plain
// 4 samples (goal: at least 0.9 each); and the dual-source layers with a
// second texture in place of the constant. The program's own views, the panel away.
// Usage: dual_source_fps [seconds a round, 1]
#include "bench_rounds.h"
#include "bench_scene.h"
#include "dual_source.h"
#include "layer_blend.h"
#include "target_formats.h"
#include "render_window.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool dual = false, covering = false;
GLuint secondTexture = 0;  // the second colour's texture, 0 for the constant

void frame() {
    for (int i = 0; i < scene.layerCount; ++i) {
        TextureLayer& layer = sceneLayer(scene, i);
        layer.blend.colourSource = layer.blend.alphaSource = dual ? GL_SRC1_COLOR : GL_SRC_COLOR;
        layer.blend.colourDestination = layer.blend.alphaDestination =
            dual ? GL_ONE_MINUS_SRC1_COLOR : GL_ONE_MINUS_SRC_COLOR;
        rowsFollowStage(layer);
        layer.alphaToCoverage = covering;
        layer.secondTextureName = secondTexture;
    }
    renderFrame(0.0);
}

void compare(const char* what, void (*set)(bool on), double seconds) {
    compareSettings(what, set, frame, seconds, 40);
}

int rowOf(GLenum internalFormat) {
    for (int row = 0; row < targetFormatCount; ++row)
        if (TargetFormats[row].internalFormat == internalFormat) return row;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    GLuint texture = openBenchWindow();
    makeBenchLayers(8, texture, 20.0f);
    for (int i = 0; i < 8; ++i) {
        float* second = sceneLayer(scene, i).secondColour;
        second[0] = 0.9f, second[1] = 0.5f, second[2] = 0.2f;
    }
    scene.renderBackground = 0;
    std::printf("%-40s %10s %10s %7s\n", "", "with fps", "without", "ratio");
    if (dualSourceOffered()) {
        compare("8 layers, SRC1 factors against SRC", [](bool on) { dual = on; }, seconds);
        // Sampling a texture more in each fragment: for what it costs, no goal.
        secondTexture = texture;
        compare("same, src1 from a second texture", [](bool on) { dual = on; }, seconds);
        secondTexture = 0;
    } else
        std::printf("%-40s %s\n", "dual-source", dualSourceMissing());
    scene.renderTarget = rowOf(GL_RGBA8);
    scene.targetSamples = 4;
    compare("8 layers, alpha to coverage in 4 x", [](bool on) { covering = on; }, seconds);
    return 0;
}
