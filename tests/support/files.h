// tests/support/files.h -- a whole file read or written in one call
#pragma once
#include <string>

// The whole content of a file, or "" when it cannot be read.
std::string file_text(const std::string &path);

// Writes bytes to path, replacing it. Returns false when it could not.
bool file_write(const std::string &path, const std::string &bytes);
