// catsclaw-table: writes our jump-vector table, or checks any table against
// the rules of lib/jump_table.h.
//   catsclaw-table FILE           write the table to FILE
//   catsclaw-table --check FILE   name every record that breaks a rule
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/jump_table.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: catsclaw-table FILE\n"
               "       catsclaw-table --check FILE\n"
               "Writes the jump-vector table catsclaw.dat to FILE, or checks FILE against\n"
               "the table's rules and names every record that breaks one.\n");
  return 2;
}

int Check(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(path, &bytes, &error)) {
    std::fprintf(stderr, "catsclaw-table: %s\n", error.c_str());
    return 1;
  }
  const auto problems = CheckJumpTable(bytes);
  for (const TableProblem& problem : problems)
    std::printf("%s: %s\n", path.c_str(), DescribeProblem(problem).c_str());
  if (!problems.empty()) {
    std::printf("%s: %zu problem%s\n", path.c_str(), problems.size(),
                problems.size() == 1 ? "" : "s");
    return 1;
  }
  std::printf("%s: %zu records (record 1 a placeholder), every rule holds\n", path.c_str(),
              bytes.size() / JumpRecordSize);
  return 0;
}

int Write(const std::string& path) {
  const std::string bytes = EncodeJumpTable(BuildJumpTable());
  // Never write a table that breaks its own rules (--check tries every start).
  const auto problems = CheckJumpTable(bytes, StartRange::Sample);
  if (!problems.empty()) {
    for (const TableProblem& problem : problems)
      std::fprintf(stderr, "catsclaw-table: generated %s\n", DescribeProblem(problem).c_str());
    return 1;
  }
  std::string error;
  if (!WriteFileBytes(path, bytes, &error)) {
    std::fprintf(stderr, "catsclaw-table: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2]);
  if (argc == 2 && argv[1][0] != '-') return Write(argv[1]);
  return Usage();
}
