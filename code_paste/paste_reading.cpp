/*
 * Offers the text to one reader after another, and the first to return true settles the result, so
 * the order decides for a text with the names of two APIs. All share one reading, so a reader must
 * leave it untouched when it returns false.
 */
#include "paste_reading.h"

// Each API's reader: true when the text is in its terms (read or refused).
bool readGlPaste(const std::string& text, PasteReading* out);
bool readStructPaste(const std::string& text, PasteReading* out);
bool readWebGpuPaste(const std::string& text, PasteReading* out);
bool readThreePaste(const std::string& text, PasteReading* out);
bool readShaderLabPaste(const std::string& text, PasteReading* out);
bool readCanvasPaste(const std::string& text, PasteReading* out);

PasteReading readPastedBlend(const std::string& text, const LayerBlend& current) {
    PasteReading reading;
    reading.blend = current;
    if (readGlPaste(text, &reading) || readStructPaste(text, &reading) || readWebGpuPaste(text, &reading) ||
        readThreePaste(text, &reading) || readShaderLabPaste(text, &reading) ||
        readCanvasPaste(text, &reading)) {
        // A reader may have written some fields before it met the bad name.
        if (!reading.refusal.empty()) {
            reading.found = false;
            reading.blend = current;
        }
        return reading;
    }
    return reading;
}
