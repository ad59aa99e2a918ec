#include "example_scene.h"

#include "draw_order.h"
#include "example_writing.h"
#include "scene_mode.h"
#include "layer_blend.h"
#include "scene_code.h"
#include "edge_bleed.h"
#include "premultiply.h"
#include "texture_file.h"
#include "texture_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>

namespace {

// A texture past exampleTextureSide taken every few texels, from the first of
// each step: where the sides are powers of two, the example's nearest
// sampling meets the same texels as it would in the whole texture.
void shrinkTexels(ExampleLayer* layer) {
    int largest = std::max(layer->width, layer->height);
    if (largest <= exampleTextureSide) return;
    int width = std::max(1, int(std::int64_t(layer->width) * exampleTextureSide / largest));
    int height = std::max(1, int(std::int64_t(layer->height) * exampleTextureSide / largest));
    std::vector<unsigned char> taken(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        std::size_t fromY = std::size_t(std::int64_t(y) * layer->height / height);
        for (int x = 0; x < width; ++x) {
            std::size_t fromX = std::size_t(std::int64_t(x) * layer->width / width);
            const unsigned char* in = layer->texels.data() + 4 * (fromY * std::size_t(layer->width) + fromX);
            std::copy(in, in + 4, taken.data() + 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x)));
        }
    }
    layer->texels = std::move(taken);
    layer->width = width;
    layer->height = height;
}

// As the loader takes the file: RGB gains an opaque alpha; an alpha-only
// image is white under GL_MODULATE.
bool readTexels(const char* path, ExampleLayer* layer, std::string* problem) {
    std::string reason;
    std::FILE* file = openRegularFile(path, &reason);
    if (file == nullptr) {
        *problem = reason;
        return false;
    }
    unsigned char head[imageSignatureLength] = {};
    std::size_t length = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    TextureImage image;
    TgaStatus status = readTextureImage(file, head, length, 1 << 14, &image, &reason, path);
    std::fclose(file);
    if (status != TgaStatus::Loaded) {
        *problem = reason;
        return false;
    }
    layer->width = image.width;
    layer->height = image.height;
    std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    int channels = image.format == GL_RGBA ? 4 : image.format == GL_RGB ? 3 : 1;
    layer->texels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* in = image.pixels.get() + i * std::size_t(channels);
        unsigned char* out = layer->texels.data() + i * 4;
        if (channels == 1) {
            out[0] = out[1] = out[2] = 255;
            out[3] = in[0];
        } else {
            std::copy(in, in + 3, out);
            out[3] = channels == 4 ? in[3] : 255;
        }
    }
    layer->fileWidth = layer->width;
    layer->fileHeight = layer->height;
    // As the loader does, before premultiplying and at the file's own size.
    if (layer->code.sampling.edgeBleed) bleedEdges(layer->texels.data(), layer->width, layer->height, GL_RGBA);
    shrinkTexels(layer);
    return true;
}

// A point of a layer in eye space, as the frame's matrices place it: the
// view 50 units off and a little from below, the pair's motion, then the
// layer's shift, spin about its centre and depth, and its side (20 units
// times its scale) for `at`, from -0.5 to 0.5 across it.
void layerPoint(const SceneState& scene, int layer, double point[3], const double at[2] = nullptr) {
    const TextureLayer& l = sceneLayer(scene, layer);
    const float* r = scene.rotation;
    double local[3] = {l.shift[0], l.shift[1], l.depth};
    if (at != nullptr) {
        const double side = 20.0 * double(l.scale), turn = double(l.spinAngle) * M_PI / 180.0;
        local[0] += side * (at[0] * std::cos(turn) - at[1] * std::sin(turn));
        local[1] += side * (at[0] * std::sin(turn) + at[1] * std::cos(turn));
    }
    for (int row = 0; row < 3; ++row)
        point[row] = r[row] * local[0] + r[4 + row] * local[1] + r[8 + row] * local[2] + r[12 + row];
    point[0] += scene.translation[0];
    point[1] += scene.translation[1] + 7.0;
    point[2] += -50.0;
}

// The frame's projection (50 degrees, the window's 700 x 600): an eye point's
// clip x, y and w.
const double windowWidth = 700.0, windowHeight = 600.0;
void clipOf(const double eye[3], double clip[3]) {
    const double f = 1.0 / std::tan(25.0 * M_PI / 180.0);
    clip[0] = f * windowHeight / windowWidth * eye[0];
    clip[1] = f * eye[1];
    clip[2] = -eye[2];
}

// The layer's corners on the example's canvas, whose pixel (centre, centre)
// is the frame's pixel `pixel`: window x = (clip x / w + 1) * 350 there,
// and canvas x = (window x - pixel x) / (side / 2) in clip terms.
void cornersOf(const SceneState& scene, int layer, const int pixel[2], ExampleLayer* out) {
    const double at[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    const double half = exampleSide / 2.0;
    for (int c = 0; c < 4; ++c) {
        double eye[3], clip[3];
        layerPoint(scene, layer, eye, at[c]);
        clipOf(eye, clip);
        double w = clip[2];
        out->corners[c][0] = float(((clip[0] + w) * windowWidth / 2.0 - pixel[0] * w) / half);
        out->corners[c][1] = float(((clip[1] + w) * windowHeight / 2.0 - pixel[1] * w) / half);
        out->corners[c][2] = 0.0f;
        out->corners[c][3] = float(w);
    }
}

// Where the eye's ray through `through` meets a layer's plane: the distance
// from the eye and the window depth there, through the frame's projection
// (50 degrees, the window's 700 x 600, 0.1 to 1000).
void depthAlong(const SceneState& scene, int layer, const double through[3], float* eyeDistance, float* windowDepth) {
    double centre[3];
    layerPoint(scene, layer, centre);
    const float* r = scene.rotation;
    double normal[3] = {r[8], r[9], r[10]};
    double along = through[0] * normal[0] + through[1] * normal[1] + through[2] * normal[2];
    double reach = centre[0] * normal[0] + centre[1] * normal[1] + centre[2] * normal[2];
    double t = std::fabs(along) > 1e-12 ? reach / along : 1.0;
    double z = t * through[2];
    const double nearPlane = 0.1, farPlane = 1000.0;
    double clipZ = (farPlane + nearPlane) / (nearPlane - farPlane) * z + 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    *eyeDistance = float(-z);
    *windowDepth = float(0.5 * clipZ / -z + 0.5);
}

}  // namespace

bool exampleSceneOf(const Setup& setup, ExampleScene* example, std::string* problem) {
    SceneState state;
    putSetup(state, setup);
    ExampleScene made;
    std::copy(setup.scene.backgroundColor, setup.scene.backgroundColor + 3, made.background);
    int row = setup.scene.renderTarget;
    made.format = &TargetFormats[row > 0 && row < targetFormatCount ? row : 0];
    made.samples = row > 0 && row < targetFormatCount && setup.scene.targetSamples > 1 ? setup.scene.targetSamples : 1;
    made.weightedBlended = sceneMode(state).transparency == WeightedBlended;
    made.weighted = weightedCodeOf(state);
    // The frame's order: sorted where the scene sorts; the list's for
    // weighted blending, as the frame sums them.
    int order[maxLayerCount];
    int count = made.weightedBlended ? layerDrawOrder(state, {SortOff, WeightedBlended}, order)
                                     : layerDrawOrder(state, order);
    double centre[3], centreClip[3];
    layerPoint(state, 0, centre);
    clipOf(centre, centreClip);
    // The frame's pixel under the back layer's centre, which the canvas's centre stands for.
    const int pixel[2] = {int(std::floor((centreClip[0] / centreClip[2] + 1.0) * windowWidth / 2.0)),
                          int(std::floor((centreClip[1] / centreClip[2] + 1.0) * windowHeight / 2.0))};
    for (int drawn = 0; drawn < count; ++drawn) {
        int i = order[drawn];
        const TextureLayer& source = sceneLayer(state, i);
        if (!source.visible) continue;
        ExampleLayer layer;
        layer.code = layerCodeOf(state, i);
        depthAlong(state, i, centre, &layer.eyeDistance, &layer.windowDepth);
        cornersOf(state, i, pixel, &layer);
        std::string why;
        if (!readTexels(source.texturePath, &layer, &why)) {
            *problem = std::string(layerName(i)) + "'s texture " + source.texturePath + ": " + why;
            return false;
        }
        std::copy(source.secondColour, source.secondColour + 4, layer.secondColour);
        if (source.secondTexture[0] != '\0') {
            ExampleLayer second;  // read as the layer's texture is, neither bled nor premultiplied
            if (!readTexels(source.secondTexture, &second, &why)) {
                *problem = std::string(layerName(i)) + "'s second texture " + source.secondTexture + ": " + why;
                return false;
            }
            layer.secondWidth = second.width;
            layer.secondHeight = second.height;
            layer.secondTexels = std::move(second.texels);
        }
        layer.straightTexels = layer.texels;
        if (layer.code.blend.premultipliedSource)
            premultiplyAlpha(layer.texels.data(), layer.texels.size() / 4, GL_RGBA);
        made.layers.push_back(std::move(layer));
    }
    *example = std::move(made);
    return true;
}

bool ExampleLayer::flat(float out[4][2]) const {
    for (int c = 0; c < 4; ++c) {
        if (!(corners[c][3] > 1e-6f)) return false;
        out[c][0] = corners[c][0] / corners[c][3];
        out[c][1] = corners[c][1] / corners[c][3];
    }
    return true;
}
