// The text as statements: comments removed (// to the line's end, /* */,
// and # lines but for ShaderLab's), split at semicolons and line ends
// outside brackets, runs of blanks made one.
#include "paste_reading.h"

#include <cctype>

std::vector<std::string> pastedStatements(const std::string& text) {
    std::vector<std::string> statements;
    std::string current;
    int depth = 0;  // inside (), [] or {}: a line end does not end the statement
    char quote = 0;
    auto finish = [&] {
        std::size_t start = current.find_first_not_of(' ');
        std::size_t end = current.find_last_not_of(' ');
        if (start != std::string::npos) statements.push_back(current.substr(start, end - start + 1));
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote != 0) {
            current += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            if (depth == 0) finish();
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
            current += ' ';
            continue;
        }
        if (c == '"' || c == '\'' || c == '`') quote = c;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        if (c == ';' || (c == '\n' && depth == 0)) {
            finish();
            continue;
        }
        bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (current.empty() || current.back() == ' ')) continue;
        current += blank ? ' ' : c;
    }
    finish();
    return statements;
}
