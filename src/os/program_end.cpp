#include "os/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "os/message_text.h"
#include "os/own_window.h"
#include "os/platform.h"

namespace {

std::vector<std::string> Notes;
ConsoleAtEnd* Console = nullptr;
bool MessageAtEnd = false;

void ReleaseConsole() {
  if (Console) Console->Release();
}

void WriteNotes() {
  for (const std::string& note : Notes) std::fprintf(stderr, "%s\n", note.c_str());
  Notes.clear();
  std::fflush(stderr);
}

void WriteErrorLine(int code, const std::string& path, const std::string& reason) {
  const std::string why = !reason.empty()             ? reason
                          : code == ReadPastEndError ? "read past the end of the file"
                          : code == DiskFullError    ? "disk full"
                                                     : std::strerror(code);
  std::fprintf(stderr, "Cat's-Claw: fatal I/O error %d (%s): %s\n", ReportedErrorNumber(code),
               why.c_str(), EscapedForMessage(path).c_str());
  std::fflush(stderr);
}

// Writes the final screen (hands the terminal back for good); the error
// number of a final screen that could not be written, or 0.
int WriteFinalScreen() { return Console ? Console->WriteFinalScreen() : 0; }

[[noreturn]] void ExitWith(int status) {
  if (Console) Console->Exit(status);
  std::exit(status);
}

}  // namespace

void SetConsoleAtEnd(ConsoleAtEnd* console) { Console = console; }

void NoteOnStandardError(const std::string& line) { Notes.push_back(line); }

void MarkMessageAtEnd() { MessageAtEnd = true; }

void EndProgram(int status) {
  ReleaseConsole();
  // A note, a failure's status or a message the screen ends with is to be
  // read; an end by a key, a signal or the end of the input is not.
  const bool message = MessageAtEnd || !Notes.empty() || (status > 0 && status < 128);
  WriteNotes();
  const int failed = WriteFinalScreen();
  if (failed != 0) {
    WriteErrorLine(failed, StandardOutputName, "");
    // A signal's status says why the program ended; it stays.
    if (status < 128) status = ReportedErrorNumber(failed);
  }
  if (message) HoldOwnWindowForMessage();
  ExitWith(status);
}

void FatalIoError(int code, const std::string& path, const std::string& reason) {
  ReleaseConsole();
  WriteNotes();
  WriteErrorLine(code, path, reason);
  // The error above is the one reported, whether the screen goes out or not.
  WriteFinalScreen();
  HoldOwnWindowForMessage();
  ExitWith(ReportedErrorNumber(code));
}
