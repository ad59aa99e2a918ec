// Pasted text as the readers see it: statements, each with its brackets
// matched once, so that finding where a bracket closes or where a value ends
// costs nothing more however deeply the text nests. Every reader works on
// these, and the whole reading stays linear in the text's length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// No value a reader takes (a name, a number, a short list) is longer: a
// longer one is kept shortened, which no name matches.
constexpr std::size_t longestValue = 256;

class Statement {
public:
    explicit Statement(std::string text);

    const std::string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }

    // Where the bracket opening at `open` closes; npos when it does not.
    std::size_t closing(std::size_t open) const;
    // The first `,`, `;` or closing bracket at the depth of `at`, at or after
    // it: where a value starting there ends. size() when none.
    std::size_t valueEnd(std::size_t at) const;
    // Just past the last assignment `=` between `at` and its value's end, at
    // that depth: where a chain's value starts (`a = b = X` gives X); `at`
    // when there is none.
    std::size_t chainValue(std::size_t at) const;
    // The text from `from` to `to`, blanks removed, shortened past longestValue.
    std::string piece(std::size_t from, std::size_t to) const;

private:
    std::string text_;
    std::vector<std::uint32_t> match_;  // an opening bracket's closing, else its value's end
    std::vector<std::uint32_t> end_;
    std::vector<std::uint32_t> chain_;
};

// The text as statements: comments removed (// to the line's end, /* */),
// split at semicolons and at line ends outside brackets, runs of blanks made one.
std::vector<Statement> pastedStatements(const std::string& text);

// A number as code writes it: decimal or hex, a float's f suffix; false for
// anything else. Hex is an integer (0x7fffffff's last f is a digit).
bool pastedNumber(const std::string& written, double* value);

// A blend constant's channel: refused, with the reason, where a setup would
// refuse it (not a number, not finite, out of 0 to 1). `where` names the call
// or field in the reason.
bool pastedConstant(const std::string& written, const std::string& where, float* value, std::string* refusal);

// `count` constants comma apart (blanks already gone), each as pastedConstant
// takes it. False with *refusal empty where the list has fewer items (or,
// `exact`, more but for a trailing comma): the caller says what it wanted.
bool pastedConstants(const std::string& list, int count, bool exact, const std::string& where, float* values,
                     std::string* refusal);
