/*
 * Takes one pixel's blending apart by drawing the scene again under a one-pixel scissor and
 * reading back from hooks around each layer. Each layer is first drawn alone and unblended, for
 * its source colour and whether it covers the pixel; then the whole frame is drawn, for the
 * background and each layer's destination and result. The order matters, as the frame pass only
 * refines the states set by the first passes. One Reading, handed to the hooks as their user
 * pointer, carries it all.
 */
#define GL_GLEXT_PROTOTYPES
#include "pixel_stages.h"

#include "scene_drawing.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <initializer_list>

namespace {

Rgba readPixel(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return fromBytes(rgba);
}

// What the stages' hooks read and where they put it.
struct Reading {
    int x = 0, y = 0;
    GLuint query = 0;
    PixelStages* stages = nullptr;
    bool alone = false;  // the layer by itself on an empty pixel
    LayerStage& stage(int layer) { return layer == FrontLayer ? stages->front : stages->back; }
};

void readBackground(void* user) {
    auto* r = static_cast<Reading*>(user);
    if (!r->alone) r->stages->background = readPixel(r->x, r->y);
}

// Whether any of the layer's fragments pass the depth test is counted.
void beforeLayer(int layer, void* user) {
    auto* r = static_cast<Reading*>(user);
    if (!r->alone) r->stage(layer).destination = readPixel(r->x, r->y);
    // Only one samples-passed query can be active at a time, so the layers can share this object
    // as long as afterLayer ends it and fetches the count before the next layer begins.
    glBeginQuery(GL_SAMPLES_PASSED, r->query);
}

void afterLayer(int layer, void* user) {
    auto* r = static_cast<Reading*>(user);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    // Asking for GL_QUERY_RESULT waits until the GPU has finished counting.
    glGetQueryObjectuiv(r->query, GL_QUERY_RESULT, &samples);
    LayerStage& stage = r->stage(layer);
    if (r->alone) {
        stage.state = samples > 0 ? LayerAtPixel::Blended : LayerAtPixel::NotCovering;
        if (samples > 0) stage.source = readPixel(r->x, r->y);
        return;
    }
    stage.result = readPixel(r->x, r->y);
    // A layer that passed 1 sample alone but 0 in the frame lost to depth already there. One that
    // never reached the pixel also counts 0 here, and keeps NotCovering.
    if (stage.state == LayerAtPixel::Blended && samples == 0) stage.state = LayerAtPixel::DepthRejected;
}

void describeFactors(const TextureLayer& layer, LayerStage* stage) {
    stage->blend = layerBlend(layer);
    stage->sourceName = SourceBlendFactors[layer.sourceFactor].label;
    stage->destinationName = DestinationBlendFactors[layer.destinationFactor].label;
    stage->alphaLinked = layer.alphaLinked != 0;
    stage->alphaSourceName = layer.alphaLinked ? stage->sourceName : SourceBlendFactors[layer.alphaSourceFactor].label;
    stage->alphaDestinationName =
        layer.alphaLinked ? stage->destinationName : DestinationBlendFactors[layer.alphaDestinationFactor].label;
    stage->colourEquationName = BlendEquations[layer.colourEquation].label;
    stage->alphaEquationName = BlendEquations[layer.alphaEquation].label;
}

}  // namespace

// False, with *stages untouched, for a pixel outside the viewport. The far edges are excluded: in
// a viewport 800 wide from 0, x = 799 is read and 800 refused.
bool inspectPixel(int x, int y, PixelStages* stages) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (x < viewport[0] || y < viewport[1] || x >= viewport[0] + viewport[2] || y >= viewport[1] + viewport[3])
        return false;
    *stages = PixelStages();
    stages->x = x;
    stages->y = y;
    glGetIntegerv(GL_ALPHA_BITS, &stages->alphaBits);
    // Read before the drawing below touches the pixel.
    stages->screen = readPixel(x, y);
    describeFactors(scene.back, &stages->back);
    describeFactors(scene.front, &stages->front);

    Reading reading;
    reading.x = x;
    reading.y = y;
    reading.stages = stages;
    glGenQueries(1, &reading.query);
    // The scissor holds clears as well as drawing to this pixel, so the rest of the window keeps
    // its image and the queries count nothing beyond it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);

    // Each layer's own fragment on an empty pixel, blending off: its source
    // colour, and whether it reaches the pixel at all.
    SceneDrawing alone;
    alone.background = SceneBackground::Transparent;
    alone.blended = false;
    alone.hook = {nullptr, beforeLayer, afterLayer, &reading};
    reading.alone = true;
    for (int layer : {BackLayer, FrontLayer}) {
        alone.layers[BackLayer] = layer == BackLayer;
        alone.layers[FrontLayer] = layer == FrontLayer;
        drawScene(alone);
    }

    // The frame itself, at the angles it was drawn with: the pixel ends as it was.
    SceneDrawing frame;
    frame.hook = {readBackground, beforeLayer, afterLayer, &reading};
    reading.alone = false;
    drawScene(frame);

    glDisable(GL_SCISSOR_TEST);
    glDeleteQueries(1, &reading.query);
    return true;
}
