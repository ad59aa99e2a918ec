// What weighted blended OIT's text in every target shares.
#include "weighted_text.h"

std::string layerNameList(const std::vector<LayerCode>& layers) {
    std::string list;
    // Once the list holds text, a comma goes before each further name; no layers give an empty
    // string.
    for (const LayerCode& layer : layers) list += (list.empty() ? "" : ", ") + layer.name;
    return list;
}

std::string commentBlock(const char* what, const char* language, const std::string& source) {
    return std::string("/* ") + what + " (" + language + "):\n" + source + "*/\n";
}

// The source goes in unescaped, so a backtick or ${ in it would break the template.
std::string templateString(const std::string& name, const std::string& source) {
    return "const " + name + " = `\n" + source + "`;\n";
}
