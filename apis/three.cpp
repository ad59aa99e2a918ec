// three.js: the custom blending properties of the layer's material, its
// depthWrite and depthTest, the render target's type; weighted blended OIT
// it cannot draw, and says why; the reader of a pasted material.
#include "api_backend.h"
#include "copy_as.h"

#include "blend_names.h"
#include "example_writing.h"
#include "paste_refusals.h"
#include "web_pages.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Turns a layer's blending into three.js source text, and pasted three.js text back into a layer's
// blending. On the way out, the blend, depth and sampling lines all address one material name, and
// the example page builds a material of that name and runs the copied lines on it. On the way in,
// statements are first reduced to a map of known properties, which is then resolved, in three.js's
// own order of defaults, to GL factors, equations, constants and sampling. The table at the end
// hands these functions over by position; they keep no state between calls.
void writeBlend(Snippet& s, const LayerBlend&) {
    const TargetBlend& b = s.blend;
    const char* const* f = b.factorNames;
    std::string material = s.name("Material");
    s.line("// " + material + ": the layer's THREE.Material; THREE: import * as THREE from 'three'");
    s.notes();
    // A null name writes no line and leaves the material's own value. For an alpha factor or
    // equation that value is null, and three.js then uses the colour's.
    auto property = [&](const char* name, const char* value) {
        if (value != nullptr) s.line(material + "." + name + " = " + value + ";");
    };
    // The factors need this line: three.js reads blendSrc, blendDst and the rest under
    // CustomBlending alone, and would ignore the lines below under another blending constant.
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
    // three.js keeps the constant's alpha apart from its colour, so four numbers become two
    // properties: {0.5, 0.5, 0.5, 1} gives a colour of three halves and a blendAlpha of 1.
    s.line(material + ".blendColor = new THREE.Color(" + numberText(c[0]) + ", " + numberText(c[1]) + ", " +
           numberText(c[2]) + ");");
    s.line(material + ".blendAlpha = " + numberText(c[3]) + ";");
}

// Writes just what differs from three.js's defaults, which are both true: depthWrite false with
// depthTest true gives one line, and both true give none.
void writeDepth(Snippet& s, bool depthWrite, bool depthTest) {
    if (!depthWrite) s.line(s.name("Material") + ".depthWrite = false;");
    if (!depthTest) s.line(s.name("Material") + ".depthTest = false;");
}

// The name goes into the JavaScript as it stands, so it must already be a full expression such as
// THREE.HalfFloatType.
void writeRenderTarget(std::string& text, const TargetFormat& format, const char* name, const std::vector<std::string>&) {
    text += "// new THREE.WebGLRenderTarget(width, height, renderTargetOptions)\n";
    text += "/** @type {THREE.RenderTargetOptions} */\n";
    text += std::string("const renderTargetOptions = { type: ") + name +
            (format.srgb ? ", colorSpace: THREE.SRGBColorSpace" : "") + " };\n";
}

}  // namespace

// The paste reader: three.js materials read back as three.js itself resolves them (its WebGLState's setBlending in
// the revision of the project's npm tools): the blending constant, with premultipliedAlpha and transparent deciding
// what Normal, Additive, Subtractive and Multiply set; CustomBlending's factors and equations, the alpha twins
// defaulting to the colour's; the constant colour; premultipliedAlpha ticking the premultiplied texture.
namespace {

// The cast matters: std::isalnum is undefined for a negative char, which bytes of UTF-8 text are
// where char is signed. A dot is no name character, so in material.blendSrc the name blendSrc is
// found by itself.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The material's properties the reader knows.
const char* const knownKeys[] = {"blending", "blendSrc", "blendDst", "blendSrcAlpha", "blendDstAlpha", "blendEquation",
                                 "blendEquationAlpha", "premultipliedAlpha", "transparent", "colorWrite", "blendColor",
                                 "blendAlpha", "magFilter", "minFilter", "wrapS", "anisotropy", "generateMipmaps"};

bool known(const std::string& name) {
    for (const char* k : knownKeys)
        if (name == k) return true;
    return false;
}

// Every `name = value` and `name: value` of the text the reader knows, the
// last one of a name kept; the statements with none of them, and the other
// properties of those with some ("depthWrite: false"), as not read.
std::map<std::string, std::string> properties(const std::vector<Statement>& text, std::vector<std::string>* unread) {
    std::map<std::string, std::string> found;
    for (const Statement& statement : text) {
        const std::string& s = statement.text();
        bool any = false;
        std::vector<std::string> others;
        // The scan does not jump over a value it has read, so names nested in it are still
        // visited. In material = new THREE.Material({ blending: X }) the outer value holds a
        // bracket and is dropped, then blending is found inside it.
        for (std::size_t at = 0; at < s.size(); ++at) {
            if (!nameChar(s[at]) || (at > 0 && nameChar(s[at - 1]))) continue;
            std::size_t end = at;
            while (end < s.size() && nameChar(s[end])) ++end;
            std::size_t op = s.find_first_not_of(' ', end);
            // Allows at most one space before the sign and turns away ==, so that a comparison is
            // not read as a setting: a = b and a: b pass, a == b does not.
            if (op != std::string::npos && op == end + (s[end] == ' ' ? 1 : 0) && (s[op] == '=' || s[op] == ':') &&
                (op + 1 >= s.size() || s[op + 1] != '=')) {
                std::size_t v = statement.chainValue(op + 1);
                std::string name = s.substr(at, std::min(end - at, longestValue));
                std::string value = statement.piece(v, statement.valueEnd(v));
                if (known(name)) {
                    // Overwrites an earlier value, as the later of two assignments would when the
                    // script runs.
                    found[name] = value;
                    any = true;
                } else if (value.find_first_of("({") == std::string::npos && others.size() < 64) {
                    others.push_back(name + ": " + value);
                }
            }
            // Resumes after the name. The loop's own step then passes the character at end, which
            // cannot be part of a name.
            at = end;
        }
        if (!any) unread->push_back(s);
        else unread->insert(unread->end(), others.begin(), others.end());
    }
    return found;
}

// Lets AddEquation, as a named import gives it, read the same as THREE.AddEquation.
std::string withNamespace(const std::string& value) {
    return value.rfind("THREE.", 0) == 0 ? value : "THREE." + value;
}

bool lookUp(const BlendNameRow* rows, int count, const std::string& value, GLenum* gl) {
    return valueNamed(rows, count, CodeTarget::ThreeJs, withNamespace(value), gl);
}

// Resets both equations to GL_FUNC_ADD, so a caller with other equations must set them after this
// call, as the CustomBlending branch does. The link compares source with source and destination
// with destination: ONE, ONE, ONE, ONE is linked, SRC_ALPHA, ONE, ONE, ONE is not.
void setFactors(LayerBlend& b, GLenum cs, GLenum cd, GLenum as, GLenum ad) {
    b.colourSource = cs, b.colourDestination = cd, b.alphaSource = as, b.alphaDestination = ad;
    b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
    b.alphaLinked = cs == as && cd == ad;
}

}  // namespace

namespace {

// The result tells whether the text is a three.js material, not whether it could be read: a
// refusal also returns true, with its reason in out->refusal and without found being set to true.
// When the result is false, out has not been touched.
bool readPaste(const std::vector<Statement>& text, const std::string&, PasteReading* out) {
    std::vector<std::string> unread;
    std::map<std::string, std::string> p = properties(text, &unread);
    // Shorter than knownKeys: a text with just blendColor, transparent or magFilter is not taken
    // for a material's blending.
    const char* const known[] = {"blending", "blendSrc", "blendDst", "blendEquation", "premultipliedAlpha"};
    bool any = false;
    for (const char* k : known) any |= p.count(k) != 0;
    if (!any) return false;
    out->api = CodeTarget::ThreeJs;
    out->unread = unread;
    LayerBlend& b = out->blend;
    // Only the exact word true counts as set; a variable's name or an expression reads as false.
    auto flag = [&](const char* key, bool otherwise) {
        auto v = p.find(key);
        return v == p.end() ? otherwise : v->second == "true";
    };
    bool premultiplied = flag("premultipliedAlpha", false), transparent = flag("transparent", false);
    // Without a blending property three.js's default holds. As transparent is false by default
    // too, a text with just premultipliedAlpha: true ends at ONE, ZERO below.
    std::string blending = p.count("blending") != 0 ? withNamespace(p["blending"]) : "THREE.NormalBlending";
    auto refuse = [&](const std::string& why) {
        out->refusal = why;
        return true;
    };
    if (blending == "THREE.CustomBlending") {
        GLenum f[4], e[2];
        const char* const factorKeys[4] = {"blendSrc", "blendDst", "blendSrcAlpha", "blendDstAlpha"};
        const char* const defaults[4] = {"SrcAlphaFactor", "OneMinusSrcAlphaFactor", nullptr, nullptr};
        // A missing or null alpha factor takes its colour twin's value, at i - 2, or that twin's
        // default. With blendSrc: THREE.OneFactor alone the four become OneFactor,
        // OneMinusSrcAlphaFactor, OneFactor, OneMinusSrcAlphaFactor. Each p[...] is guarded by
        // p.count, since operator[] on a map inserts missing keys.
        for (int i = 0; i < 4; ++i) {
            std::string v = p.count(factorKeys[i]) != 0 && p[factorKeys[i]] != "null"
                                ? p[factorKeys[i]]
                                : i < 2 ? defaults[i] : p.count(factorKeys[i - 2]) != 0 ? p[factorKeys[i - 2]] : defaults[i - 2];
            if (!lookUp(BlendFactorNames, blendFactorNameCount, v, &f[i]))
                return refuse(pasteRefusal(PasteRefusal::NoFactor, {{"name", withNamespace(v)}, {"api", "three.js"}, {"others", ""}}));
        }
        const char* const equationKeys[2] = {"blendEquation", "blendEquationAlpha"};
        // The alpha equation follows the colour's unless it is given: blendEquation:
        // SubtractEquation alone subtracts in both.
        for (int i = 0; i < 2; ++i) {
            std::string v = p.count(equationKeys[i]) != 0 && p[equationKeys[i]] != "null"
                                ? p[equationKeys[i]]
                                : i == 0 || p.count("blendEquation") == 0 ? "AddEquation" : p["blendEquation"];
            if (!lookUp(BlendEquationNames, blendEquationNameCount, v, &e[i]))
                return refuse(pasteRefusal(PasteRefusal::NoEquation, {{"name", withNamespace(v)}, {"api", "three.js"}}));
        }
        setFactors(b, f[0], f[1], f[2], f[3]);
        b.colourEquation = e[0];
        b.alphaEquation = e[1];
    } else if (blending == "THREE.NoBlending" || (blending == "THREE.NormalBlending" && !transparent)) {
        // three.js switches blending off for a normal material that is not transparent; ONE, ZERO
        // has the same effect, the source replacing the target.
        setFactors(b, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    } else if (blending == "THREE.NormalBlending") {
        // A premultiplied colour already carries its alpha, so its source factor is ONE. The alpha
        // factors are the same either way: 0.5 over 0.5 stores 0.5 + 0.5 * 0.5 = 0.75.
        if (premultiplied) setFactors(b, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else setFactors(b, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blending == "THREE.AdditiveBlending") {
        if (premultiplied) setFactors(b, GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        else setFactors(b, GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
    } else if (blending == "THREE.SubtractiveBlending" || blending == "THREE.MultiplyBlending") {
        if (!premultiplied)
            return refuse(pasteRefusal(PasteRefusal::ThreeNeedsPremultiplied, {{"blending", blending.substr(6)}}));
        if (blending == "THREE.SubtractiveBlending") setFactors(b, GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
        else setFactors(b, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
        return refuse(pasteRefusal(PasteRefusal::NoThreeBlending, {{"blending", blending}}));
    }
    b.premultipliedSource = premultiplied;
    if (p.count("colorWrite") != 0) std::fill(b.writeMask, b.writeMask + 4, p["colorWrite"] != "false");
    // Worked on as a copy, so that blendColor or blendAlpha can be given alone while the other
    // part keeps its earlier value, and so that a refusal in either leaves b.constant unchanged.
    float constant[4];
    std::copy(b.constant, b.constant + 4, constant);
    if (p.count("blendColor") != 0) {
        // new THREE.Color(r, g, b), or a hex colour as three.js takes it: 0xff8000.
        const std::string& v = p["blendColor"];
        double hex = 0;
        std::size_t open = v.find('('), close = v.rfind(')');
        // The range is tested before the cast to long, because converting a double that does not
        // fit is undefined; the last test turns away fractions.
        if (open == std::string::npos && pastedNumber(v, &hex) && hex >= 0 && hex <= 0xffffff && hex == double(long(hex))) {
            // Shifts of 16, 8 and 0 pick red, green and blue: 0xff8000 gives 255, 128 and 0, hence
            // 1.0, about 0.502 and 0.0.
            for (int c = 0; c < 3; ++c) constant[c] = float((long(hex) >> (16 - 8 * c)) & 0xff) / 255.0f;
        } else {
            std::string inside = open == std::string::npos || close == std::string::npos || close < open
                                     ? "" : v.substr(open + 1, close - open - 1);
            // When pastedConstants has written a reason of its own, that one is kept; the general
            // one fills an empty refusal.
            if (!pastedConstants(inside, 3, false, "blendColor", constant, &out->refusal))
                return out->refusal.empty() ? refuse(pasteRefusal(PasteRefusal::NoColourOfThree, {{"value", v}})) : true;
        }
    }
    if (p.count("blendAlpha") != 0 && !pastedConstant(p["blendAlpha"], "blendAlpha", &constant[3], &out->refusal)) return true;
    std::copy(constant, constant + 4, b.constant);
    out->taken.push_back(blending.substr(6) + (premultiplied ? ", premultipliedAlpha" : ""));
    // The map's sampling, by three.js's constants.
    static const struct {
        const char* name;
        GLenum gl;
    } filters[] = {{"NearestFilter", GL_NEAREST},
                   {"LinearFilter", GL_LINEAR},
                   {"NearestMipmapNearestFilter", GL_NEAREST_MIPMAP_NEAREST},
                   {"LinearMipmapNearestFilter", GL_LINEAR_MIPMAP_NEAREST},
                   {"NearestMipmapLinearFilter", GL_NEAREST_MIPMAP_LINEAR},
                   {"LinearMipmapLinearFilter", GL_LINEAR_MIPMAP_LINEAR}},
      wraps[] = {{"ClampToEdgeWrapping", GL_CLAMP_TO_EDGE}, {"RepeatWrapping", GL_REPEAT},
                 {"MirroredRepeatWrapping", GL_MIRRORED_REPEAT}};
    // Generic because the filter and wrap tables differ in length and so in type. A missing key
    // succeeds and leaves the field alone. With mag set, just the two filters without mipmaps
    // pass, so LinearMipmapLinearFilter is refused as a magFilter.
    auto sampler = [&](const char* key, const auto& table, GLenum* field, bool mag) {
        if (p.count(key) == 0) return true;
        std::string v = withNamespace(p[key]);
        for (const auto& row : table)
            if (v == std::string("THREE.") + row.name && (!mag || row.gl == GL_NEAREST || row.gl == GL_LINEAR)) {
                *field = row.gl;
                out->samplingRead = true;
                return true;
            }
        out->refusal = v + " is no " + key + " of three.js";
        return false;
    };
    LayerSampling& t = out->sampling;
    if (!sampler("magFilter", filters, &t.magFilter, true) || !sampler("minFilter", filters, &t.minFilter, false) ||
        !sampler("wrapS", wraps, &t.wrap, false))
        return out->found = false, true;
    if (p.count("anisotropy") != 0) {
        double number = 0;
        // The negated range also refuses NaN, which fails both comparisons.
        if (!pastedNumber(p["anisotropy"], &number) || !(number >= 1 && number <= 16))
            return out->refusal = p["anisotropy"] + " is no anisotropy from 1 to 16", true;
        t.anisotropy = float(number);
        out->samplingRead = true;
    }
    if (out->samplingRead) out->taken.push_back("sampling " + samplingWords(t));
    out->found = true;
    return true;
}

}  // namespace

// The runnable example: an HTML page that draws the layers through three.js materials blended as the three.js text
// sets them.
namespace {

// The note is an empty string, not null, where the format needs none: writeExample tests its first
// character without a null check.
struct ThreeType {
    const char* type;
    bool srgb, half;
    const char* note;
};

ThreeType threeTypeOf(const TargetFormat& format) {
    switch (format.internalFormat) {
    case GL_SRGB8_ALPHA8: return {"THREE.UnsignedByteType", true, false, ""};
    case GL_RGBA16F: return {"THREE.HalfFloatType", false, true, ""};
    case GL_RGBA32F: return {"THREE.FloatType", false, false, ""};
    case 0: return {"THREE.UnsignedByteType", false, false, "The scene is drawn into the window; an 8-bit render target stands in for it."};
    case GL_RGBA8: return {"THREE.UnsignedByteType", false, false, ""};
    default: return {"THREE.UnsignedByteType", false, false, "three.js renders to no such format: an 8-bit target stands in for it."};
    }
}

// The layer's corners on the canvas, divided by w: three.js's camera here
// projects flat, so a layer the frame tilts is drawn without perspective.
std::string flatCorners(const ExampleLayer& layer) {
    // The order, bottom left first and then anticlockwise, must match the page's texture
    // coordinates (0,0), (1,0), (1,1), (0,1), or the texture would be turned or mirrored.
    float flat[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    layer.flat(flat);
    std::string text = "[";
    for (int c = 0; c < 4; ++c)
        text += std::string(c > 0 ? ", " : "") + "[" + numberText(flat[c][0]) + ", " + numberText(flat[c][1]) + "]";
    return text + "]";
}

std::string writeExample(const ExampleScene& scene) {
    ThreeType type = threeTypeOf(*scene.format);
    std::string side = std::to_string(exampleSide), centre = std::to_string(exampleSide / 2);
    // The head must hold a plain script tag followed by a line break, nine characters, as the last
    // of its kind. If it were missing, rfind would give npos and replace would throw. The import
    // map has to stand before the module script that uses it.
    std::string text = pageHead("three.js", "The layers " + layerList(scene) +
                                                " blended over the background into a WebGLRenderTarget, each by the "
                                                "material properties Copy as writes. three.js: three.module.js and "
                                                "three.core.js beside this page (npm's three, build/)." +
                                                (type.note[0] != '\0' ? std::string(" ") + type.note : ""),
                                CodeTarget::ThreeJs, scene);
    // The page's script is a module: replace the plain script opened by the head.
    text.replace(text.rfind("<script>\n"), 9,
                 "<script type=\"importmap\">{ \"imports\": { \"three\": \"./three.module.js\" } }</script>\n"
                 "<script type=\"module\">\n");
    const float* b = scene.background;
    text += "import * as THREE from \"three\";\n"
            "THREE.ColorManagement.enabled = false;  // the numbers as they stand, as GL takes them\n"
            "const renderer = new THREE.WebGLRenderer({ canvas: document.getElementById(\"canvas\"), antialias: false });\n"
            "const target = new THREE.WebGLRenderTarget(" + side + ", " + side + ", { type: " + type.type +
            (type.srgb ? ", colorSpace: THREE.SRGBColorSpace" : "") + ", depthBuffer: false });\n"
            "const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, -1, 1);\n"
            "const scene = new THREE.Scene();\n"
            "renderer.setClearColor(new THREE.Color(" + numberText(b[0]) + ", " + numberText(b[1]) + ", " +
            numberText(b[2]) + "), 1);\n"
            "// A layer's material, its texels RGBA, the bottom row first, sampled as Palvane samples a layer\n"
            "// whose lines set nothing else, on its quad where Palvane's frame puts it: its corners of\n"
            "// texture coordinates (0,0), (1,0), (1,1), (0,1) on the canvas, x right and y up.\n"
            "function layerMaterial(width, height, base64, order, corners) {\n"
            "  const texels = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));\n"
            "  const texture = new THREE.DataTexture(texels, width, height, THREE.RGBAFormat);\n"
            "  texture.magFilter = texture.minFilter = THREE.LinearFilter;\n"
            "  texture.wrapS = texture.wrapT = THREE.RepeatWrapping;\n"
            "  texture.needsUpdate = true;\n"
            "  const material = new THREE.MeshBasicMaterial({ map: texture, transparent: true, depthTest: false });\n"
            "  const geometry = new THREE.BufferGeometry();\n"
            "  geometry.setAttribute(\"position\", new THREE.Float32BufferAttribute(corners.flatMap((c) => [c[0], c[1], 0]), 3));\n"
            "  geometry.setAttribute(\"uv\", new THREE.Float32BufferAttribute([0, 0, 1, 0, 1, 1, 0, 1], 2));\n"
            "  geometry.setIndex([0, 1, 2, 0, 2, 3]);\n"
            "  const quad = new THREE.Mesh(geometry, material);\n"
            "  quad.renderOrder = order;\n"
            "  scene.add(quad);\n"
            "  return material;\n"
            "}\n";
    // A block for each layer keeps the const names of its copied lines from clashing with
    // another's. The index becomes renderOrder, by which three.js sorts the transparent quads, so
    // the layers blend in list order.
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        // The page's variable must have the name the copied lines address, the identifier followed
        // by Material.
        std::string id = codeIdentifier(layer.code.name);
        text += "{\n  const " + id + "Material = layerMaterial(" + std::to_string(layer.width) + ", " +
                std::to_string(layer.height) + ", \"" + base64(layer.texels) + "\", " + std::to_string(i) + ", " +
                flatCorners(layer) + ");\n";
        text += copiedLines(CodeTarget::ThreeJs, layer, "  ");
        text += "}\n";
    }
    text += "renderer.setRenderTarget(target);\n"
            "renderer.render(scene, camera);\n";
    // The array must suit the target's type: half floats arrive as 16-bit words, which the page
    // converts, while the float and byte targets fill arrays of ready values.
    if (type.half)
        text += "const stored = new Uint16Array(4);\n"
                "renderer.readRenderTargetPixels(target, " + centre + ", " + centre + ", 1, 1, stored);\n"
                "const values = Array.from(stored, (h) => THREE.DataUtils.fromHalfFloat(h));\n";
    else if (scene.format->internalFormat == GL_RGBA32F)
        text += "const values = new Float32Array(4);\n"
                "renderer.readRenderTargetPixels(target, " + centre + ", " + centre + ", 1, 1, values);\n";
    else
        text += "const values = new Uint8Array(4);\n"
                "renderer.readRenderTargetPixels(target, " + centre + ", " + centre + ", 1, 1, values);\n";
    text += "document.getElementById(\"centre\").textContent = \"centre: \" + Array.from(values).join(\" \");\n"
            "</script>\n";
    return text;
}

}  // namespace

// The layer's texture as three.js samples it: on the material's map.
static void writeSampling(Snippet& s, const LayerSampling& sampling) {
    // A GL min filter says whether texels are mixed within a level and whether two levels are
    // mixed. GL_NEAREST_MIPMAP_LINEAR is mipmapped, not linear within, linear between, hence
    // NearestMipmapLinearFilter. Without mipmaps linearBetween plays no part.
    MinFilterParts min = minFilterParts(sampling.minFilter);
    const char* minFilter = !min.mipmapped                       ? (min.linear ? "LinearFilter" : "NearestFilter")
                            : min.linear && min.linearBetween   ? "LinearMipmapLinearFilter"
                            : min.linear                        ? "LinearMipmapNearestFilter"
                            : min.linearBetween                 ? "NearestMipmapLinearFilter"
                                                                : "NearestMipmapNearestFilter";
    const char* wrap = sampling.wrap == GL_CLAMP_TO_EDGE      ? "ClampToEdgeWrapping"
                       : sampling.wrap == GL_MIRRORED_REPEAT ? "MirroredRepeatWrapping"
                                                             : "RepeatWrapping";
    std::string map = s.name("Map");
    s.line("const " + map + " = /** @type {THREE.MeshBasicMaterial} */ (" + s.name("Material") + ").map;");
    // A material's map can be null in three.js; the guard lets the lines run on an untextured one.
    s.line("if (" + map + ") {");
    s.line("  " + map + ".magFilter = THREE." + (sampling.magFilter == GL_LINEAR ? "LinearFilter" : "NearestFilter") + ";");
    s.line("  " + map + ".minFilter = THREE." + minFilter + ";");
    s.line("  " + map + ".generateMipmaps = " + (min.mipmapped ? "true" : "false") + ";");
    s.line("  " + map + ".wrapS = THREE." + wrap + ";");
    s.line("  " + map + ".wrapT = THREE." + wrap + ";");
    if (sampling.anisotropy > 1) s.line("  " + map + ".anisotropy = " + numberText(sampling.anisotropy) + ";");
    // Makes three.js upload the texture again, so the settings also take effect on one already in
    // use.
    s.line("  " + map + ".needsUpdate = true;");
    s.line("}");
    if (sampling.edgeBleed)
        s.line("// before the texture is made: every texel of alpha 0 given the colour of its nearest texels with alpha");
}

// Filled by position, so each nullptr holds a place. The first two stand where Vulkan's table has
// its weighted functions, and the text after them gives the reason. The sampling reader's place is
// empty because readPaste reads the sampling along with the blending.
const ApiBackend threeJsApi = {
    CodeTarget::ThreeJs, writeBlend, writeDepth, writeRenderTarget, nullptr, nullptr,
    "// three.js has no per-attachment blend state: a material blends one way into every target of a "
    "WebGLRenderTarget with count 2, so the revealage cannot take GL_ZERO, GL_ONE_MINUS_SRC_COLOR while the "
    "accumulation takes GL_ONE, GL_ONE. Weighted blended OIT needs raw WebGL 2 (the WebGL 2 text). Each layer as "
    "blended instead:\n",
    readPaste,
    nullptr,
    writeExample,
    writeSampling,
    nullptr,
    nullptr,
    "{layer}Material.alphaToCoverage = true;  // with a multisampled WebGLRenderTarget (samples: 4)",
    "alphaToCoverage"};
