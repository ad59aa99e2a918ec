// The scene the frame-rate benches draw: the program's render window with
// every view it has, none shown, mapped at 700 × 600 with the sample front
// texture loaded, and layers of that texture, straight alpha, each 0.1
// nearer and a little to the side, all over one another in the middle.
// Needs PALVANE_SAMPLES, the samples' folder.
#pragma once

#include "program_composition.h"
#include "render_window.h"
#include "startup.h"
#include "texture_loading.h"

#include <GL/freeglut.h>

// The window as above; returns the texture.
inline GLuint openBenchWindow() {
    openRenderWindow();
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    int viewCount = 0;
    const RenderView* views = programViews(&viewCount);
    ownRenderWindow(programContext(), views, viewCount, nullptr);
    setFixedGlState();
    glutReshapeWindow(700, 600);
    for (int i = 0; i < 10; ++i) glutMainLoopEvent();  // mapped and reshaped
    GLuint texture = 0;
    glGenTextures(1, &texture);
    loadTextureOrWarn(PALVANE_SAMPLES "/front.tga", texture);
    return texture;
}

// count layers of the texture, each turned spinStep degrees more than the one before.
inline void makeBenchLayers(int count, GLuint texture, float spinStep = 0.0f) {
    scene.layerCount = count;
    for (int i = 0; i < count; ++i) {
        TextureLayer& layer = sceneLayer(scene, i);
        static_cast<LayerSetup&>(layer) = LayerSetup();
        layer.textureName = texture;
        layer.depth = layerDepthStep * float(i);
        layer.shift[0] = float(i) - float(count) / 2.0f;
        layer.spinAngle = spinStep * float(i);
    }
}
