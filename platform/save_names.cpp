#include "dialogs.h"

std::string withExtension(const std::string& name, const char* extension) {
    std::size_t part = name.find_last_of('/');
    part = part == std::string::npos ? 0 : part + 1;
    std::size_t dot = name.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    std::string stem = dot != std::string::npos && dot > part ? name.substr(0, dot) : name;
    return stem + "." + extension;
}
