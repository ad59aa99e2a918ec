// One API's backend, as Dear ImGui keeps one a graphics API: everything
// Palvane writes in that API's terms, in the API's own file (apis/*.cpp).
// The writers and readers of every API go through this table; what the APIs
// share (the names table, what carries over, the shaders) lies below it.
#pragma once

#include "code_text.h"
#include "example_scene.h"
#include "examples.h"
#include "paste_reading.h"
#include "pasted_text.h"
#include "snippet_writing.h"
#include "struct_apis.h"
#include "weighted_text.h"

#include <string>
#include <vector>

struct ApiBackend {
    CodeTarget target;
    // Copy as: the layer's blend state, then its depth state where it is not
    // the default (both tested and written).
    void (*blend)(Snippet& s, const LayerBlend& blend);
    void (*depth)(Snippet& s, bool depthWrite, bool depthTest);
    // The render target's format under its name in this API, for the layers
    // of those names.
    void (*renderTarget)(std::string& text, const TargetFormat& format, const char* name,
                         const std::vector<std::string>& layerNames);
    // Weighted blended OIT: the two targets' formats and the passes; null
    // where the API has no per-attachment blend state, and noWeighted says why.
    OitFormats (*oitFormats)(bool singleFloat);
    void (*weighted)(Snippet& s, const OitFormats& formats, const WeightedCode& weighted);
    const char* noWeighted;
    // Paste: the reader of the API's text (OpenGL's reads WebGL's too), true
    // when the text is in its terms, read or refused; or, for an API whose
    // state is a record's fields, what the struct reader needs of it.
    bool (*paste)(const std::vector<Statement>& statements, const std::string& text, PasteReading* out) = nullptr;
    const StructApi* structApi = nullptr;
    // The runnable example of the scene in this API; null for none.
    std::string (*example)(const ExampleScene& scene) = nullptr;
    // Copy as: the layer's sampling where it is not the default, in the
    // API's own calls; null: said in GL's names (samplingNote).
    void (*sampling)(Snippet& s, const LayerSampling& sampling) = nullptr;
    // Paste, for an API whose blend state the struct reader read: the
    // layer's sampling from its sampler record where the text has one; false
    // with out->refusal for a value the API has not.
    bool (*pasteSampling)(const std::string& text, PasteReading* out) = nullptr;
    // Copy as, for a layer whose factors read SRC1: a fragment shader that
    // gives the second colour, for instance, in the API's shading language
    // (a glyph's colour and its per-channel coverage); null: its note alone.
    const char* dualSourceShader = nullptr;
    // Copy as: alpha to coverage in the API's terms, {layer} the layer's
    // names' start; null where its blend writer writes it (Direct3D's desc).
    const char* alphaToCoverage = nullptr;
    // Paste: the name its text turns alpha to coverage on or off by, enabled
    // by glEnable where it is GL's capability, else set to a truth value
    // (VK_TRUE, TRUE, YES, true, On); null for none.
    const char* coverageName = nullptr;
};


const ApiBackend& apiBackend(CodeTarget target);

// Each API's, in its own file.
extern const ApiBackend openGlApi, webGlApi, vulkanApi, direct3D11Api, direct3D12Api, metalApi, webGpuApi,
    shaderLabApi, threeJsApi, canvasApi;
