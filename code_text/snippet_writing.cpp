/*
 * Formats numbers, constants, masks and names as text for the writers, with numberText beneath
 * both kinds of constant.
 */
#include "snippet_writing.h"

#include <charconv>

std::string numberText(float value) {
    char text[32];
    // to_chars ignores the locale, so the decimal mark stays a point, and it writes no terminating
    // null, hence the end pointer below.
    std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string cFloatText(float value) {
    std::string text = numberText(value);
    // 1 needs the point, as 1f is no C literal; 1e-05 already has its exponent and only gains the
    // f.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text + "f";
}

void Snippet::notes() {
    for (const TargetNote& note : blend.notes) line("// " + note.text);
}

std::string constantList(const TargetBlend& blend, bool cLiterals) {
    std::string list;
    for (int c = 0; c < 4; ++c)
        list += (c > 0 ? ", " : "") + (cLiterals ? cFloatText(blend.constant[c]) : numberText(blend.constant[c]));
    return list;
}

std::string maskFlags(const TargetBlend& blend, const char* const channels[4], const char* all, const char* none) {
    if (blend.writesAll) return all;
    if (blend.writesNone) return none;
    std::string flags;
    for (int c = 0; c < 4; ++c)
        if (blend.writeMask[c]) flags += (flags.empty() ? "" : " | ") + std::string(channels[c]);
    return flags;
}

std::string codeIdentifier(const std::string& layerName) {
    std::string identifier;
    for (char c : layerName)
        if (c != ' ') identifier += c;
    return identifier;
}
