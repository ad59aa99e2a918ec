#define GL_GLEXT_PROTOTYPES
#include "pixel_stages.h"

#include "scene_view.h"
#include "drawing_origin.h"
#include "offscreen_image.h"
#include "scene_targets.h"
#include "scene_drawing.h"
#include "target_framebuffer.h"
#include "texel_probe.h"
#include "weighted_blending.h"

#include <cmath>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace {

// As floats: a render target's stored values, unclamped. (x, y) in window
// pixels, wherever the framebuffer bound holds them.
Rgba readPixel(const WindowOrigin& origin, int windowX, int windowY, bool floats = false) {
    int x = drawingX(origin, windowX), y = drawingY(origin, windowY);
    if (floats) {
        float c[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, c);
        return {c[0], c[1], c[2], c[3]};
    }
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return fromBytes(rgba);
}

// The samples of one drawing that pass the depth test at the pixel.
GLuint samplesPassed(const SceneState& scene, GLuint query, const SceneDrawing& drawing) {
    glBeginQuery(GL_SAMPLES_PASSED, query);
    drawScene(scene, drawing);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples;
}

// Each layer's own fragment is drawn here, not in the window: a float image
// keeps it as the GPU blends it (an sRGB texel decoded to 0.02122 is no
// byte), where the window's 8-bit buffer would round it.
OffscreenImage fragments;

// Each layer by its own state, in the order the frame draws them, as the
// stages read it.
SceneMode ownStates(const SceneState& scene) { return {sceneMode(scene).sort, AsBlended}; }

SceneDrawing onlyLayer(const SceneMode& mode, int layer, SceneBackground background, bool blended) {
    SceneDrawing drawing;
    drawing.background = background;
    drawing.blended = blended;
    drawing.layerMask = layerBit(layer);
    drawing.mode = &mode;
    return drawing;
}

// The window depth at the pixel as a distance from the eye, through the
// perspective projection in place.
float eyeDistance(int windowX, int windowY, float* windowDepth) {
    float depth = 1.0f;
    glReadPixels(windowX, windowY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    *windowDepth = depth;
    float p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    float ndc = 2.0f * depth - 1.0f;
    return -p[14] / (-ndc - p[10]);
}

// The depth test's verdict, from each fragment's distance: the nearest layer
// drawn before this one that wrote depth is the one it lost to.
void findWhatHides(const SceneState& scene, PixelStages* stages, int drawn) {
    LayerStage& hidden = stages->layers[stages->drawOrder[drawn]];
    for (int earlier = 0; earlier < drawn; ++earlier) {
        const LayerStage& before = stages->layers[stages->drawOrder[earlier]];
        if (before.state == LayerAtPixel::Hidden || before.state == LayerAtPixel::NotCovering) continue;
        if (!sceneLayer(scene, before.layer).depthWrite) continue;
        if (hidden.hiddenBy < 0 || before.distance < stages->layers[hidden.hiddenBy].distance)
            hidden.hiddenBy = before.layer;
    }
    if (hidden.hiddenBy >= 0) hidden.nearerBy = hidden.distance - stages->layers[hidden.hiddenBy].distance;
}

// The weighted sums after each layer that reaches the pixel: the scene drawn
// again with the layers up to it, in list order, and both targets read there.
// The last drawing is the frame's.
void weightedStages(const SceneState& scene, const WindowOrigin& origin, int x, int y, PixelStages* stages) {
    stages->weightFunction = std::clamp(scene.oitWeight, 0, oitWeightCount - 1);
    stages->texturePremultiplied = scene.oitTexturePremultiplied != 0;
    stages->accumulationFormat =
        OitAccumulations[std::clamp(scene.oitAccumulation, 0, oitAccumulationCount - 1)].internalFormat;
    const SceneMode weighted{sceneMode(scene).sort, WeightedBlended};
    SceneDrawing drawing;
    drawing.mode = &weighted;
    drawing.layerMask = 0;
    for (int layer = 0; layer < stages->layerCount; ++layer) {
        if (stages->layers[layer].state != LayerAtPixel::Blended) continue;
        drawing.layerMask |= layerBit(layer);
        drawScene(scene, drawing);
        WeightedSums sums = readWeightedSums(drawingX(origin, x), drawingY(origin, y));
        WeightedStage& stage = stages->weightedStages[stages->weightedCount++];
        stage.layer = layer;
        stage.accumulation = {sums.accumulation[0], sums.accumulation[1], sums.accumulation[2], sums.accumulation[3]};
        stage.revealage = sums.revealage;
    }
    if (stages->weightedCount == 0) drawScene(scene, drawing);
}

}  // namespace

bool inspectPixel(const SceneState& scene, SceneTargets& targets, int x, int y, PixelStages* stages) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (x < viewport[0] || y < viewport[1] || x >= viewport[0] + viewport[2] || y >= viewport[1] + viewport[3])
        return false;
    *stages = PixelStages();
    stages->x = x;
    stages->y = y;
    // In a render target the frame's stages are drawn and read there (in its
    // one-sample picture), as floats; each layer's own fragment in a float
    // image of its own, which keeps its alpha whatever the format stores.
    bool inTarget = sceneInTarget(scene, targets);
    int which = inTarget ? sceneTargetAt(scene, targets, x, viewport[2], viewport[3]) : 0;
    stages->format = inTarget ? &targetFormatOf(scene, which) : &TargetFormats[0];
    DrawTarget& target = targets.sides[which];
    if (inTarget && target.format == nullptr) return false;  // no frame has drawn into it yet
    // Where the frame is stored: the window, or the target that holds the scene alone.
    const WindowOrigin frameOrigin = inTarget ? targetOrigin(target) : WindowOrigin();
    if (inTarget) beginResolvedDrawing(target);
    glGetIntegerv(GL_ALPHA_BITS, &stages->alphaBits);
    stages->screen = readPixel(frameOrigin, x, y, inTarget);
    if (inTarget) endTargetDrawing(target);
    const SceneMode mode = sceneMode(scene, which), own = ownStates(scene);
    stages->layerCount = layerDrawOrder(scene, mode, stages->drawOrder);
    stages->sorted = mode.sort == SortBackToFront;
    for (int layer = 0; layer < stages->layerCount; ++layer) {
        stages->layers[layer].layer = layer;
        stages->layers[layer].blend = layerBlend(sceneLayer(scene, layer));
        float modelView[16];
        layerModelView(scene, layer, modelView);
        stages->layers[layer].centreDistance = -modelView[14];
    }

    GLuint query = 0;
    glGenQueries(1, &query);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);

    // Each layer's own fragment on an empty pixel, blending off: its source
    // colour as the target's blending takes it, and whether it reaches the
    // pixel at all.
    sizeOffscreenImage(fragments, viewport[2], viewport[3], true, GL_RGBA32F);
    glBindFramebuffer(GL_FRAMEBUFFER, fragments.framebuffer);
    for (int layer = 0; layer < stages->layerCount; ++layer) {
        if (!sceneLayer(scene, layer).visible) continue;  // Hidden, as it starts
        LayerStage& stage = stages->layers[layer];
        bool reaches = samplesPassed(scene, query, onlyLayer(own, layer, SceneBackground::Transparent, false)) > 0;
        stage.state = reaches ? LayerAtPixel::Blended : LayerAtPixel::NotCovering;
        if (!reaches) continue;
        stage.texel = readPixel(WindowOrigin(), x, y, true);
        stage.source = fragmentAsBlended(*stages->format, stage.texel);
        stage.distance = eyeDistance(x, y, &stage.windowDepth);
        const TextureLayer& drawn = sceneLayer(scene, layer);
        const float* second = drawn.secondColour;
        stage.second = fragmentAsBlended(*stages->format, {second[0], second[1], second[2], second[3]});
        stage.premultipliedOnLoad = drawn.blend.premultipliedSource;
        stage.edgeBleed = drawn.edgeBleed != 0;
        stage.sampled = probeLayerTexel(scene, own, layer, x, y, &stage.s, &stage.t, &stage.lod);
        if (!stage.sampled) continue;
        SampledTexture first = layerTexture(drawn);
        stage.sample = sampleTexture(first, stage.s, stage.t, stage.lod);
        // A second texture is sampled where the first was; its level of
        // detail differs by their sizes' ratio (the same shape assumed).
        if (drawn.secondTextureName != 0) {
            SampledTexture other = layerSecondTexture(drawn);
            if (!other.levels.empty() && !first.levels.empty()) {
                float lod = stage.lod + std::log2(float(other.levels[0].width) / float(first.levels[0].width));
                stage.second = fragmentAsBlended(*stages->format, sampleTexture(other, stage.s, stage.t, lod).colour);
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    // A multisampled target with a layer drawn by alpha to coverage is
    // replayed in its samples, each stage resolved to be read: elsewhere a
    // layer covers all of a pixel's samples or none, and its picture serves.
    bool inSamples = false;
    for (int layer = 0; inTarget && target.samples > 1 && layer < stages->layerCount; ++layer)
        inSamples |= sceneLayer(scene, layer).alphaToCoverage != 0;
    stages->samples = inTarget ? target.samples : 1;
    if (inTarget) {
        if (inSamples)
            beginTargetDrawing(target);
        else
            beginResolvedDrawing(target);
        windowScissor(frameOrigin, x, y, 1, 1);  // the target holds the scene alone
    }
    auto readStage = [&] {
        if (inSamples) resolveForReading(target);
        return readPixel(frameOrigin, x, y, inTarget);
    };

    // The frame itself, a stage at a time, at the angles it was drawn with:
    // the background, then each layer over what is there. The pixel ends as it was.
    SceneDrawing background;
    background.layerMask = 0;
    background.mode = &own;
    drawScene(scene, background);
    stages->background = readStage();
    stages->weighted = mode.transparency == WeightedBlended;
    if (stages->weighted) {
        weightedStages(scene, frameOrigin, x, y, stages);
    } else
    for (int drawn = 0; drawn < stages->layerCount; ++drawn) {
        LayerStage& stage = stages->layers[stages->drawOrder[drawn]];
        stage.destination = readStage();
        GLuint samples = samplesPassed(scene, query, onlyLayer(own, stage.layer, SceneBackground::Kept, true));
        stage.result = readStage();
        const bool covering = sceneLayer(scene, stage.layer).alphaToCoverage != 0 && inSamples;
        if (covering && stage.state == LayerAtPixel::Blended) stage.coverage = alphaCoverage(stage.source.a, target.samples);
        // No sample passed: hidden by depth, unless its alpha covered none.
        if (stage.state == LayerAtPixel::Blended && samples == 0 && !(covering && stage.coverage == 0)) {
            stage.state = LayerAtPixel::DepthRejected;
            findWhatHides(scene, stages, drawn);
        }
    }

    glDisable(GL_SCISSOR_TEST);
    glDeleteQueries(1, &query);
    if (inTarget) {
        endTargetDrawing(target);
        showTargetPixel(target, x, y);  // the window's pixel, which the fragments' pass drew over
    }
    return true;
}
