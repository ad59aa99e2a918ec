// A message from a table's pattern: each {field} in it replaced by its value,
// as the tables of notes and refusals write their words once with the places
// a case fills in.
#pragma once

#include <initializer_list>
#include <string>

struct TextField {
    const char* name;  // as the pattern writes it, without the braces: "api"
    std::string value;
};

std::string filledText(const char* pattern, std::initializer_list<TextField> fields);
