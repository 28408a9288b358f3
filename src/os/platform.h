// What differs between the platforms the programs are built for, behind a
// few functions. Each platform has one file implementing all of them, and
// CMake (CATSCLAW_PLATFORM) builds exactly one:
//   platform_posix.cpp    Linux and the other POSIX systems
//   platform_web.cpp      the browser page and node, under emscripten
//   platform_windows.cpp  Windows
// The end signals belong here too: end_signals.h is their interface for the
// rest of the program, and each platform file implements it, as it does
// OpenClosedStandardDescriptors of files.h.
#pragma once
#include <string>

// True when a person at a screen types the keys and sees the screen as the
// program runs: standard input and output both a terminal (POSIX), both the
// console (Windows), or the page (the web; under node never, since isatty
// says yes to every descriptor there). False for files and pipes: the
// stream program. The front ends choose their backend by it.
bool InteractiveConsole();

// Waits until the descriptor can be read (or, `forWriting`, written) or an
// end signal has come. May return early; the caller tries again.
void WaitUntilReady(int fd, bool forWriting);

// How the program opens its files. Every open is one that never waits on a
// FIFO or a device, never takes a controlling terminal and is never
// inherited by another program.
enum class FileAccess {
  ReadWrite,      // an existing file, for reading and writing
  CreateWrite,    // for writing, created (0666 before the umask) when absent; never truncated
  ReadAppend,     // an existing file, for reading and for writes at its end
};
// The descriptor, or -1 with errno set.
int OpenDescriptor(const std::string& path, FileAccess access);

// The error number a failed file operation reports, in its line and as the
// exit status: the system's own (Linux's on the web, whose numbers differ).
int ReportedErrorNumber(int code);

// True for a name that is a full path already.
bool IsFullPath(const std::string& name);
// The current folder, ending in the folder separator; empty when unknown.
std::string CurrentFolder();

