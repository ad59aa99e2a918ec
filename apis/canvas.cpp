// The canvas and CSS: no factors, only compositing operators on premultiplied
// colour, so the text names the operator the state is, or says there is none;
// no depth buffer, no choice of format, no weighted blended OIT.
#include "api_backend.h"

#include "compositing_operators.h"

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

const ApiBackend canvasApi = {
    CodeTarget::Canvas, writeBlend, writeDepth, nullptr, nullptr, nullptr,
    "// The canvas has one bitmap and no float one: it cannot hold two sums, and globalCompositeOperation "
    "blends every channel one way. Weighted blended OIT needs WebGL 2 (the WebGL 2 text). Each layer as blended "
    "instead:\n"};
