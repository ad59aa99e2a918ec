// Runnable examples (each API's writer is in its file in apis/): one
// self-contained file a target that draws the scene's
// shown layers, each a quad filling the canvas with its texture embedded, in
// draw order over the background colour, into the render target's format (or
// the nearest the API has, said in a comment), blended by the very lines
// Copy as writes, and then prints its centre pixel as "centre: R G B A"
// (8-bit values; the stored floats in a float target). No GL, no display.
#pragma once

#include "example_scene.h"

#include <string>

enum class ExampleTarget { OpenGL, Vulkan, WebGL2, WebGPU, ThreeJs, Canvas };

struct ExampleTargetEntry {
    ExampleTarget target;
    const char* name;       // as the command line takes it: "opengl"
    const char* label;      // as the drawer's list shows it
    const char* extension;  // of the file it writes: ".c", ".html", ".mjs"
    CodeTarget code;        // whose Copy as text it embeds
};
const int exampleTargetCount = 6;
extern const ExampleTargetEntry ExampleTargets[exampleTargetCount];

// The entry of that command-line name; null for none.
const ExampleTargetEntry* exampleTargetNamed(const std::string& name);

const int exampleSide = 64;  // the canvas's width and height, in pixels

// Shared by the writers (apis/): the layers' names, "back, front"; the layer's texels
// as a C initialiser's bytes (and every layer's as a C file's arrays,
// layer0Texels on), or as base64 for a script.
std::string layerList(const ExampleScene& scene);
std::string cBytes(const std::vector<unsigned char>& bytes);
std::string cTexelArrays(const ExampleScene& scene);
std::string base64(const std::vector<unsigned char>& bytes);
// The layer's corners (ExampleLayer::corners) as 16 numbers, comma-separated,
// as C literals or as numbers; and every layer's as a C file's arrays,
// layer0Corners on.
std::string cornerList(const ExampleLayer& layer, bool cLiterals);
std::string cCornerArrays(const ExampleScene& scene);
// What of the layers' states the target cannot express, as their notes say
// ("front: ... does not carry over."): the example draws what its lines draw
// instead. Empty when everything carries over.
// An example that draws weighted blended OIT itself says nothing of it.
std::vector<std::string> notCarriedOver(CodeTarget target, const ExampleScene& scene, bool drawsWeighted = false);
// What the driver decides and Palvane's may decide otherwise (anisotropic
// filtering), a line a layer.
std::vector<std::string> driversOwn(const ExampleScene& scene);
// The same as one comment's lines, each prefixed, with a line that says so
// first; then what is the driver's own.
std::string notCarriedOverText(CodeTarget target, const ExampleScene& scene, const std::string& prefix,
                               bool drawsWeighted = false);

