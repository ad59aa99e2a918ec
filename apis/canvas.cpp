// The canvas and CSS: no factors, only compositing operators on premultiplied
// colour, so the text names the operator the state is, or says there is none;
// no depth buffer, no choice of format, no weighted blended OIT; the reader
// of a pasted operator.
#include "api_backend.h"
#include "copy_as.h"

#include "compositing_operators.h"
#include "example_writing.h"
#include "paste_refusals.h"
#include "web_pages.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Why a state is none of the operators, for the comment.
std::string whyNone(const LayerBlend& blend) {
    if (blend.logicOp != 0) return "a logic op replaces its blending";
    if (!writesEveryChannel(blend)) return "it writes only " + maskChannels(blend);
    LayerBlend premultiplied = blend;
    premultiplied.premultipliedSource = true;
    if (!blend.premultipliedSource && operatorOf(premultiplied) >= 0)
        return std::string("its texture is not premultiplied (with \"premultiplied texture\" it is \"") +
               CompositingOperators[operatorOf(premultiplied)].name + "\")";
    return "its factors and equations are none of the operators'";
}

void writeBlend(Snippet& s, const LayerBlend& blend) {
    s.line("// ctx: the CanvasRenderingContext2D the layer is drawn into; element: the element laid over");
    s.line("// what is below it. Both composite premultiplied colour.");
    bool alphaExact = true;
    int found = canvasOperatorOf(blend, &alphaExact);
    if (found < 0) {
        s.line("// The canvas cannot express this state: it composites only by its operators, and " + whyNone(blend) +
               ".");
        s.line("ctx.globalCompositeOperation = \"source-over\";  // the canvas's default, in its place");
        return;
    }
    const CompositingOperator& op = CompositingOperators[found];
    if (operatorOf(blend) < 0) {
        s.line("// The canvas premultiplies the image as it draws it: the state's GL_SRC_ALPHA on straight colour is");
        s.line(std::string("// \"") + op.name + "\"'s GL_ONE on premultiplied colour, which gives the same colour." +
               (alphaExact ? "" : " The alpha it stores is the image's own, where this state's is squared."));
    }
    s.line(std::string("ctx.globalCompositeOperation = \"") + op.name + "\";");
    if (isBlendMode(op))
        s.line(std::string("element.style.mixBlendMode = \"") + op.name + "\";");
    else if (std::string(op.name) == "source-over")
        s.line("element.style.mixBlendMode = \"normal\";");
    else
        s.line("// CSS's mix-blend-mode has no Porter-Duff operator but source-over (\"normal\").");
}

void writeDepth(Snippet& s, bool, bool) {
    s.line("// A canvas has no depth buffer: the layers composite in the order they are drawn.");
}

}  // namespace

// The paste reader: The canvas and CSS read back: globalCompositeOperation, mix-blend-mode and mixBlendMode name an
// operator, which is its recipe: premultiplied colour, the operator's factors or its blend mode's advanced equation.
namespace {

// The operator named after key (quoted, or a CSS value up to ; or }).
bool operatorAfter(const std::string& s, const std::string& key, std::string* name) {
    std::size_t at = s.find(key);
    if (at == std::string::npos) return false;
    std::size_t start = s.find_first_not_of(" =:\"'", at + key.size());
    if (start == std::string::npos) return false;
    std::size_t end = s.find_first_of(" \"';}", start);
    *name = s.substr(start, std::min(end == std::string::npos ? s.size() : end, start + longestValue) - start);
    return !name->empty();
}

}  // namespace

namespace {

bool readPaste(const std::vector<Statement>& text, const std::string&, PasteReading* out) {
    const char* const keys[] = {"globalCompositeOperation", "mix-blend-mode", "mixBlendMode"};
    bool any = false;
    for (const Statement& s : text)
        for (const char* k : keys) any |= s.text().find(k) != std::string::npos;
    if (!any) return false;
    out->api = CodeTarget::Canvas;
    for (const Statement& statement : text) {
        const std::string& s = statement.text();
        std::string name;
        bool read = false;
        for (const char* k : keys) {
            if (!operatorAfter(s, k, &name)) continue;
            if (name == "normal") name = "source-over";  // CSS's word for it
            const CompositingOperator* op = nullptr;
            for (const CompositingOperator& candidate : CompositingOperators)
                if (name == candidate.name) op = &candidate;
            if (op == nullptr) {
                out->refusal = pasteRefusal(PasteRefusal::NoCanvasOperator, {{"name", name}});
                return true;
            }
            LayerBlend& b = out->blend;
            if (!out->taken.empty()) out->nextState(b);  // each operator set draws what follows: a state of its own
            bool mode = isBlendMode(*op);
            b.colourSource = b.alphaSource = mode ? GL_ONE : op->source;
            b.colourDestination = b.alphaDestination = mode ? GL_ONE_MINUS_SRC_ALPHA : op->destination;
            b.colourEquation = b.alphaEquation = op->equation;
            b.alphaLinked = true;
            b.logicOp = 0;
            b.premultipliedSource = true;
            std::fill(b.writeMask, b.writeMask + 4, true);
            out->taken.push_back(std::string("operator ") + op->name);
            read = true;
        }
        if (read) out->found = true;
        else out->unread.push_back(s);
    }
    return true;
}

}  // namespace

// The runnable example: an HTML page that composites the layers on a canvas by the operator the canvas text names.
namespace {

// The image placed where Palvane's frame puts the layer: its top-left texel
// at the corner of texture coordinates (0,1), its rows running to (0,0), the
// canvas's y down; and smoothed by the filter the layer's scale calls on
// there, its mag filter where a texel covers more than a pixel.
std::string imagePlacement(const ExampleLayer& layer, const std::string& indent) {
    float flat[4][2];
    if (!layer.flat(flat)) return indent + "ctx.scale(0, 0);  // behind the eye: nothing shows\n";
    const float half = exampleSide / 2.0f;
    float x[4], y[4];
    for (int c = 0; c < 4; ++c) {
        x[c] = (flat[c][0] + 1.0f) * half;
        y[c] = float(exampleSide) - (flat[c][1] + 1.0f) * half;
    }
    float w = float(layer.width), h = float(layer.height);
    float a = (x[2] - x[3]) / w, b = (y[2] - y[3]) / w, c = (x[0] - x[3]) / h, d = (y[0] - y[3]) / h;
    std::string text = indent + "ctx.setTransform(" + numberText(a) + ", " + numberText(b) + ", " + numberText(c) + ", " +
                       numberText(d) + ", " + numberText(x[3]) + ", " + numberText(y[3]) + ");\n";
    {
        bool magnified = std::fabs(a * d - b * c) >= 1.0f;
        bool smoothed = magnified ? layer.code.sampling.magFilter == GL_LINEAR
                                  : minFilterParts(layer.code.sampling.minFilter).linear;
        text += indent + "ctx.imageSmoothingEnabled = " + (smoothed ? "true" : "false") + ";  // " +
                (magnified ? "magnified here: the mag filter's" : "minified here: the min filter's") + "\n";
    }
    return text;
}

std::string writeExample(const ExampleScene& scene) {
    std::string side = std::to_string(exampleSide), centre = std::to_string(exampleSide - 1 - exampleSide / 2);
    std::string note = scene.format->internalFormat == 0 || scene.format->internalFormat == GL_RGBA8
                           ? ""
                           : std::string(" A canvas stores 8 bits a channel: it stands in for ") + scene.format->label + ".";
    std::string text = pageHead("Canvas 2D", "The layers " + layerList(scene) +
                                                 " drawn over the background, each by the operator Copy as names." + note,
                                CodeTarget::Canvas, scene);
    auto byte = [](float v) { return std::to_string(int(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f))); };
    text += "const ctx = document.getElementById(\"canvas\").getContext(\"2d\");\n"
            "const element = document.createElement(\"div\");  // what a page would lay the canvas over\n"
            "ctx.imageSmoothingEnabled = true;  // Palvane's linear filters, where a layer's lines set none\n"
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
        ExampleLayer straight = layer;
        straight.texels = layer.straightTexels;
        text += "{\n  const image = layerImage(" + std::to_string(layer.width) + ", " + std::to_string(layer.height) +
                ", \"" + base64(topFirst(straight)) + "\");\n";
        text += copiedLines(CodeTarget::Canvas, layer, "  ");
        text += imagePlacement(layer, "  ") +
                "  ctx.drawImage(image, 0, 0);\n"
                "  ctx.resetTransform();\n"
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

}  // namespace

// The canvas smooths an image drawn scaled, or not: no wrap, no mipmaps and
// no separate mag and min filters.
static void writeSampling(Snippet& s, const LayerSampling& sampling) {
    bool smoothed = sampling.magFilter == GL_LINEAR || minFilterParts(sampling.minFilter).linear;
    s.line(std::string("ctx.imageSmoothingEnabled = ") + (smoothed ? "true" : "false") + ";");
    LayerSampling filters = sampling;
    filters.edgeBleed = false;
    s.line("// the canvas has no wrap, mipmaps or anisotropy, and one smoothing for both ways: " + samplingWords(filters));
    if (sampling.edgeBleed)
        s.line("// before the image is drawn: every texel of alpha 0 given the colour of its nearest texels with alpha");
}

const ApiBackend canvasApi = {
    CodeTarget::Canvas, writeBlend, writeDepth, nullptr, nullptr, nullptr,
    "// The canvas has one bitmap and no float one: it cannot hold two sums, and globalCompositeOperation "
    "blends every channel one way. Weighted blended OIT needs WebGL 2 (the WebGL 2 text). Each layer as blended "
    "instead:\n",
    readPaste,
    nullptr,
    writeExample,
    writeSampling,
    nullptr,
    nullptr,
    "// the canvas has no alpha to coverage: its bitmap holds one sample a pixel, so this layer blends as it is"};
