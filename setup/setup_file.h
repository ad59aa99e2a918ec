// Setup files on disk: read only when the file is a regular file of at most
// 1 MiB that holds a whole setup; written whole beside the name, which then
// takes it, as frames are.
#pragma once

#include "setup_value.h"

#include <cstddef>
#include <string>
#include <vector>

const std::size_t setupFileLimit = std::size_t(1) << 20;

// A file's text, when it is a regular file of at most 1 MiB (a FIFO is
// refused, never waited on); false with *reason otherwise. Setups and pasted
// code are read through it.
bool readLimitedText(const std::string& path, std::string* text, std::string* reason);

// False with *reason, and *setup untouched, for anything but a whole setup;
// relative texture paths are taken from the file's folder.
bool readSetupFile(const std::string& path, Setup* setup, std::string* reason, std::vector<std::string>* unknown);

// Texture paths in the file's folder or below it written relative to it.
bool writeSetupFile(const std::string& path, const Setup& setup, std::string* reason);
