// A message from a table's pattern: each {field} in it replaced by its value,
// as the tables of notes and refusals write their words once with the places
// a case fills in.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

struct TextField {
    const char* name;  // as the pattern writes it, without the braces: "api"
    std::string value;
};

std::string filledText(const char* pattern, std::initializer_list<TextField> fields);

// A table of words by id, as each room's table of notes or refusals keeps
// them: the row of the id, or the first row's words.
template <typename Id>
struct WordsRow {
    Id id;
    const char* words;
};

template <typename Id, std::size_t N>
const char* wordsOf(const WordsRow<Id> (&rows)[N], Id id) {
    for (const WordsRow<Id>& row : rows)
        if (row.id == id) return row.words;
    return rows[0].words;
}
