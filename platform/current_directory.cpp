#include "current_directory.h"

#include <unistd.h>

bool readCurrentDirectory(char* buffer, std::size_t size) {
    return getcwd(buffer, size) != nullptr;
}

void setCurrentDirectory(const char* path) {
    if (chdir(path) != 0) {
        // Not reported: the next load simply resolves against the old folder.
    }
}
