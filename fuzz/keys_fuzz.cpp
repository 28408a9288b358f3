// Random key streams through the whole program, as in stream mode, on a
// dense universe with the report option on: every byte is one key code.
// With sound data files in a writable folder nothing may fail, so every run
// must end with status 0 and leave the report file that start-up creates.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WriteDenseUniverse();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each run starts without a report, so the file stays small.
  PutFile("Catsclaw.txt", "", false);
  const std::string keys(reinterpret_cast<const char*>(data), size);
  const FuzzRun run = RunWholeProgram(keys, {"-f"});
  CheckRun(run, {0});
  if (!std::filesystem::exists(WorkFolder() + "/Catsclaw.txt"))
    Finding("no report file after a run with -f", run);
  return 0;
}
