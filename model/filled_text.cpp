/*
 * Fills a pattern by replacing each field's places in turn, in the list's order, within one
 * string.
 */
#include "filled_text.h"

std::string filledText(const char* pattern, std::initializer_list<TextField> fields) {
    std::string text = pattern;
    for (const TextField& field : fields) {
        std::string place = std::string("{") + field.name + "}";
        // The search goes on past the value put in, so a value holding its own {name} cannot loop.
        for (std::size_t at = 0; (at = text.find(place, at)) != std::string::npos; at += field.value.size())
            text.replace(at, place.size(), field.value);
    }
    return text;
}
