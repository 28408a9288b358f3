// catsclaw-table: writes our jump-vector table, or checks any table against
// the rules of lib/jump_table.h.
//   catsclaw-table FILE           write the table to FILE
//   catsclaw-table --check FILE   name every record that breaks a rule
//   catsclaw-table --help | --version
#include <cstdio>
#include <cstring>
#include <string>

#include "info/tool_info.h"
#include "lib/jump_table.h"

namespace {

const ToolInfo Tool = {
    "catsclaw-table",
    "usage: catsclaw-table FILE\n"
    "       catsclaw-table --check FILE\n"
    "       catsclaw-table --help | --version\n"
    "Writes the jump-vector table catsclaw.dat to FILE, or checks FILE against\n"
    "the table's rules and names every record that breaks one.\n"};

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
  int status = 0;
  if (WriteToolInfo(Tool, argc, argv, &status)) return status;
  if (argc < 2) return ToolUsageError(Tool, "FILE or --check FILE is required");
  const std::string first = argv[1];
  if (first == "--check") {
    if (argc < 3) return ToolUsageError(Tool, "missing FILE after --check");
    if (argc > 3) return ToolUsageError(Tool, std::string("unexpected parameter ") + argv[3]);
    return Check(argv[2]);
  }
  if (first.size() > 1 && first[0] == '-') return ToolUsageError(Tool, "unknown option " + first);
  if (argc > 2) return ToolUsageError(Tool, std::string("unexpected parameter ") + argv[2]);
  return Write(first);
}
