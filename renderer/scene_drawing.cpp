#define GL_GLEXT_PROTOTYPES
#include "scene_drawing.h"

#include "advanced_blending.h"
#include "dual_source.h"
#include "drawing_origin.h"
#include "layer_blend.h"
#include "layer_sampling.h"
#include "sphere_mesh.h"
#include "weighted_blending.h"

#include <GL/glext.h>

#include <algorithm>


namespace {

void drawSpheres() {
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(0.0f, 20.0f, -100.0f);
    glColor3f(0.9f, 0.1f, 0.2f);
    drawSolidSphere(10.0f, 20, 20);
    glTranslatef(30.0f, 10.0f, 0.0f);
    glColor3f(0.1f, 0.9f, 0.2f);
    drawSolidSphere(20.0f, 20, 20);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

// The eye's place: everything is seen from 50 units away, a little from below.
void loadViewOffset() {
    glLoadIdentity();
    glTranslatef(0.0f, 7.0f, -50.0f);
}

// The user's motion turns and moves the layers only, never the spheres.
void applyPairMotion(const SceneState& scene) {
    glTranslatef(scene.translation[0], scene.translation[1], 0.0f);
    glMultMatrixf(scene.rotation);
}

// Shifted in the pair's plane, spun about its own centre, lifted along its
// normal, then sized: the first two layers' calls are the frame's as it
// always was.
void applyLayerTransform(const SceneState& scene, int index) {
    const TextureLayer& layer = sceneLayer(scene, index);
    if (layer.shift[0] != 0.0f || layer.shift[1] != 0.0f) glTranslatef(layer.shift[0], layer.shift[1], 0.0f);
    glRotatef(layer.spinAngle, 0.0f, 0.0f, 1.0f);
    if (layer.depth != 0.0f) glTranslatef(0.0f, 0.0f, layer.depth);
    glScalef(20.0f * layer.scale, 20.0f * layer.scale, 1.0f);  // about its centre
}

// The unit square at z = 0, the texture's first row at its bottom.
void drawLayerQuad() {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-layerHalfSide, layerHalfSide, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-layerHalfSide, -layerHalfSide, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(layerHalfSide, -layerHalfSide, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(layerHalfSide, layerHalfSide, 0.0f);
    glEnd();
}

// A layer blended by an advanced equation is drawn through the shader that
// equation needs, one whose factors read SRC1 through the shader that gives
// its second colour; every other layer by the fixed-function path.
enum class LayerShader { Fixed, Advanced, DualSource };

void drawLayer(const SceneState& scene, int layer, LayerShader shader) {
    glPushMatrix();
    applyLayerTransform(scene, layer);
    glColor3f(1.0f, 1.0f, 1.0f);
    const TextureLayer& drawn = sceneLayer(scene, layer);
    bindLayerTexture(drawn);
    if (shader == LayerShader::Advanced) beginAdvancedLayer();
    if (shader == LayerShader::DualSource) beginDualSourceLayer(drawn);
    drawLayerQuad();
    if (shader == LayerShader::Advanced) endAdvancedLayer();
    if (shader == LayerShader::DualSource) endDualSourceLayer();
    glPopMatrix();
}

// A layer's quad alone, as the weighted blending draws each into its targets.
void drawLayerGeometry(const SceneState& scene, int layer) {
    glPushMatrix();
    applyLayerTransform(scene, layer);
    bindLayerTexture(sceneLayer(scene, layer));
    drawLayerQuad();
    glPopMatrix();
}

void drawBackground(const SceneState& scene, SceneBackground background) {
    if (background == SceneBackground::Kept) return;
    if (background == SceneBackground::Drawn)
        glClearColor(scene.backgroundColor[0], scene.backgroundColor[1], scene.backgroundColor[2], 1.0f);
    else
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    loadViewOffset();
    if (background == SceneBackground::Drawn && scene.renderBackground) drawSpheres();
}

// The blend state GL holds while a scene is drawn. A layer with plain
// blending gets one glBlendFunc, as ever; the equations, separate factors and
// constant colour are set only for a layer that needs them, and the equations
// put back afterwards. In a grid a call is made only when the state changes:
// on a software renderer each change costs more than a layer's draw.
struct AppliedBlend {
    LayerBlend blend;
    bool set = false;
    bool equationsChanged = false;
    GLenum logicOp = 0;  // what GL has on: off, and every channel written, until a layer asks
    bool writeMask[4] = {true, true, true, true};
    bool depthWrite = true;
};

float appliedConstant[4] = {0, 0, 0, 0};  // GL's blend colour: the drawing alone sets it

bool sameFactors(const LayerBlend& a, const LayerBlend& b) {
    return a.colourSource == b.colourSource && a.colourDestination == b.colourDestination &&
           a.alphaSource == b.alphaSource && a.alphaDestination == b.alphaDestination;
}

void applyBlend(AppliedBlend& applied, const LayerBlend& wanted, bool everyTime) {
    bool changed = everyTime || !applied.set || !sameFactors(applied.blend, wanted) ||
                   applied.blend.colourEquation != wanted.colourEquation ||
                   applied.blend.alphaEquation != wanted.alphaEquation;
    if (changed) {
        if (isAdvancedEquation(wanted.colourEquation)) {
            // One equation for colour and alpha; the factors play no part.
            glBlendEquation(advancedBlendOffered() ? wanted.colourEquation : GL_FUNC_ADD);
            applied.equationsChanged = true;
        } else if (saysAllInOneFunc(wanted)) {
            if (applied.equationsChanged) glBlendEquation(GL_FUNC_ADD);
            applied.equationsChanged = false;
            glBlendFunc(wanted.colourSource, wanted.colourDestination);
        } else {
            glBlendEquationSeparate(wanted.colourEquation, wanted.alphaEquation);
            glBlendFuncSeparate(wanted.colourSource, wanted.colourDestination, wanted.alphaSource,
                                wanted.alphaDestination);
            applied.equationsChanged = true;
        }
    }
    if (usesConstantColour(wanted) && !std::equal(wanted.constant, wanted.constant + 4, appliedConstant)) {
        glBlendColor(wanted.constant[0], wanted.constant[1], wanted.constant[2], wanted.constant[3]);
        std::copy(wanted.constant, wanted.constant + 4, appliedConstant);
    }
    applied.blend = wanted;
    applied.set = true;
}

// The logic op and the write mask hold for the layer's draws alone: set just
// before them, and what the next layer or the overlays want set after.
void applyWriting(AppliedBlend& applied, GLenum logicOp, const bool writeMask[4]) {
    if (logicOp != applied.logicOp) {
        if (logicOp == 0) {
            glDisable(GL_COLOR_LOGIC_OP);
        } else {
            if (applied.logicOp == 0) glEnable(GL_COLOR_LOGIC_OP);
            glLogicOp(logicOp);
        }
        applied.logicOp = logicOp;
    }
    if (!std::equal(writeMask, writeMask + 4, applied.writeMask)) {
        glColorMask(writeMask[0], writeMask[1], writeMask[2], writeMask[3]);
        std::copy(writeMask, writeMask + 4, applied.writeMask);
    }
}

const bool everyChannel[4] = {true, true, true, true};

void applyDepthWrite(AppliedBlend& applied, bool wanted) {
    if (wanted == applied.depthWrite) return;
    glDepthMask(wanted ? GL_TRUE : GL_FALSE);
    applied.depthWrite = wanted;
}

void enterArea(const SceneArea& area, const WindowOrigin& origin) {
    windowViewport(origin, area.x, area.y, area.width, area.height);
    if (area.projection == nullptr) return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(area.projection);
    glMatrixMode(GL_MODELVIEW);
}

struct SavedView {
    GLint viewport[4];
    GLfloat projection[16];
};

SavedView saveView() {
    SavedView saved;
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, saved.projection);
    return saved;
}

void restoreView(const SavedView& saved) {
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(saved.projection);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

bool layersDeviceBox(const SceneState& scene, const float projection[16], const int* layers, int count,
                     float box[4]) {
    box[0] = box[1] = 1e9f;
    box[2] = box[3] = -1e9f;
    for (int i = 0; i < count; ++i) {
        float m[16];
        layerModelView(scene, layers[i], m);
        for (float cx : {-layerHalfSide, layerHalfSide})
            for (float cy : {-layerHalfSide, layerHalfSide}) {
                float eye[4], clip[4];
                for (int r = 0; r < 4; ++r) eye[r] = m[r] * cx + m[4 + r] * cy + m[12 + r];
                for (int r = 0; r < 4; ++r)
                    clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                              projection[12 + r] * eye[3];
                if (clip[3] <= 1e-6f) return false;
                box[0] = std::min(box[0], clip[0] / clip[3]);
                box[2] = std::max(box[2], clip[0] / clip[3]);
                box[1] = std::min(box[1], clip[1] / clip[3]);
                box[3] = std::max(box[3], clip[1] / clip[3]);
            }
    }
    return true;
}

void layerModelView(const SceneState& scene, int layer, float matrix[16]) {
    glPushMatrix();
    loadViewOffset();
    applyPairMotion(scene);
    applyLayerTransform(scene, layer);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    glPopMatrix();
}

void drawScene(const SceneState& scene, const SceneDrawing& drawing) {
    bool inAreas = drawing.areaCount > 0;
    SavedView saved;
    if (inAreas) saved = saveView();

    // Cells of a grid share no pixel: a background of its own per area.
    if (drawing.background != SceneBackground::Kept) {
        for (int a = 0; a < (inAreas ? drawing.areaCount : 1); ++a) {
            if (inAreas) enterArea(drawing.areas[a], drawing.origin);
            drawBackground(scene, drawing.background);
        }
    }

    loadViewOffset();
    applyPairMotion(scene);
    if (drawing.blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    // Order-independent: the layers' own blend states play no part.
    const SceneMode mode = drawing.mode != nullptr ? *drawing.mode : sceneMode(scene);
    int transparency = mode.transparency;
    if (!inAreas && drawing.blended && transparency == WeightedBlended) {
        int order[maxLayerCount], shown = 0;
        for (int layer = 0; layer < std::clamp(scene.layerCount, minLayerCount, maxLayerCount); ++layer)
            if ((drawing.layerMask & layerBit(layer)) != 0 && sceneLayer(scene, layer).visible) order[shown++] = layer;
        float projection[16], box[4];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        bool bounded = layersDeviceBox(scene, projection, order, shown, box);
        if (shown == 0) box[0] = box[1] = box[2] = box[3] = -1.0f;  // nothing to draw: an empty box
        drawLayersWeighted(scene, order, shown, drawLayerGeometry, bounded ? box : nullptr);
        return;
    }
    if (!scene.depthTest) glDisable(GL_DEPTH_TEST);
    // Every area's first layer before any second one: each texture is bound
    // and the other layers' blend state set once, however many areas.
    AppliedBlend applied;
    int order[maxLayerCount];
    int count = layerDrawOrder(scene, mode, order);
    for (int drawn = 0; drawn < count; ++drawn) {
        int layer = order[drawn];
        const TextureLayer& shown = sceneLayer(scene, layer);
        // The frame's own calls, as ever: each layer's blend set, shown or not.
        if (!inAreas && drawing.blended) applyBlend(applied, layerBlend(shown), true);
        if ((drawing.layerMask & layerBit(layer)) == 0 || !shown.visible) continue;
        applyDepthWrite(applied, shown.depthWrite != 0);
        // Alpha to coverage: GL applies it in a multisampled target alone, so
        // the window and one-sample targets draw as ever.
        if (shown.alphaToCoverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        for (int a = 0; a < (inAreas ? drawing.areaCount : 1); ++a) {
            if (inAreas) {
                const SceneArea& area = drawing.areas[a];
                enterArea(area, drawing.origin);
                if (drawing.blended)
                    applyBlend(applied,
                               layer != drawing.variedLayer ? layerBlend(shown)
                               : area.blend != nullptr      ? *area.blend
                                                            : layerBlendWithPair(shown, area.source, area.destination),
                               false);
            }
            if (drawing.blended) applyWriting(applied, applied.blend.logicOp, applied.blend.writeMask);
            bool blending = drawing.blended && applied.blend.logicOp == 0;
            drawLayer(scene, layer,
                      blending && advancedBlendOffered() && isAdvancedEquation(applied.blend.colourEquation)
                          ? LayerShader::Advanced
                      : blending && dualSourceOffered() && usesDualSource(applied.blend) ? LayerShader::DualSource
                                                                                         : LayerShader::Fixed);
        }
        if (shown.alphaToCoverage) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    // What draws next (the overlays, ImGui) adds as blending always did, into
    // every channel.
    applyWriting(applied, 0, everyChannel);
    applyDepthWrite(applied, true);
    if (!scene.depthTest) glEnable(GL_DEPTH_TEST);
    if (applied.equationsChanged) glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    if (inAreas) restoreView(saved);
}
