// A kept input of the paste fuzzer that stands for a long text: its first
// line "repeat N", then "prefix: ", "unit: " and "suffix: " lines (\n for a
// line end), gives prefix, N units and suffix, at most the clipboard's 1 MiB.
// Any other input is itself. The regression files stay a few bytes while the
// reader is made to read megabytes, and the fuzzer mutates the counts too.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>

inline std::string expandedPaste(const std::string& bytes) {
    if (bytes.rfind("repeat ", 0) != 0) return bytes;
    std::istringstream in(bytes);
    std::string line, prefix, unit, suffix;
    std::getline(in, line);
    unsigned long count = std::strtoul(line.c_str() + 7, nullptr, 10);
    auto unescaped = [](std::string s) {
        for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
        return s;
    };
    while (std::getline(in, line)) {
        if (line.rfind("prefix: ", 0) == 0) prefix = unescaped(line.substr(8));
        if (line.rfind("unit: ", 0) == 0) unit = unescaped(line.substr(6));
        if (line.rfind("suffix: ", 0) == 0) suffix = unescaped(line.substr(8));
    }
    const std::size_t limit = std::size_t(1) << 20;
    std::string text = prefix;
    if (!unit.empty())
        for (unsigned long i = 0; i < count && text.size() + unit.size() + suffix.size() <= limit; ++i) text += unit;
    return text + suffix;
}
