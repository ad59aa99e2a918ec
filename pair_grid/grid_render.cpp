#define GL_GLEXT_PROTOTYPES
#include "grid_geometry.h"
#include "pair_grid.h"
#include "offscreen_image.h"
#include "render_handlers.h"
#include "scene_snapshot.h"
#include "scene_state.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

// The background (colour and spheres) is the same in every cell of one size:
// drawn once a frame for each of the (at most four) cell sizes, then laid into
// all cells of that size as one batch of textured quads.
struct BackgroundImage {
    OffscreenImage image;
    bool drawn = false;  // in this frame
};
BackgroundImage backgrounds[4];

BackgroundImage& backgroundFor(int width, int height) {
    for (BackgroundImage& background : backgrounds)
        if (background.image.width == width && background.image.height == height) return background;
    for (BackgroundImage& background : backgrounds)
        if (background.image.framebuffer == 0) return background;
    return backgrounds[0];
}

// The normal view's corners of both layers in normalised device coordinates;
// false when one lies behind the eye.
bool layerBounds(const float projection[16], float* x0, float* y0, float* x1, float* y1) {
    *x0 = *y0 = 1e9f;
    *x1 = *y1 = -1e9f;
    glLoadIdentity();
    glTranslatef(0.0f, 7.0f, -50.0f);
    applyPairMotion();
    for (const TextureLayer* layer : {&scene.back, &scene.front}) {
        glPushMatrix();
        glRotatef(layer->spinAngle, 0.0f, 0.0f, 1.0f);
        if (layer == &scene.front) glTranslatef(0.0f, 0.0f, frontLayerOffset);
        glScalef(20.0f, 20.0f, 1.0f);
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glPopMatrix();
        for (float cx : {-0.5f, 0.5f}) {
            for (float cy : {-0.5f, 0.5f}) {
                float eye[4], clip[4];
                for (int r = 0; r < 4; ++r) eye[r] = m[r] * cx + m[4 + r] * cy + m[12 + r];
                for (int r = 0; r < 4; ++r)
                    clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                              projection[12 + r] * eye[3];
                if (clip[3] <= 1e-6f) return false;
                *x0 = std::min(*x0, clip[0] / clip[3]);
                *x1 = std::max(*x1, clip[0] / clip[3]);
                *y0 = std::min(*y0, clip[1] / clip[3]);
                *y1 = std::max(*y1, clip[1] / clip[3]);
            }
        }
    }
    return true;
}

// The part of the normal view that every cell shows: the pair of layers with
// a margin, widened in one direction to the cells' shape so it is not
// stretched. In normalised device coordinates: centre and half extents.
struct Crop {
    float cx = 0, cy = 0, hx = 1, hy = 1;
};

Crop pairCrop(const float projection[16], int width, int height, float cellAspect) {
    Crop crop;
    float x0, y0, x1, y1;
    if (!layerBounds(projection, &x0, &y0, &x1, &y1)) return crop;  // the whole view, then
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
// shows at the pair's centre.
void loadCellProjection(const float projection[16], const Crop& crop, int cellWidth, int cellHeight) {
    float u = (float(cellWidth / 2) + 0.5f) / float(cellWidth) * 2.0f - 1.0f;
    float v = (float(cellHeight / 2) + 0.5f) / float(cellHeight) * 2.0f - 1.0f;
    const float matrix[16] = {1 / crop.hx, 0, 0, 0, 0, 1 / crop.hy, 0, 0, 0, 0, 1, 0,
                              u - crop.cx / crop.hx, v - crop.cy / crop.hy, 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(matrix);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}


}  // namespace

// Each background image into every cell of its size: one textured quad a
// cell, one draw a size, nothing blended, depth left alone.
void layBackgrounds(int width, int height) {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);  // alpha too, as the frame would hold it
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (const BackgroundImage& background : backgrounds) {
        if (!background.drawn) continue;
        const OffscreenImage& image = background.image;
        glBindTexture(GL_TEXTURE_2D, image.colour);
        glBegin(GL_QUADS);
        for (int column = 0; column < gridColumns; ++column) {
            for (int row = 0; row < gridRows; ++row) {
                CellRect cell = gridCell(column, row, width, height);
                if (cell.width != image.width || cell.height != image.height) continue;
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
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();  // the texture environment is GL_MODULATE again
}

void renderGridCells(GridLayer chosen, int width, int height) {
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    CellRect first = gridCell(0, 0, width, height);
    Crop crop = pairCrop(projection, width, height, float(first.width) / float(std::max(1, first.height)));

    // The backgrounds first, one for each cell size.
    for (BackgroundImage& background : backgrounds) background.drawn = false;
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            CellRect cell = gridCell(column, row, width, height);
            if (cell.width <= 0 || cell.height <= 0) continue;
            BackgroundImage& background = backgroundFor(cell.width, cell.height);
            if (background.drawn) continue;
            sizeOffscreenImage(background.image, cell.width, cell.height, true);
            loadCellProjection(projection, crop, cell.width, cell.height);
            glBindFramebuffer(GL_FRAMEBUFFER, background.image.framebuffer);
            glViewport(0, 0, cell.width, cell.height);
            drawBackground();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            background.drawn = true;
        }
    }
    glViewport(0, 0, width, height);
    glClearColor(scene.backgroundColor[0], scene.backgroundColor[1], scene.backgroundColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // cells never share a pixel: one depth clear serves all
    layBackgrounds(width, height);

    // Cells share no pixel, so every cell's back layer can go first and every
    // front layer after: each texture is bound once and the other layer's
    // blend function set once. The viewport alone keeps each cell's layer in
    // it: a layer is clipped to the view volume, which the viewport maps onto
    // the cell.
    glLoadIdentity();
    glTranslatef(0.0f, 7.0f, -50.0f);
    applyPairMotion();
    glEnable(GL_BLEND);
    for (const TextureLayer* layer : {&scene.back, &scene.front}) {
        if (!layer->visible) continue;
        bool chosenLayer = (layer == &scene.back) == (chosen == GridLayer::Back);
        if (!chosenLayer) setLayerBlend(*layer);
        for (int column = 0; column < gridColumns; ++column) {
            for (int row = 0; row < gridRows; ++row) {
                CellRect cell = gridCell(column, row, width, height);
                if (cell.width <= 0 || cell.height <= 0) continue;
                loadCellProjection(projection, crop, cell.width, cell.height);
                glViewport(cell.x, cell.y, cell.width, cell.height);
                if (chosenLayer)
                    glBlendFunc(SourceBlendFactors[column].factor, DestinationBlendFactors[row].factor);
                drawLayer(*layer, layer == &scene.front ? frontLayerOffset : 0.0f);
            }
        }
    }
    glDisable(GL_BLEND);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

namespace {

struct KeptGrid {
    OffscreenImage image;
    GridLayer layer = GridLayer::None;
    SceneSnapshot scene;  // the record it was drawn from
};
KeptGrid kept;

}  // namespace

void keepGrid(GridLayer chosen, int width, int height) {
    sizeOffscreenImage(kept.image, width, height, false);
    copyWindowToImage(kept.image, 0, 0, width, height);
    takeSceneSnapshot(kept.scene);
    kept.layer = chosen;
}

bool copyUnchangedGrid(GridLayer chosen, int width, int height) {
    if (kept.layer != chosen || kept.image.width != width || kept.image.height != height ||
        !sceneUnchangedSince(kept.scene))
        return false;
    copyImageToWindow(kept.image, 0, 0, width, height);
    return true;
}
