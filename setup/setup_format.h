// The setup file: JSON (through nlohmann-json), {"format": "palvane-setup",
// "version": setupVersion, "scene": {...}, "layers": [{...}, ...]}, the
// layers bottom to top, pretty-printed with its keys in the field list's
// order; a key a version added is read from files of that version on.
// Version 1 files, with "back" and "front" objects, are read as the two
// layers. Factors, equations, logic ops and targets
// by their GL names, never by table rows; numbers written so that they read
// back as the same float; texture paths relative to the setup's folder when
// they lie in it or below it, absolute otherwise. No GL, no window.
#pragma once

#include "setup_value.h"

#include <string>
#include <vector>

const int setupVersion = 5;

// folder: where the setup lives ("" for none, the clipboard: every path absolute).
std::string setupText(const Setup& setup, const std::string& folder);

// Every field read and checked; true only for a whole setup, which *setup then
// holds (relative paths taken from folder, or the current folder for ""). On
// false, *reason says what is wrong ("layers[1].blend.source: GL_FOO is no
// source factor") and *setup is untouched. Keys it does not know are listed in
// *unknown, as "scene.extra", and ignored.
bool readSetupText(const std::string& text, const std::string& folder, Setup* setup, std::string* reason,
                   std::vector<std::string>* unknown);
