// The canvas and CSS read back: globalCompositeOperation, mix-blend-mode
// and mixBlendMode name an operator, which is its recipe: premultiplied
// colour, the operator's factors or its blend mode's advanced equation.
#include "paste_reading.h"

#include "paste_refusals.h"
#include "pasted_text.h"

#include "compositing_operators.h"

#include <algorithm>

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

bool readCanvasPaste(const std::vector<Statement>& text, PasteReading* out) {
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
