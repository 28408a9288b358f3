// What the fuzz targets share: whole runs of the program in the fuzzer's
// process, each starting from the global state a fresh process has, and the
// checks every run must pass. A failed check aborts, which libFuzzer reports
// as a finding with the input that caused it.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

struct FuzzRun {
  int Status = -1;     // the exit status the program asked for
  int Shutdowns = 0;   // times the console was handed back
  int CodesRead = 0;   // key codes the program took
  int FilesLeftOpen = 0;  // descriptors the run opened and did not close
  std::string Screen;  // the final screen as stream mode writes it
  std::string Errors;  // what the program wrote to standard error
};

// The folder of this process's runs, made new under TMPDIR at the first call
// and removed when the process ends normally.
const std::string& WorkFolder();

// Writes a file of the work folder (replacing it); removes it when `present`
// is false.
void PutFile(const std::string& name, const std::string& content, bool present = true);
std::string FileContent(const std::string& name);

// Writes the three data files of a dense universe into the work folder, made
// by our own data tools: 500 planets on 700 x 700 LY from (1000, 1000)
// (seed 1) and our jump-vector table.
void WriteDenseUniverse();

// Runs the whole program in the work folder (as its current directory, the
// caller's is restored after) with `keys` as its input (one
// code per byte, as in stream mode) and `args` as its parameters.
FuzzRun RunWholeProgram(const std::string& keys, const std::vector<std::string>& args);

// The checks of every run: the console handed back exactly once, a final
// screen of 25 lines, on standard error only the reasons for data files
// counted as missing (after status 0 only with the missing-files line on the
// screen) and after a non-zero status its one fatal line last, no file left
// open after status 0, and the status among `allowed`.
void CheckRun(const FuzzRun& run, std::initializer_list<int> allowed);

// The report `before` the run with its trailing end-of-text marks cut, the
// padding old editors leave.
std::string WithoutTrailingMarks(std::string report);

// Nothing the report held before the run is lost: `after` starts with it
// (less its trailing end-of-text marks).
void CheckReportKept(const std::string& before, const std::string& after, const FuzzRun& run);

// Stops the fuzzer: prints `what` with the run's outcome and aborts.
[[noreturn]] void Finding(const std::string& what, const FuzzRun& run);
