// The one drawing of the scene, from the scene record: the background colour
// and the two lit spheres, then the list of layers, turned and moved together
// by the panel, each at its own depth and shift and blended with its own
// stage, in list order or sorted back to front. The normal frame, every cell of the
// pair grid and the inspector's stages are all this drawing; what they vary is
// in SceneDrawing. Drawing only reads the scene: spins advance in the frame's
// owner. Needs the render window's GL state (setFixedGlState); leaves blending
// off and the viewport and projection as it found them.
#pragma once

#include "draw_order.h"
#include "drawing_origin.h"
#include "scene_mode.h"
#include "layer_blend.h"
#include "scene_state.h"

enum class SceneBackground {
    Drawn,        // cleared to the background colour, the spheres drawn when asked for
    Transparent,  // cleared to transparent black, nothing drawn
    Kept,         // nothing cleared: drawn over what is there
};

// One place the scene goes: a viewport with its projection, and the pair that
// the varied layer is blended with there.
struct SceneArea {
    int x = 0, y = 0, width = 0, height = 0;  // GL window pixels
    const float* projection = nullptr;        // 16 floats in glLoadMatrixf order
    GLenum source = GL_ONE, destination = GL_ZERO;
    const LayerBlend* blend = nullptr;  // the varied layer's whole state here, instead of the pair
};

struct SceneDrawing {
    SceneBackground background = SceneBackground::Drawn;
    unsigned layerMask = ~0u;  // which layers, a bit by index; each is drawn only while visible
    bool blended = true;            // false: each layer's own fragments, unblended
    const SceneMode* mode = nullptr;  // how the layers are drawn here; null: the scene's own
    // Without areas: the current viewport and projection, each layer its own
    // pair. With them: every layer into every area in turn, the varied layer
    // with the area's pair.
    const SceneArea* areas = nullptr;
    int areaCount = 0;
    WindowOrigin origin;  // of the framebuffer the areas are drawn into
    int variedLayer = -1;
};

void drawScene(const SceneState& scene, const SceneDrawing& drawing = SceneDrawing());


inline unsigned layerBit(int layer) { return 1u << layer; }

// The layers' corners through the projection and the matrices they are drawn
// with, as a box in normalised device coordinates (x0, y0, x1, y1); false
// when a corner lies behind the eye.
bool layersDeviceBox(const SceneState& scene, const float projection[16], const int* layers, int count,
                     float box[4]);

// The model-view matrix a layer is drawn with; its square spans -0.5..0.5 in
// x and y there. For work that needs to know where a layer lands.
void layerModelView(const SceneState& scene, int layer, float matrix[16]);
const float layerHalfSide = 0.5f;
