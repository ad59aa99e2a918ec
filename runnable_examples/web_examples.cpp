// The page examples: WebGL 2 (a framebuffer of the target's format, each
// layer a textured quad after its Copy as lines) and the canvas (each layer's
// image drawn over the canvas by the operator its lines set). Each writes its
// centre pixel into the element with id "centre".
#include "example_writing.h"

#include "snippet_writing.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Opens the page and leaves its script tag open: the caller adds the script and closes it. The
// canvas and the "centre" element come before the script, which therefore finds both when it runs.
std::string pageHead(const char* title, const std::string& comment, CodeTarget target, const ExampleScene& scene) {
    std::string side = std::to_string(exampleSide);
    // Called without drawsWeighted, so for a weighted blended scene the comment says that each
    // layer is drawn by its own blend state here.
    std::string notes = notCarriedOverText(target, scene, "  ");
    return "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Palvane example, " + std::string(title) + "</title>\n<!-- " +
           comment + (notes.empty() ? " " : "\n" + notes) + "-->\n<canvas id=\"canvas\" width=\"" + side + "\" height=\"" + side +
           "\"></canvas>\n<pre id=\"centre\"></pre>\n<script>\n";
}

// name is pasted into the script as a JavaScript expression, floating decides on the extension and
// the readback's type, and note, empty where the format is met exactly, joins the page's opening
// comment.
struct WebGlFormat {
    const char* name;
    bool floating;
    const char* note;
};

WebGlFormat webGlFormatOf(const TargetFormat& format) {
    switch (format.internalFormat) {
    case GL_SRGB8_ALPHA8: return {"gl.SRGB8_ALPHA8", false, ""};
    case GL_RGBA16F: return {"gl.RGBA16F", true, ""};
    case GL_RGBA32F: return {"gl.RGBA32F", true, ""};
    case 0: return {"gl.RGBA8", false, "The scene is drawn into the window; a gl.RGBA8 framebuffer stands in for it."};
    case GL_RGBA8: return {"gl.RGBA8", false, ""};
    default: return {"gl.RGBA8", false, "WebGL 2 renders to no such format here: gl.RGBA8 stands in for it."};
    }
}

// The texels with their rows the other way up: a canvas's ImageData starts at the top.
std::vector<unsigned char> topFirst(const ExampleLayer& layer) {
    std::vector<unsigned char> rows(layer.texels.size());
    std::size_t row = std::size_t(layer.width) * 4;
    // Row y lands in row height - 1 - y: of three rows, 0 and 2 change places and 1 stays. The
    // bytes inside a row keep their order.
    for (int y = 0; y < layer.height; ++y)
        std::copy_n(layer.texels.begin() + std::ptrdiff_t(row * std::size_t(y)), row,
                    rows.begin() + std::ptrdiff_t(row * std::size_t(layer.height - 1 - y)));
    return rows;
}

// The script's fixed part, run once. The six corners are two triangles over the whole clip square;
// uv maps -1 to 0 and 1 to 1, so the first texel row lands at the bottom. The sampler is never
// assigned and so reads texture unit 0, where layerTexture binds. The filters matter: WebGL's
// default minifying filter wants mipmaps, and a texture with only level 0 would sample as black.
const char* const webGlSetup = R"(const gl = document.getElementById("canvas").getContext("webgl2");
function compiled(kind, source) {
  const shader = gl.createShader(kind);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}
const program = gl.createProgram();
gl.attachShader(program, compiled(gl.VERTEX_SHADER, `#version 300 es
in vec2 corner;
out vec2 uv;
void main() { uv = corner * 0.5 + 0.5; gl_Position = vec4(corner, 0.0, 1.0); }`));
gl.attachShader(program, compiled(gl.FRAGMENT_SHADER, `#version 300 es
precision highp float;
uniform sampler2D layerTexture;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(layerTexture, uv); }`));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1]), gl.STATIC_DRAW);
const cornerAt = gl.getAttribLocation(program, "corner");
gl.enableVertexAttribArray(cornerAt);
gl.vertexAttribPointer(cornerAt, 2, gl.FLOAT, false, 0, 0);
// A layer's texels, RGBA, the bottom row first, as GL takes them.
function layerTexture(width, height, base64) {
  const texels = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  return texture;
}
)";

}  // namespace

// Writes the script in the order it has to run. The layers go into a texture and nothing copies it
// to the canvas, so the result is the printed pixel, not a picture.
std::string webGl2Example(const ExampleScene& scene) {
    WebGlFormat format = webGlFormatOf(*scene.format);
    std::string side = std::to_string(exampleSide), centre = std::to_string(exampleSide / 2);
    std::string text = pageHead("WebGL 2", "The layers " + layerList(scene) + " blended over the background into a " +
                                               format.name + " framebuffer, each by the lines Copy as writes." +
                                               (format.note[0] != '\0' ? std::string(" ") + format.note : ""),
                                CodeTarget::WebGL, scene);
    text += webGlSetup;
    // Must come before the framebuffer is used: WebGL 2 renders to 16- and 32-bit float formats
    // only once this extension is on. The page stops with an error rather than print wrong
    // numbers.
    if (format.floating) text += "if (!gl.getExtension(\"EXT_color_buffer_float\")) throw new Error(\"no float framebuffers\");\n";
    // The framebuffer stays bound from here to the end, so the clear, the draws and readPixels all
    // act on it.
    text += "const colour = gl.createTexture();\n"
            "gl.bindTexture(gl.TEXTURE_2D, colour);\n"
            "gl.texStorage2D(gl.TEXTURE_2D, 1, " + std::string(format.name) + ", " + side + ", " + side + ");\n"
            "gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());\n"
            "gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, colour, 0);\n"
            "gl.viewport(0, 0, " + side + ", " + side + ");\n";
    const float* b = scene.background;
    // The background is opaque, with alpha 1, and must be in place before the first layer, since
    // blending reads it.
    text += "gl.clearColor(" + numberText(b[0]) + ", " + numberText(b[1]) + ", " + numberText(b[2]) + ", 1);\n";
    text += "gl.clear(gl.COLOR_BUFFER_BIT);\n";
    for (const ExampleLayer& layer : scene.layers) {
        // The braces give each layer a scope of its own, so that texture can be declared again in
        // the next.
        text += "{\n  const texture = layerTexture(" + std::to_string(layer.width) + ", " + std::to_string(layer.height) +
                ", \"" + base64(layer.texels) + "\");\n";
        text += copiedLines(CodeTarget::WebGL, layer, "  ");
        // Without the reset, a layer that writes only some channels would leave the others masked
        // for the next one.
        text += "  gl.drawArrays(gl.TRIANGLES, 0, 6);\n"
                "  gl.colorMask(true, true, true, true);  // what the next layer does not set itself\n"
                "}\n";
    }
    // The array and the type have to match the framebuffer; a wrong pair raises a GL error and
    // leaves stored at zeros.
    if (format.floating)
        text += "const stored = new Float32Array(4);\n"
                "gl.readPixels(" + centre + ", " + centre + ", 1, 1, gl.RGBA, gl.FLOAT, stored);\n";
    else
        text += "const stored = new Uint8Array(4);\n"
                "gl.readPixels(" + centre + ", " + centre + ", 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, stored);\n";
    text += "document.getElementById(\"centre\").textContent = \"centre: \" + Array.from(stored).join(\" \");\n"
            "</script>\n";
    return text;
}

std::string canvasExample(const ExampleScene& scene) {
    // The canvas counts rows from the top and GL from the bottom, so GL's row 32 of 64 is row 64 -
    // 1 - 32 = 31 here; the column stays 32.
    std::string side = std::to_string(exampleSide), centre = std::to_string(exampleSide - 1 - exampleSide / 2);
    std::string note = scene.format->internalFormat == 0 || scene.format->internalFormat == GL_RGBA8
                           ? ""
                           : std::string(" A canvas stores 8 bits a channel: it stands in for ") + scene.format->label + ".";
    std::string text = pageHead("Canvas 2D", "The layers " + layerList(scene) +
                                                 " drawn over the background, each by the operator Copy as names." + note,
                                CodeTarget::Canvas, scene);
    // A background component as a CSS byte: clamped to 0 to 1, then rounded, so 0.5 becomes 128
    // and 1.5 becomes 255.
    auto byte = [](float v) { return std::to_string(int(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f))); };
    // putImageData ignores the composite operator and replaces pixels, so layerImage fills a
    // canvas of its own, from which drawImage can composite over the background painted here.
    text += "const ctx = document.getElementById(\"canvas\").getContext(\"2d\");\n"
            "const element = document.createElement(\"div\");  // what a page would lay the canvas over\n"
            "ctx.imageSmoothingEnabled = false;\n"
            "ctx.fillStyle = \"rgb(" + byte(scene.background[0]) + ", " + byte(scene.background[1]) + ", " +
            byte(scene.background[2]) + ")\";\n"
            "ctx.fillRect(0, 0, " + side + ", " + side + ");\n"
            "// A layer's image from its texels, RGBA, straight, the top row first.\n"
            "function layerImage(width, height, base64) {\n"
            "  const texels = Uint8ClampedArray.from(atob(base64), (c) => c.charCodeAt(0));\n"
            "  const image = document.createElement(\"canvas\");\n"
            "  image.width = width;\n"
            "  image.height = height;\n"
            "  image.getContext(\"2d\").putImageData(new ImageData(texels, width, height), 0, 0);\n"
            "  return image;\n"
            "}\n";
    for (const ExampleLayer& layer : scene.layers) {
        // ImageData is straight and the canvas premultiplies it itself. With texels already
        // premultiplied, white at alpha 128 would be stored as 64 instead of 128, so a copy
        // carries straightTexels to topFirst.
        ExampleLayer straight = layer;
        straight.texels = layer.straightTexels;
        text += "{\n  const image = layerImage(" + std::to_string(layer.width) + ", " + std::to_string(layer.height) +
                ", \"" + base64(topFirst(straight)) + "\");\n";
        text += copiedLines(CodeTarget::Canvas, layer, "  ");
        // Stretches the image over the whole canvas whatever its texture's size, then puts the
        // operator back to the default so that none leaks into the next layer.
        text += "  ctx.drawImage(image, 0, 0, " + side + ", " + side + ");\n"
                "  ctx.globalCompositeOperation = \"source-over\";\n"
                "}\n";
    }
    // getImageData divides the colour by its alpha; the canvas holds it
    // premultiplied, as a GL framebuffer blended so holds it.
    text += "const shown = ctx.getImageData(" + std::to_string(exampleSide / 2) + ", " + centre + ", 1, 1).data;\n"
            "const stored = [0, 1, 2].map((c) => Math.round((shown[c] * shown[3]) / 255)).concat([shown[3]]);\n"
            "document.getElementById(\"centre\").textContent = \"centre: \" + stored.join(\" \");\n"
            "</script>\n";
    return text;
}

namespace {

// The three.js counterpart of WebGlFormat: srgb adds the target's colour space, and half asks for
// a readback that decodes 16-bit floats. For 32-bit floats neither is set, and threeJsExample
// looks at the format itself.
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

}  // namespace

std::string threeJsExample(const ExampleScene& scene) {
    ThreeType type = threeTypeOf(*scene.format);
    std::string side = std::to_string(exampleSide), centre = std::to_string(exampleSide / 2);
    // pageHead ends in a plain script tag, but import works only in a module. So the last such
    // tag, 8 characters and a line break, is replaced just below, the import map ahead of the
    // module.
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
    // The 2 by 2 plane fills what the camera sees, -1 to 1 on both axes. The quads all lie at the
    // same depth and are not depth tested, so renderOrder alone settles which is drawn over which.
    text += "import * as THREE from \"three\";\n"
            "THREE.ColorManagement.enabled = false;  // the numbers as they stand, as GL takes them\n"
            "const renderer = new THREE.WebGLRenderer({ canvas: document.getElementById(\"canvas\"), antialias: false });\n"
            "const target = new THREE.WebGLRenderTarget(" + side + ", " + side + ", { type: " + type.type +
            (type.srgb ? ", colorSpace: THREE.SRGBColorSpace" : "") + ", depthBuffer: false });\n"
            "const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, -1, 1);\n"
            "const scene = new THREE.Scene();\n"
            "renderer.setClearColor(new THREE.Color(" + numberText(b[0]) + ", " + numberText(b[1]) + ", " +
            numberText(b[2]) + "), 1);\n"
            "// A layer's material, its texels RGBA, the bottom row first, on a quad filling the target.\n"
            "function layerMaterial(width, height, base64, order) {\n"
            "  const texels = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));\n"
            "  const texture = new THREE.DataTexture(texels, width, height, THREE.RGBAFormat);\n"
            "  texture.needsUpdate = true;\n"
            "  const material = new THREE.MeshBasicMaterial({ map: texture, transparent: true, depthTest: false });\n"
            "  const quad = new THREE.Mesh(new THREE.PlaneGeometry(2, 2), material);\n"
            "  quad.renderOrder = order;\n"
            "  scene.add(quad);\n"
            "  return material;\n"
            "}\n";
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        std::string id = codeIdentifier(layer.code.name);
        // i, the place in draw order, becomes the quad's renderOrder. The texels go in as they
        // are, bottom row first, without the flip that the canvas needs.
        text += "{\n  const " + id + "Material = layerMaterial(" + std::to_string(layer.width) + ", " +
                std::to_string(layer.height) + ", \"" + base64(layer.texels) + "\", " + std::to_string(i) + ");\n";
        text += copiedLines(CodeTarget::ThreeJs, layer, "  ");
        text += "}\n";
    }
    // A single render call clears the target to the background and draws every quad. The target
    // must be set first, or the picture would go to the canvas.
    text += "renderer.setRenderTarget(target);\n"
            "renderer.render(scene, camera);\n";
    // readRenderTargetPixels fills the array with the target's raw values, so its type has to
    // match. Half floats arrive as 16-bit patterns: 15360 (0x3C00) is decoded to 1.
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
