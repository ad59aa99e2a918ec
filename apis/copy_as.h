// A layer's blend state, or a scene's layers, written as code for one API:
// a short snippet to paste, with whatever does not carry over said in
// comments of that language, through each API's backend (api_backend.h).
// Pure functions of the state: no GL, no window.
#pragma once

#include "layer_sampling_text.h"

#include "code_text.h"
#include "scene_state.h"
#include "target_formats.h"

#include <string>
#include <vector>

// layerName names the snippet's variables: "front" gives frontBlend. With a
// render target other than the window, its format in the target's terms
// follows.
// A layer's sampling as the comment an API without a writer of its own
// for it gets.
std::string samplingNote(const LayerSampling& sampling);

std::string codeText(CodeTarget target, const LayerBlend& blend, const char* layerName,
                     const TargetFormat* renderTarget = nullptr);

// Every layer in the order drawn, each with its blend state and, where not
// the default, its depth state; then the render target's format once.
std::string layersCodeText(CodeTarget target, const std::vector<LayerCode>& layers,
                           const TargetFormat* renderTarget = nullptr);
// The back layer and the front layer with the default depth state.
std::string layersCodeText(CodeTarget target, const LayerBlend& back, const LayerBlend& front,
                           const TargetFormat* renderTarget = nullptr);

// The render target's format as the target writes it: the colour
// attachment's format (or the usual replacement, where it has no such
// renderable format, with a comment that says so) and what the format needs.
// "" for the window. Where each layer's pipeline holds it, for the layers of
// those names (the back and the front layer when none are given).
std::string renderTargetText(CodeTarget target, const TargetFormat& format,
                             const std::vector<std::string>& layerNames = {"back", "front"});

// The layers drawn by weighted blended OIT in the target's terms: the two
// attachments with their formats and per-attachment blend state, the depth
// state of the layers' pass, the composite pass's state, and both passes'
// fragment shaders in the target's shading language (in comments or
// strings, as the language allows). A target without per-attachment blend
// state says so and why, then writes each layer as blended instead.
std::string weightedCodeText(CodeTarget target, const WeightedCode& weighted, const std::vector<LayerCode>& layers,
                             const TargetFormat* renderTarget = nullptr);

// The layer's GL calls as the pixel inspector lists them: its glBlendFunc call
// first; then, while one is on, glEnable(GL_COLOR_LOGIC_OP) and glLogicOp, and
// glColorMask while a channel is off; for a layer beyond plain glBlendFunc
// blending, then glBlendEquationSeparate, glBlendFuncSeparate and, where a
// constant factor is used, glBlendColor (three decimals). No glEnable(GL_BLEND):
// the readout is about the pixel, not a snippet to paste.
std::vector<std::string> glCallsAsRead(const LayerBlend& blend);

// glColorMask(GL_TRUE, GL_FALSE, ...); for WebGL gl.colorMask(true, false, ...).
std::string colorMaskCall(const bool mask[4], bool web);

// The layers' code (the scene's, or some of them) as the frame draws them:
// each by its own blend state, or all by weighted blended OIT while the
// scene's transparency is that.
std::string layersCodeOf(CodeTarget target, const SceneState& scene, const std::vector<LayerCode>& layers,
                         const TargetFormat* renderTarget);
