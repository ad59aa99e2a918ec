#define GL_GLEXT_PROTOTYPES
#include "headless_render.h"

#include "current_directory.h"
#include "egl_context.h"
#include "frame_saving.h"
#include "layer_blend.h"
#include "scene_drawing.h"
#include "scene_mode.h"
#include "scene_rect.h"
#include "scene_targets.h"
#include "scene_view.h"
#include "setup_file.h"
#include "texture_image.h"
#include "texture_path.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <vector>

namespace {

const int startWidth = 700, startHeight = 600;  // the render window as it opens

int refused(const std::string& reason) {
    std::fprintf(stderr, "palvane: %s\n", reason.c_str());
    return 2;
}

bool endsWith(const std::string& path, const char* extension) {
    std::size_t length = std::string(extension).size();
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

// The scene the window would start with: the setup's, or the default one on
// the current folder's textures.
bool startingScene(const std::string& setupPath, SceneState* scene, std::string* problem) {
    *scene = sceneDefaults;
    if (setupPath.empty()) {
        if (!readCurrentDirectory(scene->textureFolder, sizeof scene->textureFolder)) {
            *problem = "the current folder cannot be read";
            return false;
        }
        composeTexturePath(scene->textureFolder, scene->back.texturePath, "back.tga");
        composeTexturePath(scene->textureFolder, scene->front.texturePath, "front.tga");
        return true;
    }
    Setup setup;
    std::string reason;
    std::vector<std::string> unknown;
    if (!readSetupFile(setupPath, &setup, &reason, &unknown)) {
        *problem = setupPath + ": " + reason;
        return false;
    }
    putSetup(*scene, setup);
    return true;
}

// The window's framebuffer, made: colour as the window's and a depth buffer.
GLuint windowStandIn(int width, int height) {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? framebuffer : 0;
}

// The layers' textures read as the window reads them; one that cannot be is
// said, and the scene drawn without it, as the window draws on after its box.
void loadTextures(SceneState& scene) {
    for (int i = 0; i < scene.layerCount; ++i) {
        TextureLayer& layer = sceneLayer(scene, i);
        glGenTextures(1, &layer.textureName);
        std::string reason;
        if (loadTexture(layer.texturePath, layer.textureName, &reason, layer.blend.premultipliedSource,
                        layer.srgbTexture != 0) != Loaded)
            std::fprintf(stderr, "palvane: warning: %s's texture was not loaded (%s): %s\n", layerName(i).c_str(),
                         reason.c_str(), layer.texturePath);
        settleLayerRows(layer);
    }
}

// The scene's part of the window, top row first, as s takes it.
SceneImage shownScene(int width, int height) {
    SceneRect area = sceneRect(width, height);
    SceneImage image;
    image.width = area.width;
    image.height = area.height;
    std::size_t rowBytes = std::size_t(area.width) * 3;
    std::vector<unsigned char> bottomFirst(rowBytes * std::size_t(area.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    image.rgb.resize(bottomFirst.size());
    for (int y = 0; y < area.height; ++y)
        std::copy_n(bottomFirst.data() + rowBytes * std::size_t(area.height - 1 - y), rowBytes,
                    image.rgb.data() + rowBytes * std::size_t(y));
    return image;
}

}  // namespace

int renderWithoutWindow(const std::string& setupPath, const std::string& output, int width, int height) {
    bool exr = endsWith(output, ".exr");
    if (!exr && !endsWith(output, ".png")) return refused(output + ": the output is a .png or an .exr");
    SceneState scene;
    std::string problem;
    if (!startingScene(setupPath, &scene, &problem)) return refused(problem);
    if (sceneCompares(scene)) return refused("a comparison of two targets is not drawn without a window yet");
    if (!openHeadlessContext(&problem)) return refused(problem);
    SceneRect start = sceneRect(startWidth, startHeight);
    if (width == 0) width = start.width, height = start.height;
    int largest = headlessLargestSide();
    int windowHeight = height + panelHeight();
    if (width < 1 || height < 1 || width > largest || windowHeight > largest)
        return refused("the size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range (1 to " +
                       std::to_string(largest) + " a side, the panel's " + std::to_string(panelHeight()) +
                       " below included)");
    GLuint window = windowStandIn(width, windowHeight);
    if (window == 0) return refused("no framebuffer of " + std::to_string(width) + "x" + std::to_string(windowHeight));
    setWindowFramebuffer(window);
    setSceneGlState();
    setSceneProjection(width, windowHeight);
    loadTextures(scene);

    // As the window draws it: into the scene's target, shown; or the window itself.
    SceneTargets targets;
    bool inTarget = sceneWantsTarget(scene) && prepareSceneSide(scene, targets, 0, width, windowHeight);
    if (sceneWantsTarget(scene) && !inTarget)
        std::fprintf(stderr, "palvane: warning: render target refused (%s): drawn as the window\n",
                     targets.refusals[0].problem);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    if (inTarget) {
        drawSceneSide(scene, targets, 0);
        showTarget(targets.sides[0], width, windowHeight, scene.markOverOne != 0);
    } else {
        drawScene(scene);
    }
    glFinish();

    std::string reason;
    if (exr) {
        StoredValues values;
        if (!storedSceneValues(scene, targets, width, windowHeight, &values))
            return refused(output + ": an .exr holds a float target's stored values, and this scene's target stores none");
        if (!saveExr(values, output, &reason)) return refused(output + ": " + reason);
        return 0;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window);
    if (!savePng(shownScene(width, windowHeight), output, &reason)) return refused(output + ": " + reason);
    return 0;
}
