// catsclaw-table: writes our jump-vector table, or checks any table against
// the rules of lib/jump_table.h.
//   catsclaw-table [--force] FILE   write the table to FILE
//   catsclaw-table --check FILE     name every record that breaks a rule
//   catsclaw-table --help | --version
#include <cstdio>
#include <cstring>
#include <string>

#include "info/tool_files.h"
#include "info/tool_info.h"
#include "lib/jump_table.h"

namespace {

const ToolInfo Tool = {
    "catsclaw-table",
    "usage: catsclaw-table [--force] FILE\n"
    "       catsclaw-table --check FILE\n"
    "       catsclaw-table --help | --version\n"
    "Writes the jump-vector table catsclaw.dat to FILE, or checks FILE against\n"
    "the table's rules and names every record that breaks one.\n"
    "  --force  replace FILE when it exists (it is written whole or not at all)\n"};

// The largest table --check reads: far more records than any table of
// sound directions can have (ours holds about 3,000).
constexpr size_t CheckedTableLimit = 1 << 20;

int Check(const std::string& path) {
  std::string bytes;
  FileFailure failure;
  if (!ReadInputFile(path, "the table", CheckedTableLimit, false, &bytes, &failure))
    return ToolFailure(Tool, failure.Status, failure.Message);
  const std::string shown = ShownPath(path);
  const auto problems = CheckJumpTable(bytes);
  std::string out;
  for (const TableProblem& problem : problems)
    out += shown + ": " + DescribeProblem(problem) + "\n";
  if (!problems.empty())
    out += shown + ": " + std::to_string(problems.size()) + " problem" +
           (problems.size() == 1 ? "" : "s") + "\n";
  else
    out += shown + ": " + std::to_string(bytes.size() / JumpRecordSize) +
           " records (record 1 a placeholder), every rule holds\n";
  if (!WriteStandardOutput(out, &failure)) return ToolFailure(Tool, failure.Status, failure.Message);
  return problems.empty() ? 0 : 1;
}

int Write(const std::string& path, bool force) {
  const std::string bytes = EncodeJumpTable(BuildJumpTable());
  // Never write a table that breaks its own rules (--check tries every start).
  const auto problems = CheckJumpTable(bytes, StartRange::Sample);
  if (!problems.empty()) {
    for (const TableProblem& problem : problems)
      std::fprintf(stderr, "catsclaw-table: generated %s\n", DescribeProblem(problem).c_str());
    return 1;
  }
  OutputRules rules;
  rules.WritableGameFiles = {"catsclaw.dat"};
  rules.ReplaceExisting = force;
  FileFailure failure;
  if (!WriteOutputs({{path, bytes}}, rules, &failure))
    return ToolFailure(Tool, failure.Status, failure.Message);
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
  const bool force = first == "--force";
  const int at = force ? 2 : 1;
  if (argc <= at) return ToolUsageError(Tool, "FILE is required");
  const std::string file = argv[at];
  if (file.size() > 1 && file[0] == '-') return ToolUsageError(Tool, "unknown option " + file);
  if (argc > at + 1) return ToolUsageError(Tool, std::string("unexpected parameter ") + argv[at + 1]);
  return Write(file, force);
}
