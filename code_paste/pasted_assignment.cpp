/*
 * Finds names in raw text by plain string search, without parsing it: one function takes the value
 * a name is given, the other drops the lines that mention a name.
 */
#include "pasted_assignment.h"

#include <cctype>

namespace {

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

std::string assignedValue(const std::string& text, const std::string& key) {
    std::string value;
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::size_t end = at + key.size();
        // For Filter, the hit inside magFilter is passed over, but desc.Filter counts, as a dot is
        // no name character.
        if ((at > 0 && nameChar(text[at - 1])) || (end < text.size() && nameChar(text[end]))) continue;
        std::size_t op = text.find_first_not_of(' ', end);
        if (op == std::string::npos || (text[op] != '=' && text[op] != ':')) continue;
        if (text[op] == '=' && op + 1 < text.size() && text[op + 1] == '=') continue;
        std::size_t from = text.find_first_not_of(' ', op + 1);
        if (from == std::string::npos) continue;
        std::size_t to = text.find_first_of(",;)} \n", from);
        // A later hit overwrites this: `a = 1; a = 2;` gives 2.
        value = text.substr(from, (to == std::string::npos ? text.size() : to) - from);
    }
    return value;
}

void markRead(std::vector<std::string>* unread, const std::vector<const char*>& keys) {
    std::vector<std::string> kept;
    for (const std::string& line : *unread) {
        bool named = false;
        // A bare substring test: Filter also takes off a line with magFilter.
        for (const char* key : keys) named = named || line.find(key) != std::string::npos;
        if (!named) kept.push_back(line);
    }
    unread->swap(kept);
}
