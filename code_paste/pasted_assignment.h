// A field's value where a text sets it by name, in the forms records are
// written in: `.magFilter = VK_FILTER_NEAREST,`, `desc.Filter = ...;`,
// `magFilter: ...`. For the readers of sampler records, which look for a few
// fields wherever the text gives them. No GL.
#pragma once

#include <string>
#include <vector>

// The value after the last `key =` or `key:` of the text (key a whole name),
// up to the next comma, semicolon, bracket or space; "" where none.
std::string assignedValue(const std::string& text, const std::string& key);

// The statements a sampler record was read from, taken off the list of those
// not read: each that names one of the keys.
void markRead(std::vector<std::string>* unread, const std::vector<const char*>& keys);
