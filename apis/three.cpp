// three.js: the custom blending properties of the layer's material, its
// depthWrite and depthTest, the render target's type; weighted blended OIT
// it cannot draw, and says why.
#include "api_backend.h"

namespace {

void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    std::string material = s.name("Material");
    s.line("// " + material + ": the layer's THREE.Material; THREE: import * as THREE from 'three'");
    s.notes();
    auto property = [&](const char* name, const char* value) {
        if (value != nullptr) s.line(material + "." + name + " = " + value + ";");
    };
    property("blending", "THREE.CustomBlending");
    property("blendSrc", f[ColourSource]);
    property("blendDst", f[ColourDestination]);
    property("blendEquation", b.colourEquation);
    property("blendSrcAlpha", f[AlphaSource]);
    property("blendDstAlpha", f[AlphaDestination]);
    property("blendEquationAlpha", b.alphaEquation);
    // All or nothing: a partial mask is written as all, and its note says so.
    if (b.writesNone) property("colorWrite", "false");
    if (!b.usesConstant) return;
    // Three numbers are taken in the working colour space, as they are: no conversion.
    const float* c = b.constant;
    s.line(material + ".blendColor = new THREE.Color(" + numberText(c[0]) + ", " + numberText(c[1]) + ", " +
           numberText(c[2]) + ");");
    s.line(material + ".blendAlpha = " + numberText(c[3]) + ";");
}

void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    if (!depthWrite) s.line(s.name("Material") + ".depthWrite = false;");
    if (!depthTest) s.line(s.name("Material") + ".depthTest = false;");
}

void writeRenderTarget(std::string& text, const TargetFormat& format, const char* name, const std::vector<std::string>&) {
    text += "// new THREE.WebGLRenderTarget(width, height, renderTargetOptions)\n";
    text += "/** @type {THREE.RenderTargetOptions} */\n";
    text += std::string("const renderTargetOptions = { type: ") + name +
            (format.srgb ? ", colorSpace: THREE.SRGBColorSpace" : "") + " };\n";
}

}  // namespace

const ApiBackend threeJsApi = {
    CodeTarget::ThreeJs, writeBlend, writeDepth, writeRenderTarget, nullptr, nullptr,
    "// three.js has no per-attachment blend state: a material blends one way into every target of a "
    "WebGLRenderTarget with count 2, so the revealage cannot take GL_ZERO, GL_ONE_MINUS_SRC_COLOR while the "
    "accumulation takes GL_ONE, GL_ONE. Weighted blended OIT needs raw WebGL 2 (the WebGL 2 text). Each layer as "
    "blended instead:\n"};
