#include "paste_reading.h"

#include "pasted_text.h"

#include "layer_blend.h"

// Each API's reader: true when the text is in its terms (read or refused).
bool readGlPaste(const std::vector<Statement>& text, PasteReading* out);
bool readStructPaste(const std::vector<Statement>& text, PasteReading* out);
bool readWebGpuPaste(const std::vector<Statement>& text, PasteReading* out);
bool readThreePaste(const std::vector<Statement>& text, PasteReading* out);
bool readShaderLabPaste(const std::string& text, PasteReading* out);
bool readCanvasPaste(const std::vector<Statement>& text, PasteReading* out);

PasteReading readPastedBlend(const std::string& text, const LayerBlend& current) {
    PasteReading reading;
    reading.blend = current;
    std::vector<Statement> statements = pastedStatements(text);
    if (readGlPaste(statements, &reading) || readStructPaste(statements, &reading) ||
        readWebGpuPaste(statements, &reading) || readThreePaste(statements, &reading) ||
        readShaderLabPaste(text, &reading) || readCanvasPaste(statements, &reading)) {
        if (!reading.refusal.empty()) {
            reading.found = false;
            reading.blend = current;
        }
    }
    return reading;
}

std::string stagePhrase(const LayerBlend& b) {
    return std::string("colour ") + blendFactorName(b.colourSource) + ", " + blendFactorName(b.colourDestination) + ", " +
           blendEquationName(b.colourEquation) + "; alpha " + blendFactorName(b.alphaSource) + ", " +
           blendFactorName(b.alphaDestination) + ", " + blendEquationName(b.alphaEquation);
}

std::string maskPhrase(const LayerBlend& b) {
    std::string channels;
    for (int c = 0; c < 4; ++c)
        if (b.writeMask[c]) channels += "RGBA"[c];
    return "write mask " + (channels.empty() ? std::string("none") : channels);
}
