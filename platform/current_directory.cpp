/*
 * Wraps getcwd and chdir, turning their failures into false.
 */
#include "current_directory.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

bool readCurrentDirectory(char* buffer, std::size_t size) {
    return getcwd(buffer, size) != nullptr;
}

bool setCurrentDirectory(const char* path, const char** reason) {
    if (chdir(path) == 0) return true;
    // Copy this text before strerror runs again, which may overwrite it.
    if (reason != nullptr) *reason = std::strerror(errno);
    return false;
}
