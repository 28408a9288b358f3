// The two ways the program ends: normally with a status, or on a fatal I/O
// error. Both hand the terminal back first, then write what goes to standard
// error (the notes and the error line), and the final screen last, so that a
// final screen that cannot be written never hides a line or a status.
#pragma once
#include <string>

// Restores the console, writes the notes and the final screen and exits. A
// final screen that cannot be written (stream mode) is a fatal I/O error of
// standard output: its line, and its status in place of 0.
[[noreturn]] void EndProgram(int status);

// A failed file operation: restores the console, writes one line naming the
// error number and the file to standard error, then the final screen, and
// exits with that number. `reason` replaces the system's text for the number.
[[noreturn]] void FatalIoError(int code, const std::string& path, const std::string& reason = "");

// A line for standard error at the end of the program (a data file counted
// as missing and why); kept until then, so that it never lands inside the
// terminal's picture.
void NoteOnStandardError(const std::string& line);

// The screen the program ends with is a message (the syntax line, the data
// files missing): a console window of its own waits for a key before it
// closes (os/own_window.h), as it does after a note or a fatal error.
void MarkMessageAtEnd();

// What the end of the program does with the console, when there is one:
// the screen layer sets it as it installs a backend (screen/backend.h).
class ConsoleAtEnd {
 public:
  virtual ~ConsoleAtEnd() = default;
  // Hands the terminal back, so that a line on standard error stands alone.
  virtual void Release() = 0;
  // Writes the final screen (and hands the terminal back for good); the
  // error number of a final screen that could not be written, or 0.
  virtual int WriteFinalScreen() = 0;
  // Ends the process (test consoles throw instead).
  [[noreturn]] virtual void Exit(int status) = 0;
};
// nullptr: no console; the end is the error lines and the status alone.
void SetConsoleAtEnd(ConsoleAtEnd* console);

// Error numbers of our own for the failures the operating system has none for.
inline constexpr int ReadPastEndError = 100;
inline constexpr int DiskFullError = 101;

// The status when the program could not start: a data file missing, a first
// parameter that is not the report option, a report that is a data file.
inline constexpr int StartRefusedStatus = 2;

// The status when standard input and output are a terminal that curses
// cannot drive (TERM missing or unknown): the program never starts.
inline constexpr int UnusableTerminalStatus = 1;

// The name the error line gives standard output when the final screen
// cannot be written there.
inline constexpr const char* StandardOutputName = "standard output";
// ... and standard input when the keys cannot be read from it.
inline constexpr const char* StandardInputName = "standard input";
