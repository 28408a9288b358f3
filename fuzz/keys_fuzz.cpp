// Random key streams through the whole program, as in stream mode, on a
// dense universe with the report option on: every byte is one key code.
// With sound data files in a writable folder nothing may fail, so every run
// must end with status 0 and keep the old report whole with every entry
// after it. A third of the names hold end-of-text marks and an escape.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "harness.h"

namespace {

// An old report with two end-of-text marks close together, as old editors
// leave them: only the last may go.
const std::string OldReport = std::string("*an older entry\x1a", 16) + std::string(40, '.') + "\x1a";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WriteDenseUniverse();
  // Names holding end-of-text marks and control bytes go into the F5 and F6
  // entries byte for byte; nothing after them may ever be cut.
  std::string names = FileContent("planet.nm");
  for (int k = 0; k < 500; k += 3) names.replace(static_cast<size_t>(k) * 20, 10, "Kru\x1axw\x1byr\x1a", 10);
  PutFile("planet.nm", names);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each run starts with the same small report, so the file stays small.
  PutFile("Catsclaw.txt", OldReport);
  const std::string keys(reinterpret_cast<const char*>(data), size);
  const FuzzRun run = RunWholeProgram(keys, {"-f"});
  CheckRun(run, {0});
  if (!std::filesystem::exists(WorkFolder() + "/Catsclaw.txt"))
    Finding("no report file after a run with -f", run);
  const std::string report = FileContent("Catsclaw.txt");
  CheckReportKept(OldReport, report, run);
  // Every entry ends with a line end, so the report does too.
  if (report != OldReport &&
      report.compare(report.size() - 2, 2, "\r\n") != 0)
    Finding("the report does not end with a whole entry", run);
  return 0;
}
