// The two ways the program ends: normally with a status, or on a fatal I/O
// error. Both hand the terminal back first.
#pragma once
#include <string>

// Restores the console (the final screen stays visible) and exits.
[[noreturn]] void EndProgram(int status);

// A failed file operation: restores the console, writes one line naming the
// error number and the file to standard error, and exits with that number.
[[noreturn]] void FatalIoError(int code, const std::string& path);

// Error numbers of our own for the failures the operating system has none for.
inline constexpr int ReadPastEndError = 100;
inline constexpr int DiskFullError = 101;

// The status when standard input and output are a terminal that curses
// cannot drive (TERM missing or unknown): the program never starts.
inline constexpr int UnusableTerminalStatus = 1;
