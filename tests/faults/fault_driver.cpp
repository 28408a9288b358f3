// Fault injection: build/catsclaw run in stream mode under the fault shim
// (fault_shim.cpp). Each scenario is run once clean with the shim logging
// every operation on the data files, the jump table and the report; then
// once more per logged operation and fault kind, failing that one operation.
// Every faulty run must end as a fatal I/O error does: the status of the
// fault, one line on standard error naming the number and the file, the
// final screen on standard output, the report holding exactly what was
// complete on disk before the fault and the data files untouched. A fault in
// an existence test is no error: it is a missing data file (or, for the
// report, one that is made again without losing a byte).
//
// Usage: test_faults <catsclaw> <fault shim> <catsclaw-table> <catsclaw-universe>
// (on a cross build the data tools are their launchers, and the program runs
// through the emulator with the shim preloaded into the emulated program).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faults/fault_errors.h"
#include "support/run_program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int ReadPastEndStatus = 100;
constexpr int DiskFullStatus = 101;
constexpr int StartRefusedStatus = 2;
constexpr int RunTimeoutSeconds = 10;  // a run takes milliseconds; more is a hang
// Reads of one open-close span beyond this many are sampled: the first, the
// last and an even spread between them.
constexpr size_t ReadSamplesPerSpan = 12;

const char* const DataFiles[] = {"xyplan.dat", "planet.nm", "catsclaw.dat"};

std::string ProgramPath, ShimPath, TablePath, UniversePath;

// One watched operation as the shim logs it.
struct Op {
  long Index = 0;
  std::string Name;  // open, read, write, lseek, fstat, ftruncate, close
  std::string File;
  int Fd = -1;
  long long Arg = 0;  // flags, count, offset, size or length
  long long Ret = 0;
  std::string Fault;
  std::string Line;
};

// Where the program's standard output and error go.
enum class Standard {
  Files,        // files the driver reads
  Closed,       // both closed: the program must never write into its own files
  ClosedPipes,  // pipes nobody reads: SIGPIPE must not change the status
};

struct Scenario;
int NormalEndStatus(const Scenario& s);

struct Scenario {
  std::string Title;
  std::string UniverseOptions;
  std::string Keys;
  std::vector<std::string> Args;
  std::string ReportName;                  // empty: no report
  std::optional<std::string> ReportStart;  // the report before the run; none: absent
  Standard Output = Standard::Files;
  std::string NameStart = {};  // when set: the start of every third planet name
  bool NoLocks = false;        // a file system without locks: every lock fails
};

struct Run {
  int Status = -1;  // exit status; -1 when ended by a signal
  int Signal = 0;
  std::string Output, Errors;
  std::vector<Op> Log;
  std::optional<std::string> Report;
};

// A normal end writes the final screen: to a pipe nobody reads that is a
// failed write of standard output.
int NormalEndStatus(const Scenario& s) { return s.Output == Standard::ClosedPipes ? EPIPE : 0; }

std::vector<Op> ParseLog(const std::string& text) {
  std::vector<Op> ops;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    Op op;
    op.Line = line;
    std::istringstream fields(line);
    std::string field;
    fields >> op.Index >> op.Name >> op.File;
    while (fields >> field) {
      const size_t eq = field.find('=');
      const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
      if (key == "fd")
        op.Fd = std::stoi(value);
      else if (key == "ret")
        op.Ret = std::stoll(value);
      else if (key == "fault")
        op.Fault = value;
      else
        op.Arg = std::stoll(value);
    }
    ops.push_back(op);
  }
  return ops;
}

// The environment of this process without anything of the shim's.
std::vector<std::string> BaseEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("QEMU_SET_ENV=", 0) == 0 ||
        entry.rfind("CATSCLAW_FAULT_", 0) == 0)
      continue;
    env.push_back(entry);
  }
  return env;
}

// Runs the program in `folder` under the shim; `at` 0 only logs.
Run RunOnce(const Scenario& s, const fs::path& folder, const fs::path& work, long at,
            const std::string& kind) {
  const fs::path keys = work / "keys", out = work / "out", err = work / "err", log = work / "log";
  fs::remove(log);
  std::vector<std::string> env = BaseEnvironment();
  // Under qemu-user the emulator itself must not preload the target's shim:
  // QEMU_SET_ENV gives the preload to the emulated program only.
  env.push_back((Emulated() ? "QEMU_SET_ENV=LD_PRELOAD=" : "LD_PRELOAD=") + ShimPath);
  env.push_back("CATSCLAW_FAULT_LOG=" + log.string());
  env.push_back("CATSCLAW_FAULT_REPORT=" + (s.ReportName.empty() ? "Catsclaw.txt" : s.ReportName));
  if (s.NoLocks) env.push_back("CATSCLAW_FAULT_NO_LOCKS=1");
  if (at > 0) {
    env.push_back("CATSCLAW_FAULT_AT=" + std::to_string(at));
    env.push_back("CATSCLAW_FAULT_KIND=" + kind);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = StartWords(ProgramPath);
  args.insert(args.end(), s.Args.begin(), s.Args.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string folderName = folder.string(), keysName = keys.string(), outName = out.string(),
                    errName = err.string();

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int in = ::open(keysName.c_str(), O_RDONLY);
    const int o = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 ||
        ::chdir(folderName.c_str()) != 0)
      ::_exit(127);
    if (s.Output == Standard::Closed) {
      ::close(1);
      ::close(2);
    } else if (s.Output == Standard::ClosedPipes) {
      int p[2];
      if (::pipe(p) != 0 || ::dup2(p[1], 1) < 0 || ::dup2(p[1], 2) < 0) ::_exit(127);
      ::close(p[0]);
      ::close(p[1]);
    }
    ::signal(SIGPIPE, SIG_DFL);
    // Nothing another thread has open leaks in: the program's descriptors
    // are then the same in every run.
    ::close_range(3, ~0u, 0);
    ::alarm(RunTimeoutSeconds);  // a hang ends as SIGALRM
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Run run;
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
  run.Output = ReadFile(out.string());
  run.Errors = ReadFile(err.string());
  run.Log = ParseLog(ReadFile(log.string()));
  if (!s.ReportName.empty() && fs::exists(folder / s.ReportName))
    run.Report = ReadFile((folder / s.ReportName).string());
  return run;
}

// Puts the report back as it was before the scenario.
void ResetReport(const Scenario& s, const fs::path& folder) {
  if (s.ReportName.empty()) return;
  fs::remove(folder / s.ReportName);
  if (s.ReportStart) WriteFile((folder / s.ReportName).string(), *s.ReportStart);
}

size_t CountLines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What one injected fault must leave.
struct Expectation {
  bool Fatal = true;
  int Status = 0;
  bool MissingFiles = false;  // ends at once with the missing-files line, naming the file on stderr
  bool SameAsClean = false;   // runs exactly as without the fault
  std::optional<std::string> Report;
};

struct Job {
  size_t Scenario = 0;
  size_t Op = 0;  // position in the clean log
  std::string Kind;
};

// Everything known about a scenario from its clean run.
struct Plan {
  Run Clean;
  fs::path Master;
  std::vector<bool> ExistenceTest;                      // per clean op
  std::vector<std::optional<std::string>> ReportAfter;  // the report after each clean op
};

int FaultStatus(const Op& op, const std::string& kind) {
  if (kind == "eof") return ReadPastEndStatus;
  if (kind == "short" || kind == "short-other" || kind == "enospc") return DiskFullStatus;
  if (op.Name == "open") return OpenFaultErrno;
  if (op.Name == "read") return ReadFaultErrno;
  if (op.Name == "write") return WriteFaultErrno;
  if (op.Name == "lseek") return SeekFaultErrno;
  if (op.Name == "fstat") return FstatFaultErrno;
  if (op.Name == "ftruncate") return FtruncateFaultErrno;
  return CloseFaultErrno;
}

std::vector<std::string> KindsFor(const Op& op) {
  if (op.Name == "read") return {"fail", "eof"};
  if (op.Name == "write") return {"fail", "short", "enospc", "short-other"};
  return {"fail"};
}

// The existence test opens a file (neither creating nor appending), asks
// what kind of file it is and closes it at once, or finds it absent. Nothing
// else opens a file that way and closes it unused, and in a clean run no
// other open fails.
std::vector<bool> FindExistenceTests(const std::vector<Op>& log) {
  std::vector<bool> marks(log.size(), false);
  for (size_t i = 0; i < log.size(); ++i) {
    const Op& op = log[i];
    if (op.Name != "open" || (op.Arg & (O_CREAT | O_APPEND))) continue;
    if (op.Ret < 0) {
      marks[i] = true;
      continue;
    }
    size_t next = i + 1;
    if (next < log.size() && log[next].Name == "fstat" && log[next].Fd == op.Ret) ++next;
    if (next < log.size() && log[next].Name == "close" && log[next].Fd == op.Ret)
      for (size_t k = i; k <= next; ++k) marks[k] = true;
  }
  return marks;
}

// The report's content after each operation of the clean run. The report is
// only appended to after its end-of-text mark is cut, so every byte written
// is the clean run's final report at that position.
std::optional<std::vector<std::optional<std::string>>> ReportStates(const Scenario& s,
                                                                    const Run& clean) {
  std::vector<std::optional<std::string>> states;
  std::optional<std::string> content = s.ReportStart;
  const std::string final = clean.Report.value_or("");
  for (const Op& op : clean.Log) {
    if (!s.ReportName.empty() && op.File == s.ReportName) {
      if (op.Name == "open" && op.Ret >= 0 && (op.Arg & O_CREAT) && !content) content = "";
      if (op.Name == "ftruncate" && content) content->resize(static_cast<size_t>(op.Arg));
      if (op.Name == "write" && op.Ret > 0 && content) {
        const size_t at = content->size();
        if (at + static_cast<size_t>(op.Ret) > final.size()) return std::nullopt;
        content->append(final, at, static_cast<size_t>(op.Ret));
      }
    }
    states.push_back(content);
  }
  if (content != clean.Report) return std::nullopt;
  return states;
}

Expectation Expect(const Scenario& s, const Plan& plan, size_t i, const std::string& kind) {
  const Op& op = plan.Clean.Log[i];
  Expectation e;
  if (plan.ExistenceTest[i]) {
    e.Fatal = false;
    if ((op.Name == "open" || op.Name == "fstat") && op.File != s.ReportName) {
      // A data file counts as missing; the report option was taken first.
      e.MissingFiles = true;
      e.Report = s.ReportStart;
      if (!s.ReportName.empty() && !e.Report) e.Report = "";
    } else {
      e.SameAsClean = true;
      e.Report = plan.Clean.Report;
    }
    return e;
  }
  e.Status = FaultStatus(op, kind);
  // Everything before the fault happened; the fault itself changes nothing
  // that stays (a partly written entry is taken back).
  e.Report = i == 0 ? s.ReportStart : plan.ReportAfter[i - 1];
  if (kind == "short-other" && e.Report) {
    // Another program appended after the half that went out: its line is not
    // ours to cut, so the half stays before it.
    const size_t half = static_cast<size_t>(op.Arg) / 2;
    *e.Report += plan.Clean.Report->substr(e.Report->size(), half) + OtherWriterLine;
  }
  return e;
}

std::string Show(const std::optional<std::string>& text) {
  if (!text) return "(no file)";
  std::string out;
  for (unsigned char c : *text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n\n    ";
    else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else
      out += static_cast<char>(c);
  }
  return out;
}

// The reasons a faulty run broke the rules; empty when it kept them.
std::vector<std::string> Check(const Scenario& s, const Plan& plan, const Job& job,
                               const fs::path& folder, const Run& run) {
  std::vector<std::string> wrong;
  const Op& op = plan.Clean.Log[job.Op];
  const Expectation e = Expect(s, plan, job.Op, job.Kind);
  if (run.Signal != 0) {
    wrong.push_back(run.Signal == SIGALRM
                        ? "hung (no end within " + std::to_string(RunTimeoutSeconds) + " s)"
                        : "ended by signal " + std::to_string(run.Signal));
    return wrong;
  }

  // The fault fired where the clean run had that operation, after the same
  // operations.
  const long at = op.Index;
  auto fired =
      std::find_if(run.Log.begin(), run.Log.end(), [&](const Op& o) { return o.Index == at; });
  if (fired == run.Log.end() || fired->Fault.empty() || fired->Name != op.Name ||
      fired->File != op.File) {
    wrong.push_back("the fault did not fire at operation " + op.Line);
    return wrong;
  }
  for (size_t k = 0; k < job.Op && k < run.Log.size(); ++k)
    if (run.Log[k].Line != plan.Clean.Log[k].Line) {
      wrong.push_back("the run went another way before the fault: " + run.Log[k].Line);
      return wrong;
    }

  // Output the driver cannot see is not checked; the files are.
  const bool seen = s.Output == Standard::Files;
  if (e.Fatal) {
    if (run.Status != e.Status)
      wrong.push_back("exit status " + std::to_string(run.Status) + ", expected " +
                      std::to_string(e.Status));
    const std::string path = (folder / op.File).string();
    const std::string line = FirstLine(run.Errors);
    if (!seen) {
    } else if (CountLines(run.Errors) != 1 || run.Errors.back() != '\n')
      wrong.push_back("standard error is not one line: \"" + run.Errors + "\"");
    else if (line.find(" " + std::to_string(e.Status) + " ") == std::string::npos ||
             line.find(path) == std::string::npos)
      wrong.push_back("the error line does not name " + std::to_string(e.Status) + " and " + path +
                      ": \"" + line + "\"");
    if (seen && CountLines(run.Output) != 25) wrong.push_back("the final screen is not 25 lines");
    // Ended at the fault: afterwards only the write that fails on the full
    // disk and the report's entry taken back (where it starts read back
    // without locks, its size looked at first), on the same file.
    for (auto o = fired + 1; o != run.Log.end(); ++o)
      if (o->Fd != fired->Fd ||
          (o->Name != "write" && o->Name != "fstat" && o->Name != "ftruncate" &&
           !(s.NoLocks && o->Name == "lseek")) ||
          op.Name != "write") {
        wrong.push_back("went on after the fault: " + o->Line);
        break;
      }
  } else {
    // Missing files end the start with status 2, unless the final screen
    // fails (its error number then).
    const int status = e.MissingFiles && NormalEndStatus(s) == 0 ? StartRefusedStatus
                                                                 : NormalEndStatus(s);
    if (run.Status != status)
      wrong.push_back("exit status " + std::to_string(run.Status) + ", expected " +
                      std::to_string(status));
    const std::string why =
        "Cat's-Claw: data file " + (folder / op.File).string() + " counted as missing: ";
    if (seen && e.MissingFiles &&
        (CountLines(run.Errors) != 1 || run.Errors.rfind(why, 0) != 0))
      wrong.push_back("standard error does not say which file is missing: \"" + run.Errors + "\"");
    if (seen && !e.MissingFiles && !run.Errors.empty())
      wrong.push_back("standard error: \"" + run.Errors + "\"");
    if (seen && e.MissingFiles && FirstLine(run.Output) != "One or more datafiles are missing!")
      wrong.push_back("no missing-files line: \"" + FirstLine(run.Output) + "\"");
    if (seen && e.SameAsClean && run.Output != plan.Clean.Output)
      wrong.push_back("the final screen differs from the clean run's");
  }
  if (run.Report != e.Report)
    wrong.push_back("report\n    " + Show(run.Report) + "\n  expected\n    " + Show(e.Report));
  for (const char* name : DataFiles)
    if (ReadFile((folder / name).string()) != ReadFile((plan.Master / name).string()))
      wrong.push_back(std::string(name) + " was changed");
  return wrong;
}

// The operations to fail: every one, except that a long run of reads inside
// one open-close span is sampled.
std::vector<size_t> Targets(const std::vector<Op>& log) {
  std::map<long, std::vector<size_t>> readsBySpan;  // by the index of the open
  std::map<int, long> openedAt;
  std::vector<size_t> targets;
  for (size_t i = 0; i < log.size(); ++i) {
    const Op& op = log[i];
    if (op.Name == "open" && op.Ret >= 0) openedAt[static_cast<int>(op.Ret)] = op.Index;
    if (op.Name == "read")
      readsBySpan[openedAt[op.Fd]].push_back(i);
    else
      targets.push_back(i);
  }
  for (const auto& [span, reads] : readsBySpan) {
    if (reads.size() <= ReadSamplesPerSpan) {
      targets.insert(targets.end(), reads.begin(), reads.end());
      continue;
    }
    for (size_t k = 0; k < ReadSamplesPerSpan; ++k)
      targets.push_back(reads[k * (reads.size() - 1) / (ReadSamplesPerSpan - 1)]);
  }
  std::sort(targets.begin(), targets.end());
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  return targets;
}

// File operations the shim does not wrap: a program that calls one of them
// would do file work the shim cannot see or fail.
const char* const UnwatchedCalls[] = {
    "pread",      "pread64",  "pwrite",     "pwrite64",   "readv",      "writev",
    "preadv",     "pwritev",  "creat",      "creat64",    "fopen",      "fopen64",
    "freopen",    "truncate", "truncate64", "__open_2",   "__open64_2", "__openat_2",
    "__read_chk", "__xstat",  "__fxstat",   "__fxstat64", "fdopen"};

// The unwatched file operations the program imports (nm -D); none, or an
// empty list when nm cannot be run.
std::vector<std::string> UnwatchedImports(bool& checked) {
  std::vector<std::string> found;
  checked = false;
  FILE* nm = ::popen(("nm -D --undefined-only '" + ProgramPath + "' 2>/dev/null").c_str(), "r");
  if (!nm) return found;
  char line[512];
  while (std::fgets(line, sizeof line, nm)) {
    checked = true;
    std::string symbol = line;
    symbol = symbol.substr(symbol.find_last_of(' ') + 1);
    symbol = symbol.substr(0, symbol.find_first_of("@\n"));
    for (const char* call : UnwatchedCalls)
      if (symbol == call) found.push_back(symbol);
  }
  ::pclose(nm);
  return found;
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(2);
  }
}

std::string Keys(std::initializer_list<std::string> parts) {
  std::string keys;
  for (const auto& p : parts) keys += p;
  return keys;
}

std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Four values typed into four fields; the fourth digit ends each field.
std::string Fields(int a, int b, int c, int d) {
  char digits[20];
  std::snprintf(digits, sizeof digits, "%04d%04d%04d%04d", a, b, c, d);
  return digits;
}

std::vector<Scenario> Scenarios() {
  const std::string F2 = Extended(60), F3 = Extended(61), F4 = Extended(62), F5 = Extended(63),
                    F6 = Extended(64), F10 = Extended(68), Down = Extended(80), Up = Extended(72),
                    FirstPage = Extended(117), Esc = "\x1b";
  const std::string dense = "--size 700 --origin 900,800 --seed 3";
  // clang-format off
  return {
      {"start-up", "", "", {}, "", std::nullopt},
      {"new report, one route", "", Fields(1000, 1000, 1000, 1500),
       {"-f"}, "Catsclaw.txt", std::nullopt},
      {"every reporting screen on an existing report", dense,
       Keys({Fields(1000, 1000, 1500, 1300),               // the main route
             F3, Fields(2000, 2000, 2030, 2040), Esc,      // direct jump
             F4, Fields(1000, 1000, 1400, 1200), Esc,      // towards target
             F2, " ",                                      // double jump
             F5, " ",                                      // reverse check, out of range
             F6, Down, Down, Up, FirstPage, Down, Esc,     // enhanced search and its pages
             F10, " ",                                     // help
             Fields(1000, 1000, 1300, 1180), F5, " ",      // a one-jump route, reverse check
             Esc}),
       {"-f", "route.txt"}, "route.txt", std::string("Earlier route\r\n  jump p.: (1;2)\r\n\r\n")},
      {"report ending in an end-of-text mark", "",
       Keys({Fields(1000, 1000, 1600, 1000), F5, " ", Esc}),
       {"-F"}, "Catsclaw.txt", std::string("Old entry\r\n\x1a")},
      {"end marks in planet names and two in the old report", dense,
       Keys({Fields(1000, 1000, 1300, 1180), F5, " ", F6, Esc, Fields(1000, 1000, 1500, 1300), Esc}),
       {"-f"}, "Catsclaw.txt", std::string("Old\x1a") + std::string(40, '.') + "\x1a",
       Standard::Files, std::string("Kru\x1axw\x1byr\x1a", 10)},
      {"standard output and error closed", "", Fields(1000, 1000, 1000, 1500),
       {"-f"}, "Catsclaw.txt", std::nullopt, Standard::Closed},
      {"standard output and error closed pipes", "", Fields(1000, 1000, 1000, 1500),
       {"-f"}, "Catsclaw.txt", std::nullopt, Standard::ClosedPipes},
      {"a report on a file system without locks", "",
       Keys({Fields(1000, 1000, 1000, 1500), Fields(1000, 1000, 1500, 1300), Esc}),
       {"-f"}, "Catsclaw.txt", std::string("Old entry\r\n"), Standard::Files, "", true},
  };
  // clang-format on
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <catsclaw> <fault shim> <catsclaw-table> <catsclaw-universe>\n",
                 argv[0]);
    return 2;
  }
  ProgramPath = fs::absolute(argv[1]).string();
  ShimPath = fs::absolute(argv[2]).string();
  TablePath = fs::absolute(argv[3]).string();
  UniversePath = fs::absolute(argv[4]).string();
  const auto started = std::chrono::steady_clock::now();
  bool failed = false;

  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/catsclaw-faults-XXXXXX";
  if (!::mkdtemp(pattern.data())) return 2;
  const fs::path root = fs::canonical(pattern);

  bool checked = false;
  const std::vector<std::string> unwatched = UnwatchedImports(checked);
  for (const auto& call : unwatched) {
    std::printf("FAIL: the program calls %s, which the fault shim does not wrap\n", call.c_str());
    failed = true;
  }
  if (!checked) std::printf("note: nm could not list the program's imports\n");

  const std::vector<Scenario> scenarios = Scenarios();
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
  std::vector<Plan> plans(scenarios.size());
  std::vector<Job> jobs;
  size_t logged = 0;

  for (size_t n = 0; n < scenarios.size(); ++n) {
    const Scenario& s = scenarios[n];
    Plan& plan = plans[n];
    plan.Master = root / ("data" + std::to_string(n));
    fs::create_directories(plan.Master);
    Shell(TablePath + " '" + (plan.Master / "catsclaw.dat").string() + "'");
    Shell(UniversePath + " --out '" + plan.Master.string() + "' " + s.UniverseOptions +
          " >/dev/null");
    if (!s.NameStart.empty()) {
      const std::string namesPath = (plan.Master / "planet.nm").string();
      std::string names = ReadFile(namesPath);
      for (size_t k = 0; k + 20 <= names.size(); k += 60) names.replace(k, s.NameStart.size(), s.NameStart);
      WriteFile(namesPath, names);
    }
    for (unsigned w = 0; w < workers; ++w) {
      const fs::path folder = root / ("w" + std::to_string(w)) / std::to_string(n);
      fs::create_directories(folder);
      for (const char* name : DataFiles) fs::copy_file(plan.Master / name, folder / name);
    }
    // Each worker's keys, output and log lie beside its run folder.
    for (unsigned w = 0; w < workers; ++w) {
      const fs::path work = root / ("w" + std::to_string(w) + "-" + std::to_string(n));
      fs::create_directories(work);
      WriteFile((work / "keys").string(), s.Keys);
    }
    const fs::path work = root / ("w0-" + std::to_string(n));
    const fs::path folder = root / "w0" / std::to_string(n);
    ResetReport(s, folder);
    plan.Clean = RunOnce(s, folder, work, 0, "");

    // The clean run must itself be clean, and the shim must see the files.
    const auto& log = plan.Clean.Log;
    auto seen = [&](const char* name, const char* file) {
      return std::any_of(log.begin(), log.end(),
                         [&](const Op& o) { return o.Name == name && o.File == file; });
    };
    std::vector<std::string> problems;
    if (plan.Clean.Status != NormalEndStatus(s) || !plan.Clean.Errors.empty() ||
        plan.Clean.Signal != 0)
      problems.push_back("the clean run ended with " + std::to_string(plan.Clean.Status) + ": " +
                         plan.Clean.Errors);
    for (const char* name : DataFiles)
      if (!seen("open", name) || !seen("close", name))
        problems.push_back(std::string("no operations seen on ") + name);
    if (!s.ReportName.empty() && !seen("open", s.ReportName.c_str()))
      problems.push_back("no operations seen on the report");
    plan.ExistenceTest = FindExistenceTests(log);
    const auto states = ReportStates(s, plan.Clean);
    if (!states)
      problems.push_back("the clean run's report is not its start plus what was written");
    else
      plan.ReportAfter = *states;
    if (!problems.empty()) {
      for (const auto& p : problems) std::printf("FAIL %s: %s\n", s.Title.c_str(), p.c_str());
      failed = true;
      continue;
    }
    logged += log.size();
    const size_t before = jobs.size();
    for (size_t i : Targets(log))
      for (const std::string& kind : KindsFor(log[i])) jobs.push_back({n, i, kind});
    std::map<std::string, int> counts;
    for (const Op& o : log) ++counts[o.Name];
    std::string summary;
    for (const auto& [name, count] : counts) summary += " " + name + " " + std::to_string(count);
    std::printf("scenario \"%s\": %zu operations (%s), %zu faults\n", s.Title.c_str(), log.size(),
                summary.c_str() + 1, jobs.size() - before);
  }

  // The operation classes the rules name must all have been hit somewhere.
  for (const char* name : {"open", "read", "write", "lseek", "fstat", "ftruncate", "close"}) {
    bool any = false;
    for (const Plan& p : plans)
      any = any || std::any_of(p.Clean.Log.begin(), p.Clean.Log.end(),
                               [&](const Op& o) { return o.Name == name; });
    if (!any) {
      std::printf("FAIL: no %s was seen in any scenario\n", name);
      failed = true;
    }
  }

  std::atomic<size_t> next{0};
  std::mutex lock;
  std::vector<std::string> failures;
  std::map<std::string, int> faultsByKind;
  auto worker = [&](unsigned w) {
    for (size_t j; (j = next++) < jobs.size();) {
      const Job& job = jobs[j];
      const Scenario& s = scenarios[job.Scenario];
      const fs::path folder = root / ("w" + std::to_string(w)) / std::to_string(job.Scenario);
      const fs::path work = root / ("w" + std::to_string(w) + "-" + std::to_string(job.Scenario));
      ResetReport(s, folder);
      const Op& op = plans[job.Scenario].Clean.Log[job.Op];
      const Run run = RunOnce(s, folder, work, op.Index, job.Kind);
      const std::vector<std::string> wrong = Check(s, plans[job.Scenario], job, folder, run);
      std::lock_guard<std::mutex> guard(lock);
      ++faultsByKind[op.Name + "/" + job.Kind];
      if (wrong.empty()) continue;
      std::string text = "FAIL " + s.Title + ": " + job.Kind + " at " + op.Line;
      for (const auto& why : wrong) text += "\n  " + why;
      failures.push_back(text);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) threads.emplace_back(worker, w);
  for (auto& t : threads) t.join();

  std::sort(failures.begin(), failures.end());
  for (size_t k = 0; k < failures.size() && k < 30; ++k) std::printf("%s\n", failures[k].c_str());
  if (failures.size() > 30) std::printf("... and %zu more\n", failures.size() - 30);

  std::string kinds;
  for (const auto& [name, count] : faultsByKind) kinds += " " + name + " " + std::to_string(count);
  std::printf("faults by operation/kind:%s\n", kinds.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const bool passed = !failed && failures.empty();
  std::printf(
      "fault injection: %zu scenarios, %zu operations logged, %zu faults injected, %s (%.1f s, %u "
      "workers)\n",
      scenarios.size(), logged, jobs.size(),
      passed ? "all passed" : (std::to_string(failures.size()) + " failed").c_str(), seconds,
      workers);
  std::error_code ignored;
  if (passed)
    fs::remove_all(root, ignored);
  else
    std::printf("run folders kept in %s\n", root.c_str());
  return passed ? 0 : 1;
}
