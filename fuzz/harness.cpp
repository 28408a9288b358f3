#include "harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "os/program_end.h"
#include "screen/console.h"
#include "frontends/stream_backend.h"
#include "lib/jump_table.h"
#include "lib/universe.h"
#include "navigation/navigation.h"
#include "shell/course.h"
#include "search/reverse_check.h"
#include "services/report.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "support/script_backend.h"
#include "tools/tool_forms.h"
#include "universe/planet_table.h"

namespace {

std::string Folder;

void RemoveWorkFolder() {
  std::error_code ignored;
  if (!Folder.empty()) std::filesystem::remove_all(Folder, ignored);
}

// Every global the program reads before writing it, back to the value it has
// when a process starts. The start-up sets the rest itself (console, flags,
// the main coordinates); what it leaves alone would otherwise carry one
// run's course, planets, file bindings or scan results into the next.
void ResetProgramState() {
  Session = ShellSession{};
  Course = CourseState{};
  std::fill(std::begin(PlanetTable), std::end(PlanetTable), PlanetRecord{});
  PlanetCoordinateFilePath.clear();
  PlanetNameFilePath.clear();
  JumpVectorFilePath.clear();
  ReportFilePath.clear();
}

// The descriptors open in this process.
std::set<int> OpenDescriptors() {
  std::set<int> fds;
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return fds;
  const int own = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != own) fds.insert(fd);
  }
  ::closedir(dir);
  return fds;
}

// A fatal I/O error ends the program by throwing through the file operation,
// so the file it had open is never closed: the process would run out of
// descriptors after a few thousand such runs. Returns how many were left.
int CloseDescriptorsOpenedSince(const std::set<int>& before) {
  int left = 0;
  for (int fd : OpenDescriptors())
    if (!before.count(fd)) {
      ::close(fd);
      ++left;
    }
  return left;
}

}  // namespace

const std::string& WorkFolder() {
  if (Folder.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base && *base ? base : "/tmp") + "/catsclaw-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("catsclaw fuzz: work folder");
      std::abort();
    }
    Folder = pattern;
    std::atexit(RemoveWorkFolder);
  }
  return Folder;
}

void PutFile(const std::string& name, const std::string& content, bool present) {
  const std::string path = WorkFolder() + "/" + name;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (!present) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) {
    std::perror(("catsclaw fuzz: writing " + path).c_str());
    std::abort();
  }
}

std::string FileContent(const std::string& name) {
  std::ifstream in(WorkFolder() + "/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteDenseUniverse() {
  UniverseOptions options;
  options.Width = options.Height = 700;
  std::string error;
  if (!WriteUniverseFiles(WorkFolder(), GenerateUniverse(options), &error)) {
    std::fprintf(stderr, "catsclaw fuzz: %s\n", error.c_str());
    std::abort();
  }
  PutFile("catsclaw.dat", EncodeJumpTable(BuildJumpTable()));
}

FuzzRun RunWholeProgram(const std::string& keys, const std::vector<std::string>& args) {
  // The program works in the current directory; the fuzzer's own paths
  // (corpus, artifacts) may be relative to the one it was started in.
  const int startFolder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (startFolder < 0 || ::chdir(WorkFolder().c_str()) != 0) {
    std::perror("catsclaw fuzz: entering the work folder");
    std::abort();
  }
  ResetProgramState();
  const std::set<int> before = OpenDescriptors();
  ScriptBackend& backend = StartConsole(keys);

  std::vector<std::string> copies = args;
  std::string program = "catsclaw";
  std::vector<char*> argv{program.data()};
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The program's error line goes to a buffer the checks read. Only the C
  // stream is swapped: descriptor 2 stays, so sanitizer and libFuzzer reports
  // still reach the terminal.
  char* errors = nullptr;
  size_t errorsLength = 0;
  FILE* capture = ::open_memstream(&errors, &errorsLength);
  FILE* const realStderr = stderr;
  if (capture) stderr = capture;

  FuzzRun run;
  bool ended = false;
  try {
    RunProgramWithConsole(static_cast<int>(argv.size()) - 1, argv.data());
  } catch (const ProgramEnded& end) {
    run.Status = end.Status;
    ended = true;
  }

  stderr = realStderr;
  if (capture) {
    std::fclose(capture);
    run.Errors.assign(errors, errorsLength);
    std::free(errors);
  }
  run.FilesLeftOpen = CloseDescriptorsOpenedSince(before);
  if (::fchdir(startFolder) != 0) {
    std::perror("catsclaw fuzz: leaving the work folder");
    std::abort();
  }
  ::close(startFolder);
  run.Shutdowns = backend.Shutdowns;
  run.CodesRead = backend.CodesRead;
  run.Screen = ScreenAsUtf8Text(Screen());
  if (!ended) Finding("the program returned instead of ending", run);
  return run;
}

void CheckRun(const FuzzRun& run, std::initializer_list<int> allowed) {
  if (run.Shutdowns != 1) Finding("the console was not handed back exactly once", run);
  if (std::count(run.Screen.begin(), run.Screen.end(), '\n') != 25)
    Finding("the final screen is not 25 lines", run);
  // Standard error: the reasons for data files counted as missing (only
  // when they are), then after a non-zero status its one fatal line.
  std::vector<std::string> lines;
  std::istringstream text(run.Errors);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  if (!run.Errors.empty() && run.Errors.back() != '\n') Finding("standard error ends inside a line", run);
  const bool missingShown = run.Screen.rfind("One or more datafiles are missing!\n", 0) == 0;
  const bool syntaxShown = run.Screen.find("Syntax: Catsclaw [-f Name]") != std::string::npos;
  // A start refused (data files missing, the syntax line) ends with its own
  // status and no fatal line.
  const bool refused = run.Status == StartRefusedStatus && (missingShown || syntaxShown);
  const bool endedNormally = run.Status == 0 || refused;
  const size_t notes = endedNormally || lines.empty() ? lines.size() : lines.size() - 1;
  for (size_t k = 0; k < notes; ++k)
    if (lines[k].rfind("Cat's-Claw: data file ", 0) != 0 ||
        lines[k].find(" counted as missing: ") == std::string::npos ||
        (endedNormally && !missingShown))
      Finding("something else than missing data files on standard error", run);
  if (endedNormally) {
    // Only a fatal error may leave a file open (the process ends there).
    if (run.FilesLeftOpen != 0) Finding("a file left open by a run that ended normally", run);
  } else {
    const std::string start = "Cat's-Claw: fatal I/O error " + std::to_string(run.Status) + " (";
    if (lines.empty() || lines.back().rfind(start, 0) != 0)
      Finding("a non-zero status without its one fatal line", run);
  }
  if (std::find(allowed.begin(), allowed.end(), run.Status) == allowed.end())
    Finding("an exit status this run does not allow", run);
}

void Finding(const std::string& what, const FuzzRun& run) {
  std::fprintf(stderr,
               "\n==catsclaw fuzz== %s\n  status %d, shutdowns %d, key codes read %d, files left open %d\n"
               "  standard error: %s\n  final screen:\n%s\n",
               what.c_str(), run.Status, run.Shutdowns, run.CodesRead, run.FilesLeftOpen,
               run.Errors.empty() ? "(empty)" : run.Errors.c_str(), run.Screen.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string WithoutTrailingMarks(std::string report) {
  while (!report.empty() && report.back() == '\x1a') report.pop_back();
  return report;
}

void CheckReportKept(const std::string& before, const std::string& after, const FuzzRun& run) {
  const std::string kept = WithoutTrailingMarks(before);
  if (after.compare(0, kept.size(), kept) != 0 || after.size() < kept.size())
    Finding("the report lost what it held before the run (only end marks that end it may go)",
            run);
}
