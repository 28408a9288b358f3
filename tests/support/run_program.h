// End-to-end helpers: temporary folders, data files made by our own tools,
// and runs of build/catsclaw in stream mode.
#pragma once
#include <string>
#include <vector>

struct ProgramRun {
  int Status = -1;     // exit status, or -1 when the program did not exit normally
  std::string Output;  // standard output: the final screen in stream mode
  std::string Errors;  // standard error
  // Row `row` (1-based) of the final screen, as UTF-8 text.
  std::string Row(int row) const;
};

// Path of a file built into the build folder (for example "catsclaw").
std::string BuiltFile(const std::string& name);

// The words that start a program of the build at `path`: the path itself,
// on a cross build behind the emulator's words.
std::vector<std::string> StartWords(const std::string& path);
// The same as a shell command line, for the built file `name`.
std::string BuiltShellCommand(const std::string& name);
// True on a cross build, whose programs run through the emulator.
bool Emulated();

// `text` quoted as one shell word.
std::string Quoted(const std::string& text);

// A new empty folder under the system's temporary folder.
std::string MakeTempFolder();

// A new empty folder, removed with all it holds when the test program ends.
std::string NewFolderRemovedAtExit();

// A new folder (removed at exit) with copies of the three data files our own
// tools make: the default universe, made once per test program.
std::string DataFolderCopy();

// Writes catsclaw.dat, xyplan.dat and planet.nm into `folder` with our own
// data tools; `universeOptions` are extra options for catsclaw-universe.
void MakeDataFiles(const std::string& folder, const std::string& universeOptions = "");

// Runs build/catsclaw in `folder` with `input` as its key codes.
ProgramRun RunProgram(const std::string& folder, const std::string& input,
                      const std::vector<std::string>& args = {});

// The same for any program of the build folder ("catsclaw-map", ...).
ProgramRun RunBuiltProgram(const std::string& name, const std::string& folder,
                           const std::string& input, const std::vector<std::string>& args = {});

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
