// three.js: the custom blending properties of the layer's material.
#include "snippet_writing.h"

void writeThreeJs(Snippet& s) {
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
