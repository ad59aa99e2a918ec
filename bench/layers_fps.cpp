// Frames a second of the scene with 2 and with 8 layers, against a bare
// renderer that draws the same textured quads with the same blend function
// and nothing else: the same window, the same texture, no spheres, no panel;
// Palvane with its views as the program has them, the pointer away.
// The two take turns, a round each, several rounds, and the medians are
// printed side by side with their ratio, so that the machine's load falls on
// both alike. Then the 8 layers in a GL_RGBA16F target, as blended against
// weighted blended OIT, the same way, at three window sizes (the screen must
// hold 2000 × 1500: PALVANE_XVFB_SCREEN=2560x1600x24 for a private Xvfb).
// Usage: layers_fps [seconds a round, 1]
#include "bench_rounds.h"
#include "bench_scene.h"
#include "target_formats.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scene_rect.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What any renderer of these quads must do a frame, and no more.
void bareFrame() {
    glClearColor(scene.backgroundColor[0], scene.backgroundColor[1], scene.backgroundColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 7.0f, -50.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < scene.layerCount; ++i) {
        const TextureLayer& layer = sceneLayer(scene, i);
        glPushMatrix();
        glTranslatef(layer.shift[0], layer.shift[1], layer.depth);
        glScalef(20.0f, 20.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, layer.textureName);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex3f(-0.5f, 0.5f, 0);
        glTexCoord2f(0, 0);
        glVertex3f(-0.5f, -0.5f, 0);
        glTexCoord2f(1, 0);
        glVertex3f(0.5f, -0.5f, 0);
        glTexCoord2f(1, 1);
        glVertex3f(0.5f, 0.5f, 0);
        glEnd();
        glPopMatrix();
    }
    glDisable(GL_BLEND);
}

void palvaneFrame() { renderFrame(0.0); }

void weightedFrame() {
    scene.transparency = WeightedBlended;
    renderFrame(0.0);
    scene.transparency = AsBlended;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int rounds = 5;
    GLuint texture = openBenchWindow();
    scene.renderBackground = 0;
    std::printf("%-7s %12s %12s %7s\n", "layers", "palvane fps", "bare fps", "ratio");
    for (int count : {2, 8}) {
        makeBenchLayers(count, texture);
        std::vector<double> ours, bare;
        for (int r = 0; r < rounds; ++r) {
            ours.push_back(framesPerSecond(palvaneFrame, seconds));
            bare.push_back(framesPerSecond(bareFrame, seconds));
        }
        double a = median(ours), b = median(bare);
        std::printf("%-7d %12.1f %12.1f %7.3f\n", count, a, b, a / b);
    }
    for (int row = 0; row < targetFormatCount; ++row)
        if (TargetFormats[row].internalFormat == GL_RGBA16F) scene.renderTarget = row;
    // At three window sizes: OIT's throughput (frames × the scene's pixels)
    // beside blended layers', each relative to its own at 700 × 600, so that a
    // cost per pixel that grows with the window shows as a falling share.
    std::printf("\n%-7s %-11s %-11s %12s %12s %7s %9s %9s\n", "layers", "target", "window", "blended fps", "OIT fps",
                "ratio", "blended", "OIT");
    const int sizes[3][2] = {{700, 600}, {1400, 1050}, {2000, 1500}};
    double firstBlended = 0, firstWeighted = 0;
    for (const auto& size : sizes) {
        glutReshapeWindow(size[0], size[1]);
        for (int i = 0; i < 10; ++i) glutMainLoopEvent();
        int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
        double pixels = double(sceneRect(width, height).width) * double(sceneRect(width, height).height);
        std::vector<double> blended, weighted;
        for (int r = 0; r < rounds; ++r) {
            blended.push_back(framesPerSecond(palvaneFrame, seconds));
            weighted.push_back(framesPerSecond(weightedFrame, seconds));
        }
        double a = median(blended) * pixels, b = median(weighted) * pixels;
        if (firstBlended == 0) firstBlended = a, firstWeighted = b;
        char window[32];
        std::snprintf(window, sizeof window, "%dx%d", width, height);
        std::printf("%-7d %-11s %-11s %12.1f %12.1f %7.3f %9.3f %9.3f\n", scene.layerCount, "GL_RGBA16F", window,
                    median(blended), median(weighted), b / a, a / firstBlended, b / firstWeighted);
    }
    return 0;
}
