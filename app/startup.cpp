/*
 * Takes the program from nothing to an open window with named, loaded layer textures, leaving its
 * results in the global scene. Order matters: the window comes before the texture steps, which
 * need a current GL context, and the paths are composed before the loading that reads them.
 */
#include "startup.h"

#include "current_directory.h"
#include "scene_state.h"
#include "scene_view.h"
#include "texture_path.h"
#include "texture_loading.h"
#include "ui_scale.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstring>

const char* const renderWindowTitle = "Palvane v0.2 :: palvane@example.org :: 06/05/2005";

namespace {

const char* const longerDefaultName = "front.tga";

}  // namespace

void composePath(char* path, const char* fileName) { composeTexturePath(scene.textureFolder, path, fileName); }

void initialiseGlut() {
    // A second glutInit is an error in freeglut, so later calls return here.
    if (glutGet(GLUT_INIT_STATE)) return;
    static char programName[] = "palvane";
    char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    glutInit(&argumentCount, arguments);
}

void openRenderWindow() {
    initialiseGlut();
    // GLUT_ALPHA: without destination alpha the GL_DST_ALPHA factors do nothing.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_ALPHA);
    // Position, size and display mode apply to the next window created, so they are set before
    // glutCreateWindow.
    glutInitWindowPosition(50, 50);
    glutInitWindowSize(scaledPixels(700), scaledPixels(600));  // as laid out, at the display's scale
    scene.renderWindow = glutCreateWindow(renderWindowTitle);
}

void setFixedGlState() { setSceneGlState(); }

void composeDefaultPaths() {
    // Room for the separator, the longer default name and the NUL.
    const std::size_t longestFolder = pathBufferSize - 2 - std::strlen(longerDefaultName);
    // The limit is 512 - 2 - 9 = 501 characters: 501, a separator, the nine of "front.tga" and the
    // NUL fill the buffer exactly. The length is measured only after a successful read.
    if (!readCurrentDirectory(scene.textureFolder, sizeof scene.textureFolder) ||
        std::strlen(scene.textureFolder) > longestFolder)
        std::strcpy(scene.textureFolder, ".");
    composePath(scene.back.texturePath, "back.tga");
    composePath(scene.front.texturePath, "front.tga");
}

// The front layer's first, then the back's, then the layers above them.
void generateTextureNames() {
    glGenTextures(1, &scene.front.textureName);
    glGenTextures(1, &scene.back.textureName);
    // Starts at index 2, as the first two layers are done above; with the default layerCount of 2
    // it does nothing. Slots beyond layerCount get no name.
    for (int layer = minLayerCount; layer < scene.layerCount; ++layer) glGenTextures(1, &sceneLayer(scene, layer).textureName);
}

void loadTextures() {
    loadTextureOrWarn(scene.front.texturePath, scene.front.textureName);
    loadTextureOrWarn(scene.back.texturePath, scene.back.textureName);
    for (int layer = minLayerCount; layer < scene.layerCount; ++layer)
        loadTextureOrWarn(sceneLayer(scene, layer).texturePath, sceneLayer(scene, layer).textureName);
}

void loadDefaultTextures() {
    generateTextureNames();
    loadTextures();
}
