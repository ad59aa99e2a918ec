// Where a save dialog starts: the current folder while the user can write
// there; else the user's pictures folder (XDG's), where it exists and takes
// files; else the home folder. Started from the installed menu entry, the
// program's current folder is its samples folder, which a user cannot write.
#pragma once

#include <string>

std::string saveStartFolder();
