/*
 * Gathers what the example writers share: the table of targets, the scene's texels and corners
 * spelt out as C or base64 text, and the remarks on where an example departs from the frame. The
 * text functions build a new string from what they are given and keep nothing between calls.
 * notCarriedOver and driversOwn each return bare lines; notCarriedOverText joins both under the
 * caller's prefix, so the same remarks fit a C comment or an HTML one.
 */
#include "example_writing.h"

#include "layer_sampling_text.h"
#include "snippet_writing.h"

#include "carry_over.h"
#include "compositing_operators.h"

#include <glib.h>

#include <algorithm>
#include <cmath>


// exampleTargetCount fixes the number of rows: a count raised without a new row would leave an
// entry whose name is null, and exampleTargetNamed compares a string with each name.
const ExampleTargetEntry ExampleTargets[exampleTargetCount] = {
    {ExampleTarget::OpenGL, "opengl", "OpenGL (C)", ".c", CodeTarget::OpenGL},
    {ExampleTarget::Vulkan, "vulkan", "Vulkan (C)", ".c", CodeTarget::Vulkan},
    {ExampleTarget::WebGL2, "webgl2", "WebGL 2 (HTML)", ".html", CodeTarget::WebGL},
    {ExampleTarget::WebGPU, "webgpu", "WebGPU (JavaScript module)", ".mjs", CodeTarget::WebGPU},
    {ExampleTarget::ThreeJs, "three", "three.js (HTML)", ".html", CodeTarget::ThreeJs},
    {ExampleTarget::Canvas, "canvas", "Canvas 2D (HTML)", ".html", CodeTarget::Canvas},
};

// Matches the whole name, case included. The pointer leads into the static table, so it stays
// valid and nobody frees it.
const ExampleTargetEntry* exampleTargetNamed(const std::string& name) {
    for (const ExampleTargetEntry& entry : ExampleTargets)
        if (name == entry.name) return &entry;
    return nullptr;
}

// The comma after the last byte stays, as a C initialiser allows it; no bytes give an empty text.
std::string cBytes(const std::vector<unsigned char>& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += std::to_string(bytes[i]) + ",";
        // Breaks after 32 bytes, eight RGBA texels, which keeps a line to 128 characters at most
        // (32 times "255,").
        if (i % 32 == 31) text += "\n";
    }
    return text;
}

std::string layerList(const ExampleScene& scene) {
    std::string list;
    for (std::size_t i = 0; i < scene.layers.size(); ++i) list += (i > 0 ? ", " : "") + scene.layers[i].code.name;
    return list;
}

std::string cTexelArrays(const ExampleScene& scene) {
    std::string text;
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        text += "\n/* " + layer.code.name + ": " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                " RGBA texels, the bottom row first */\nstatic const unsigned char layer" + std::to_string(i) +
                "Texels[] = {\n" + cBytes(layer.texels) + "};\n";
        // The array keeps its layer's index, so a scene where only the second layer has a second
        // texture gets layer1SecondTexels and no layer0SecondTexels.
        if (!layer.secondTexels.empty())
            text += "/* its second texture: " + std::to_string(layer.secondWidth) + " x " +
                    std::to_string(layer.secondHeight) + " RGBA texels */\nstatic const unsigned char layer" +
                    std::to_string(i) + "SecondTexels[] = {\n" + cBytes(layer.secondTexels) + "};\n";
    }
    return text;
}

std::string cornerList(const ExampleLayer& layer, bool cLiterals) {
    std::string text;
    // Corner by corner, x y z w; the sum c + i is 0 only at the very first number, the one that
    // takes no comma before it.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 4; ++i)
            text += std::string(c + i > 0 ? ", " : "") +
                    (cLiterals ? cFloatText(layer.corners[c][i]) : numberText(layer.corners[c][i]));
    return text;
}

std::string cCornerArrays(const ExampleScene& scene) {
    std::string text = "\n/* Where Palvane's frame puts each layer on this canvas: its corners of texture coordinates\n"
                       "   (0,0), (1,0), (1,1), (0,1), as clip coordinates x, y, z, w. */\n";
    for (std::size_t i = 0; i < scene.layers.size(); ++i)
        text += "static const float layer" + std::to_string(i) + "Corners[16] = {" + cornerList(scene.layers[i], true) +
                "};\n";
    return text;
}

std::string base64(const std::vector<unsigned char>& bytes) {
    // GLib puts no line breaks in, so the text can stand inside a quoted script string; the buffer
    // is the caller's, and is freed once copied.
    gchar* encoded = g_base64_encode(bytes.data(), bytes.size());
    std::string text = encoded;
    g_free(encoded);
    return text;
}

std::vector<std::string> notCarriedOver(CodeTarget target, const ExampleScene& scene, bool drawsWeighted) {
    std::vector<std::string> lines;
    if (scene.weightedBlended && !drawsWeighted)
        lines.push_back("the scene draws its layers by weighted blended transparency: this example draws each "
                        "by its own blend state instead, in the scene's order.");
    // Drawn by weighted blending, the layers' own states play no part.
    bool ownStates = !(scene.weightedBlended && drawsWeighted);
    for (const ExampleLayer& layer : scene.layers) {
        bool alphaExact = true;
        if (ownStates && target == CodeTarget::Canvas && canvasOperatorOf(layer.code.blend, &alphaExact) < 0)
            lines.push_back(layer.code.name + ": the canvas composites only by its operators, and this state is none "
                            "of them: it is drawn source-over.");
        // Of the target's notes, those that carriesOver accepts are dropped: the list is for what
        // the example loses.
        for (const TargetNote& note : carryOver(target, layer.code.blend).notes)
            if (ownStates && !carriesOver(note.id)) lines.push_back(layer.code.name + ": " + note.text);
        // Only the OpenGL and Vulkan examples draw in the target's samples yet, where
        // alpha to coverage takes effect.
        if (ownStates && layer.code.alphaToCoverage && scene.samples > 1 && target != CodeTarget::OpenGL &&
            target != CodeTarget::Vulkan)
            lines.push_back(layer.code.name + ": it is drawn with alpha to coverage in " + std::to_string(scene.samples) +
                            " samples a pixel, and this example draws in one, where alpha to coverage does nothing.");
        // The three.js page and the canvas have no second colour to write.
        bool secondWritten = targetEntry(target).secondOutput == nullptr || target == CodeTarget::OpenGL ||
                             target == CodeTarget::Vulkan || target == CodeTarget::WebGL || target == CodeTarget::WebGPU;
        // Without SRC1 factors the second colour is never read, so such a layer needs no line
        // whatever the shader writes.
        if (ownStates && usesDualSource(layer.code.blend) && !secondWritten)
            lines.push_back(layer.code.name + ": its SRC1 factors read the fragment's second colour, which this "
                            "example's shader does not write: they read whatever the API leaves there.");
        // The canvas smooths or not, on premultiplied colour, which shows
        // wherever texels differ.
        bool oneColour = true;
        // Compares each later texel, all four bytes, with the first and stops at the first
        // difference; a texture of one texel counts as one colour.
        for (std::size_t at = 4; oneColour && at + 4 <= layer.straightTexels.size(); at += 4)
            oneColour = std::equal(layer.straightTexels.begin() + long(at), layer.straightTexels.begin() + long(at) + 4,
                                   layer.straightTexels.begin());
        // ownStates is not asked from here on: sampling, tilt and texture size change the picture
        // however the layers are blended.
        if (target == CodeTarget::Canvas && (!layer.code.sampling.isDefault() || !oneColour))
            lines.push_back(layer.code.name + ": its sampling (" + samplingWords(layer.code.sampling) +
                            ") is the canvas's smoothing here, on premultiplied colour, by the filter its scale calls "
                            "on, with no wrap, mipmaps or anisotropy.");
        // Equal w at the four corners means no perspective. The tolerance goes with the distance:
        // at w = 50, a corner within 0.005 still counts as level.
        float w0 = layer.corners[0][3];
        bool tilted = false;
        for (const auto& corner : layer.corners) tilted |= std::fabs(corner[3] - w0) > 1e-4f * std::fabs(w0);
        if (tilted && (target == CodeTarget::Canvas || target == CodeTarget::ThreeJs))
            lines.push_back(layer.code.name + ": the frame tilts it, and this example draws it flat, without "
                            "perspective: its texels land a little off.");
        // A 2048 x 1024 file, for one, arrives here as 512 x 256 after shrinkTexels.
        if (layer.fileWidth != layer.width || layer.fileHeight != layer.height)
            lines.push_back(layer.code.name + ": its texture of " + std::to_string(layer.fileWidth) + " x " +
                            std::to_string(layer.fileHeight) + " texels is carried at " + std::to_string(layer.width) +
                            " x " + std::to_string(layer.height) + ", taken every few texels.");
    }
    return lines;
}

std::vector<std::string> driversOwn(const ExampleScene& scene) {
    std::vector<std::string> lines;
    for (const ExampleLayer& layer : scene.layers)
        if (layer.code.sampling.anisotropy > 1)
            lines.push_back(layer.code.name + ": anisotropic filtering is each driver's own approximation, as GL allows: "
                            "on another driver than Palvane's it gives another pixel.");
    return lines;
}

std::string notCarriedOverText(CodeTarget target, const ExampleScene& scene, const std::string& prefix,
                               bool drawsWeighted) {
    std::vector<std::string> lines = notCarriedOver(target, scene, drawsWeighted);
    std::string text;
    // Only a real departure brings in this heading: the drivers' lines follow without it, and with
    // neither the text stays empty, which pageHead tests for.
    if (!lines.empty()) text += prefix + "Not as Palvane draws it: this example draws what these lines draw.\n";
    for (const std::string& line : lines) text += prefix + line + "\n";
    for (const std::string& line : driversOwn(scene)) text += prefix + line + "\n";
    return text;
}
