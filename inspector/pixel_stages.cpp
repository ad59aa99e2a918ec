#define GL_GLEXT_PROTOTYPES
#include "pixel_stages.h"

#include "render_handlers.h"
#include "scene_state.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

Rgba readPixel(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return fromBytes(rgba);
}

// Draws the layer and says whether any of its fragments passed the depth test.
bool drawCounted(GLuint query, const TextureLayer& layer, float depthOffset) {
    glBeginQuery(GL_SAMPLES_PASSED, query);
    drawLayer(layer, depthOffset);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples > 0;
}

// The layer's fragment on an empty pixel, blending off: its source colour, and
// whether it reaches the pixel at all.
void readSourceAlone(GLuint query, int x, int y, const TextureLayer& layer, float depthOffset, LayerStage* stage) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 7.0f, -50.0f);
    applyPairMotion();
    bool covers = drawCounted(query, layer, depthOffset);
    stage->state = covers ? LayerAtPixel::Blended : LayerAtPixel::NotCovering;
    if (covers) stage->source = readPixel(x, y);
}

void describeFactors(const TextureLayer& layer, LayerStage* stage) {
    stage->sourceFactor = SourceBlendFactors[layer.sourceFactor].factor;
    stage->destinationFactor = DestinationBlendFactors[layer.destinationFactor].factor;
    stage->sourceName = SourceBlendFactors[layer.sourceFactor].label;
    stage->destinationName = DestinationBlendFactors[layer.destinationFactor].label;
}

// The frame again with the layers blended; each visible layer's destination
// and result read around it.
void readBlendedStage(GLuint query, int x, int y, const TextureLayer& layer, float depthOffset,
                      LayerStage* stage) {
    setLayerBlend(layer);
    if (!layer.visible) return;
    stage->destination = readPixel(x, y);
    bool passed = drawCounted(query, layer, depthOffset);
    stage->result = readPixel(x, y);
    if (stage->state == LayerAtPixel::Blended && !passed) stage->state = LayerAtPixel::DepthRejected;
}

}  // namespace

bool inspectPixel(int x, int y, PixelStages* stages) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (x < viewport[0] || y < viewport[1] || x >= viewport[0] + viewport[2] || y >= viewport[1] + viewport[3])
        return false;
    *stages = PixelStages();
    stages->x = x;
    stages->y = y;
    glGetIntegerv(GL_ALPHA_BITS, &stages->alphaBits);
    stages->screen = readPixel(x, y);
    describeFactors(scene.back, &stages->back);
    describeFactors(scene.front, &stages->front);

    GLuint query = 0;
    glGenQueries(1, &query);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    glDisable(GL_BLEND);
    if (scene.back.visible) readSourceAlone(query, x, y, scene.back, 0.0f, &stages->back);
    if (scene.front.visible) readSourceAlone(query, x, y, scene.front, frontLayerOffset, &stages->front);

    // The frame itself, at the angles it was drawn with: the pixel ends as it was.
    drawBackground();
    stages->background = readPixel(x, y);
    applyPairMotion();
    glEnable(GL_BLEND);
    readBlendedStage(query, x, y, scene.back, 0.0f, &stages->back);
    readBlendedStage(query, x, y, scene.front, frontLayerOffset, &stages->front);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDeleteQueries(1, &query);
    return true;
}
