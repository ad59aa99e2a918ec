// A texture's path from the scene's texture folder and a file's name.
#pragma once

// The folder, the separator and the file's name, into a path buffer of
// pathBufferSize; empty when they do not fit.
void composeTexturePath(const char* folder, char* path, const char* fileName);
