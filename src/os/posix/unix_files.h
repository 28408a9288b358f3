// The file functions of the platforms with a POSIX file interface (POSIX
// itself, and emscripten's file systems): their open(2), paths and file
// identities are the same; only the flags every open takes differ.
#pragma once
#include <string>

#include "os/platform.h"

// open(2) of `path` for `access`, with `always` added to its flags.
int OpenUnixDescriptor(const std::string& path, FileAccess access, int always);
