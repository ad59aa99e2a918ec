// The text as statements, each indexed in two passes over it: forward to
// match its brackets, backward to note for every place where its value ends
// and where a chain of assignments ends. Brackets of any kind close one
// another, as the readers have always taken them.
#include "pasted_text.h"
#include "paste_refusals.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool opening(char c) { return c == '(' || c == '[' || c == '{'; }
bool closingBracket(char c) { return c == ')' || c == ']' || c == '}'; }

}  // namespace

Statement::Statement(std::string text) : text_(std::move(text)) {
    const std::size_t n = text_.size();
    // The text's length stands for "no such place", so a value with no delimiter after it ends at
    // the end of the text. Places are kept in 32 bits, which bounds the length a statement may
    // have.
    const std::uint32_t none = std::uint32_t(n);
    match_.assign(n, none);
    end_.assign(n, none);
    chain_.assign(n, 0);
    // Forward: the depth before each character (kept in chain_ for the pass
    // back) and each opening bracket's closing.
    std::vector<std::uint32_t> open;
    for (std::size_t i = 0; i < n; ++i) {
        // An opening bracket gets the depth outside it, its closing one the depth inside. In
        // "f(a,b)" the depths are 0 0 1 1 1 1, so the value at a ends at the comma and the value
        // at b at the bracket.
        chain_[i] = std::uint32_t(open.size());
        char c = text_[i];
        if (opening(c)) open.push_back(std::uint32_t(i));
        else if (closingBracket(c) && !open.empty()) {
            match_[open.back()] = std::uint32_t(i);
            open.pop_back();
        }
    }
    // Backward: at each depth, the nearest delimiter to the right and the
    // last assignment before it.
    std::size_t deepest = 0;
    for (std::size_t i = 0; i < n; ++i) deepest = std::max<std::size_t>(deepest, chain_[i]);
    // One slot for each depth lets a single pass serve all nesting levels, without scanning again
    // from each place.
    std::vector<std::uint32_t> delimiter(deepest + 1, none), assignment(deepest + 1, none);
    for (std::size_t i = n; i-- > 0;) {
        std::uint32_t depth = chain_[i];
        char c = text_[i];
        // Going backward, a closing bracket enters a new group, so it also replaces what a later
        // group at the same depth left behind.
        if (c == ',' || c == ';' || closingBracket(c)) {
            delimiter[depth] = std::uint32_t(i);
            assignment[depth] = none;
        } else if (c == '=' && assignment[depth] == none &&
                   (i == 0 || std::strchr("=!<>+-*/%&|^", text_[i - 1]) == nullptr) &&
                   (i + 1 >= n || (text_[i + 1] != '=' && text_[i + 1] != '>'))) {
            assignment[depth] = std::uint32_t(i);
        }
        end_[i] = delimiter[depth];
        // Overwrites the depth stored here, which was read above; the pass needs only the depths
        // further left.
        chain_[i] = assignment[depth] == none ? std::uint32_t(i) : assignment[depth] + 1;
    }
}

std::size_t Statement::closing(std::size_t open) const {
    if (open >= text_.size() || !opening(text_[open]) || match_[open] == text_.size()) return std::string::npos;
    return match_[open];
}

std::size_t Statement::valueEnd(std::size_t at) const { return at >= text_.size() ? text_.size() : end_[at]; }

// Where no assignment follows at this depth, the answer is the place itself.
std::size_t Statement::chainValue(std::size_t at) const { return at >= text_.size() ? at : chain_[at]; }

std::string Statement::piece(std::size_t from, std::size_t to) const {
    std::string out;
    to = std::min(to, text_.size());
    for (std::size_t i = from; i < to; ++i) {
        if (text_[i] == ' ') continue;
        // Only the characters kept count towards the limit, not the spaces dropped. The dots show
        // that the value was cut.
        if (out.size() == longestValue) return out + "...";
        out += text_[i];
    }
    return out;
}

std::vector<Statement> pastedStatements(const std::string& text) {
    std::vector<Statement> statements;
    std::string current;
    int depth = 0;  // inside (), [] or {}: a line end does not end the statement
    char quote = 0;
    auto finish = [&] {
        std::size_t start = current.find_first_not_of(' ');
        std::size_t end = current.find_last_not_of(' ');
        if (start != std::string::npos) statements.emplace_back(current.substr(start, end - start + 1));
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Inside quotes, comment marks, brackets, semicolons and line ends are plain text, and
        // spaces stay as written.
        if (quote != 0) {
            current += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The skip stops on the line end and the loop then steps over it, so the statement
            // must be ended here.
            if (depth == 0) finish();
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            std::size_t end = text.find("*/", i + 2);
            // Lands on the closing slash, which the loop steps past; an unclosed comment takes the
            // rest of the text. The space keeps the words on either side apart.
            i = end == std::string::npos ? text.size() : end + 1;
            current += ' ';
            continue;
        }
        if (c == '"' || c == '\'' || c == '`') quote = c;
        if (opening(c)) ++depth;
        // A stray closing bracket must not take the depth below 0, or later line ends would no
        // longer end statements.
        if (closingBracket(c) && depth > 0) --depth;
        // A semicolon ends a statement even inside brackets, so "{ a; b; }" gives "{ a", "b" and
        // "}".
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

bool pastedNumber(const std::string& written, double* value) {
    std::string s = written;
    if (s.empty()) return false;
    std::size_t digits = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    bool hex = s.size() > digits + 2 && s[digits] == '0' && (s[digits + 1] == 'x' || s[digits + 1] == 'X');
    // Hex goes first because its digits may end in f, which the decimal path strips as a suffix.
    // "-0x10" gives -16.
    if (hex) {
        if (s.size() > digits + 2 + 16) return false;  // past any integer a GL call takes
        for (std::size_t i = digits + 2; i < s.size(); ++i)
            if (std::isxdigit(static_cast<unsigned char>(s[i])) == 0) return false;
        double v = double(std::strtoull(s.c_str() + digits + 2, nullptr, 16));
        *value = s[0] == '-' ? -v : v;
        return true;
    }
    if (s.back() == 'f' || s.back() == 'F') s.pop_back();
    // Wanting a digit or a point first keeps out the words strtod would take, such as "nan".
    if (s.size() <= digits || (std::isdigit(static_cast<unsigned char>(s[digits])) == 0 && s[digits] != '.')) return false;
    char* end = nullptr;
    *value = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "1.5f" is 1.5, but "1.5x" fails, with value already written.
    return end != s.c_str() && *end == '\0';
}

bool pastedConstant(const std::string& written, const std::string& where, float* value, std::string* refusal) {
    double v = 0;
    if (!pastedNumber(written, &v))
        return *refusal = pasteRefusal(PasteRefusal::NoNumber, {{"value", written}, {"where", where}}), false;
    // Past a float's range is infinity in the layer's float.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return *refusal = pasteRefusal(PasteRefusal::NotFinite, {{"value", written}, {"where", where}}), false;
    // "1e999" parses as infinity and is refused above as not finite, before this range is looked
    // at.
    if (v < 0 || v > 1)
        return *refusal = pasteRefusal(PasteRefusal::OutOfRange, {{"value", written}, {"where", where}}), false;
    *value = float(v) + 0.0f;  // -0 is 0
    return true;
}

bool pastedConstants(const std::string& list, int count, bool exact, const std::string& where, float* values,
                     std::string* refusal) {
    // A false return with refusal still empty means the list has the wrong shape; otherwise
    // refusal says which item failed. Items before the failure are already in values. Spaces are
    // not trimmed, so the list must come without them.
    refusal->clear();
    std::size_t at = 0;
    for (int c = 0; c < count; ++c) {
        std::size_t comma = list.find(',', at);
        if (list.empty() || at > list.size() || (c + 1 < count && comma == std::string::npos)) return false;
        std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!pastedConstant(item, where, &values[c], refusal)) return false;
        // One past the size marks the list as used up, unlike a trailing comma, which leaves at
        // equal to the size.
        at = comma == std::string::npos ? list.size() + 1 : comma + 1;
    }
    // With count 4 and exact set, "1,0,0,1" and "1,0,0,1," pass, while "1,0,0,1,0" fails on the
    // fifth item.
    return !exact || at > list.size() || list.find_first_not_of(',', at) == std::string::npos;
}
