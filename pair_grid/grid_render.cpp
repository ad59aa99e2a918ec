#define GL_GLEXT_PROTOTYPES
#include "grid_render.h"

#include "scene_view.h"
#include "compositing_operators.h"
#include "operators_on_context.h"
#include "drawing_origin.h"
#include "grid_geometry.h"
#include "grid_pairs.h"
#include "offscreen_image.h"
#include "render_key.h"
#include "texture_loading.h"
#include "render_target_view.h"
#include "scene_drawing.h"
#include "target_framebuffer.h"
#include "window_pixels.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The background (colour and spheres) is the same in every cell of one size:
// drawn once a frame for each cell size (integer edges give at most four),
// then laid into all cells of that size as one batch of textured quads. The
// slots follow the sizes of this frame, whatever sizes came before.
struct CellSize {
    int width = 0, height = 0;
    float projection[16];
    OffscreenImage background;
};
std::vector<CellSize> cellSizes;

struct KeptGrid {
    OffscreenImage image;
    int layer = noGrid;
    GridKind kind = GridKind::Pairs;
    RenderKey key;  // what it was drawn from
    bool kept = false;
};
KeptGrid kept;

// The normal view's corners of every layer in normalised device coordinates;
// false when one lies behind the eye.
bool layerBounds(const SceneState& scene, const float projection[16], float* x0, float* y0, float* x1, float* y1) {
    int layers[maxLayerCount];
    for (int i = 0; i < scene.layerCount; ++i) layers[i] = i;
    float box[4];
    if (!layersDeviceBox(scene, projection, layers, scene.layerCount, box)) return false;
    *x0 = box[0], *y0 = box[1], *x1 = box[2], *y1 = box[3];
    return true;
}

// The part of the normal view that every cell shows: the pair of layers with
// a margin, widened in one direction to the cells' shape so it is not
// stretched. In normalised device coordinates: centre and half extents.
struct Crop {
    float cx = 0, cy = 0, hx = 1, hy = 1;
};

Crop pairCrop(const SceneState& scene, const float projection[16], int width, int height, float cellAspect) {
    Crop crop;
    float x0, y0, x1, y1;
    if (!layerBounds(scene, projection, &x0, &y0, &x1, &y1)) return crop;  // the whole view, then
    // The centre on the middle of a window pixel: the cells' middle pixels then
    // show exactly the normal view's pixel at the pair's centre.
    crop.cx = (std::floor(((x0 + x1) * 0.5f + 1.0f) * 0.5f * width) + 0.5f) / (width * 0.5f) - 1.0f;
    crop.cy = (std::floor(((y0 + y1) * 0.5f + 1.0f) * 0.5f * height) + 0.5f) / (height * 0.5f) - 1.0f;
    float px = std::max(1e-3f, (x1 - x0) * 0.55f) * width * 0.5f;  // half extents in pixels, 10% margin
    float py = std::max(1e-3f, (y1 - y0) * 0.55f) * height * 0.5f;
    if (px / py < cellAspect)
        px = py * cellAspect;
    else
        py = px / cellAspect;
    crop.hx = px / (width * 0.5f);
    crop.hy = py / (height * 0.5f);
    return crop;
}

// The crop onto a cell of this size, the pair's centre falling on the centre
// of the cell's middle pixel, so that pixel shows exactly what the normal view
// shows at the pair's centre: crop × projection, in glLoadMatrixf order.
void cellProjection(const float projection[16], const Crop& crop, int cellWidth, int cellHeight, float out[16]) {
    float u = (float(cellWidth / 2) + 0.5f) / float(cellWidth) * 2.0f - 1.0f;
    float v = (float(cellHeight / 2) + 0.5f) / float(cellHeight) * 2.0f - 1.0f;
    const float c[16] = {1 / crop.hx, 0, 0, 0, 0, 1 / crop.hy, 0, 0, 0, 0, 1, 0,
                         u - crop.cx / crop.hx, v - crop.cy / crop.hy, 0, 1};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += c[k * 4 + row] * projection[column * 4 + k];
            out[column * 4 + row] = sum;
        }
}

CellSize& sizeOf(const CellRect& cell) {
    for (CellSize& size : cellSizes)
        if (size.width == cell.width && size.height == cell.height) return size;
    return cellSizes.front();  // not reached: every size was gathered
}

// The cell sizes of this frame, each with its projection and its background,
// in the format the frame is stored in: an 8-bit copy of a float background
// would round it.
void drawBackgrounds(const SceneState& scene, const SceneRect& area, GridShape shape, const float projection[16], const Crop& crop,
                     const TargetFormat& format) {
    std::vector<CellRect> sizes;
    for (int column = 0; column < shape.columns; ++column)
        for (int row = 0; row < shape.rows; ++row) {
            CellRect cell = gridCell(column, row, area, shape);
            bool known = std::any_of(sizes.begin(), sizes.end(), [&](const CellRect& s) {
                return s.width == cell.width && s.height == cell.height;
            });
            if (!known && cell.width > 0 && cell.height > 0) sizes.push_back(cell);
        }
    cellSizes.resize(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        CellSize& size = cellSizes[i];
        size.width = sizes[i].width;
        size.height = sizes[i].height;
        cellProjection(projection, crop, size.width, size.height, size.projection);
        sizeOffscreenImage(size.background, size.width, size.height, true,
                           format.internalFormat != 0 ? format.internalFormat : GLenum(GL_RGBA8));
        glBindFramebuffer(GL_FRAMEBUFFER, size.background.framebuffer);
        if (format.srgb) glEnable(GL_FRAMEBUFFER_SRGB);  // cleared and drawn as the target would be
        SceneArea whole;
        whole.width = size.width;
        whole.height = size.height;
        whole.projection = size.projection;
        SceneDrawing background;
        background.layerMask = 0;
        background.areas = &whole;
        background.areaCount = 1;
        drawScene(scene, background);
        glDisable(GL_FRAMEBUFFER_SRGB);
        glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    }
}

// Each background image into every cell of its size: one textured quad a
// cell, one draw a size, nothing blended, depth left alone.
void layBackgrounds(const SceneRect& area, GridShape shape, int width, int height) {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);  // alpha too, as the frame would hold it
    beginWindowPixels(width, height);
    for (const CellSize& size : cellSizes) {
        glBindTexture(GL_TEXTURE_2D, size.background.colour);
        glBegin(GL_QUADS);
        for (int column = 0; column < shape.columns; ++column) {
            for (int row = 0; row < shape.rows; ++row) {
                CellRect cell = gridCell(column, row, area, shape);
                if (cell.width != size.width || cell.height != size.height) continue;
                float x0 = float(cell.x), y0 = float(cell.y), x1 = x0 + cell.width, y1 = y0 + cell.height;
                glTexCoord2f(0, 0);
                glVertex2f(x0, y0);
                glTexCoord2f(1, 0);
                glVertex2f(x1, y0);
                glTexCoord2f(1, 1);
                glVertex2f(x1, y1);
                glTexCoord2f(0, 1);
                glVertex2f(x0, y1);
            }
        }
        glEnd();
    }
    endWindowPixels();
    glPopAttrib();  // the texture environment is GL_MODULATE again
}

// The varied layer's state in each operator's cell, as a click would give it;
// none where the context cannot draw the operator (that cell shows the
// background alone).
std::vector<LayerBlend> operatorBlends;

// Cells from..to (by their place in the grid, columns first) alone; all of them by default.
void drawCells(const SceneState& scene, SceneTargets& targets, int chosen, GridKind kind, int width, int height,
               int from = 0, int to = 1 << 20) {
    const TextureLayer& varied = sceneLayer(scene, chosen);
    const GridPairs pairs = gridPairs(varied);
    GridShape shape = kind == GridKind::Operators ? operatorShape : pairs.shape;
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    SceneRect area = sceneRect(width, height);
    CellRect first = gridCell(0, 0, area, shape);
    Crop crop = pairCrop(scene, projection, width, height, float(first.width) / float(std::max(1, first.height)));

    // In a render target the cells are drawn into it, and the window shows it.
    bool inTarget = prepareSceneTarget(scene, targets, width, height);
    drawBackgrounds(scene, area, shape, projection, crop, inTarget ? sceneTargetFormat(scene) : TargetFormats[0]);
    if (inTarget) beginTargetDrawing(targets.sides[0]);
    const WindowOrigin origin = inTarget ? targetOrigin(targets.sides[0]) : WindowOrigin();
    windowViewport(origin, 0, 0, width, height);
    glClearColor(scene.backgroundColor[0], scene.backgroundColor[1], scene.backgroundColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // cells never share a pixel: one depth clear serves all
    layBackgrounds(area, shape, width, height);

    operatorBlends.assign(compositingOperatorCount, LayerBlend());
    std::vector<bool> drawable(compositingOperatorCount, false);
    for (int o = 0; o < compositingOperatorCount && kind == GridKind::Operators; ++o) {
        TextureLayer with = varied;
        drawable[o] = applyOperator(with, CompositingOperators[o]);
        operatorBlends[o] = layerBlend(with);
    }
    // The viewport alone keeps each cell's layer in it: a layer is clipped to
    // the view volume, which the viewport maps onto the cell.
    std::vector<SceneArea> cells;
    for (int column = 0; column < shape.columns; ++column)
        for (int row = 0; row < shape.rows; ++row) {
            CellRect cell = gridCell(column, row, area, shape);
            int op = row * shape.columns + column;
            int place = column * shape.rows + row;
            if (cell.width <= 0 || cell.height <= 0 || place < from || place >= to) continue;
            if (kind == GridKind::Operators && (op >= compositingOperatorCount || !drawable[op])) continue;
            SceneArea a;
            a.x = cell.x;
            a.y = cell.y;
            a.width = cell.width;
            a.height = cell.height;
            a.projection = sizeOf(cell).projection;
            if (kind == GridKind::Operators) {
                a.blend = &operatorBlends[op];
            } else {
                a.source = pairs.source(column);
                a.destination = pairs.destination(row);
            }
            cells.push_back(a);
        }
    SceneDrawing layers;
    layers.background = SceneBackground::Kept;
    layers.areas = cells.data();
    layers.areaCount = int(cells.size());
    layers.variedLayer = chosen;
    layers.origin = origin;
    drawScene(scene, layers);
    if (inTarget) {
        endTargetDrawing(targets.sides[0]);
        if (std::size_t(to - from) > cells.size()) showTarget(targets.sides[0], width, height, scene.markOverOne != 0);
    }
}

}  // namespace

bool warmGridCells(const SceneState& scene, SceneTargets& targets, int chosen, int width, int height) {
    // A few cells a frame: the pairs' grid, then the operators'.
    const int perFrame = 12;
    static int next = 0;
    if (chosen < 0 || chosen >= scene.layerCount) return false;
    GridShape shape = gridPairs(sceneLayer(scene, chosen)).shape;
    int pairs = shape.columns * shape.rows, operators = operatorShape.columns * operatorShape.rows;
    if (next >= pairs + operators) return false;
    bool inPairs = next < pairs;
    int from = inPairs ? next : next - pairs, to = from + perFrame;
    drawCells(scene, targets, chosen, inPairs ? GridKind::Pairs : GridKind::Operators, width, height, from, to);
    // The copy that keeps a grid: its first blit builds the driver's copy.
    sizeOffscreenImage(kept.image, width, height, false);
    copyWindowToImage(kept.image, 0, 0, 1, 1);
    next = std::min(inPairs ? pairs : pairs + operators, next + perFrame);
    return next < pairs + operators;
}

void renderGridCells(const SceneState& scene, SceneTargets& targets, int chosen, GridKind kind, int width,
                     int height) {
    RenderKey now = renderKeyOf(scene, width, height, textureGeneration());
    if (kept.kept && kept.layer == chosen && kept.kind == kind && kept.key == now) {
        copyImageToWindow(kept.image, 0, 0, width, height);
        return;
    }
    drawCells(scene, targets, chosen, kind, width, height);
    sizeOffscreenImage(kept.image, width, height, false);
    copyWindowToImage(kept.image, 0, 0, width, height);
    kept.layer = chosen;
    kept.kind = kind;
    kept.key = now;
    kept.kept = true;
}
