#include "texture_path.h"

#include "scene_state.h"

#include <cstdio>

namespace {

const char pathSeparator = '/';

}  // namespace

void composeTexturePath(const char* folder, char* path, const char* fileName) {
    int length = std::snprintf(path, pathBufferSize, "%s%c%s", folder, pathSeparator, fileName);
    if (length >= pathBufferSize) path[0] = '\0';  // a cut path would load some other file
}
