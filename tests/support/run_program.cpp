#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string ProgramRun::Row(int row) const {
  std::istringstream lines(Output);
  std::string line;
  for (int r = 1; std::getline(lines, line); ++r)
    if (r == row) return line;
  return "";
}

std::string BuiltFile(const std::string& name) {
  return std::string(CATSCLAW_BINARY_DIR) + "/" + name;
}

// The emulator's words, ending in nullptr (made by tests/CMakeLists.txt).
extern const char* const EmulatorWords[];

std::vector<std::string> StartWords(const std::string& path) {
  std::vector<std::string> words;
  for (const char* const* w = EmulatorWords; *w; ++w) words.push_back(*w);
  words.push_back(path);
  return words;
}

std::string BuiltShellCommand(const std::string& name) {
  std::string command;
  for (const std::string& word : StartWords(BuiltFile(name)))
    command += (command.empty() ? "" : " ") + Quoted(word);
  return command;
}

bool Emulated() { return EmulatorWords[0] != nullptr; }

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string MakeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/catsclaw-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

namespace {

struct FolderCleanup {
  std::vector<std::string> Folders;
  ~FolderCleanup() {
    std::error_code ignored;
    for (const auto& f : Folders) std::filesystem::remove_all(f, ignored);
  }
};

FolderCleanup& Cleanup() {
  static FolderCleanup cleanup;
  return cleanup;
}

}  // namespace

std::string NewFolderRemovedAtExit() {
  std::string folder = MakeTempFolder();
  Cleanup().Folders.push_back(folder);
  return folder;
}

std::string DataFolderCopy() {
  static const std::string made = [] {
    std::string folder = NewFolderRemovedAtExit();
    MakeDataFiles(folder);
    return folder;
  }();
  std::string folder = NewFolderRemovedAtExit();
  for (const char* name : {"xyplan.dat", "planet.nm", "catsclaw.dat"})
    std::filesystem::copy_file(made + "/" + name, folder + "/" + name);
  return folder;
}

void MakeDataFiles(const std::string& folder, const std::string& universeOptions) {
  std::string table = BuiltShellCommand("catsclaw-table") + " " + Quoted(folder + "/catsclaw.dat");
  std::string universe =
      BuiltShellCommand("catsclaw-universe") + " --out " + Quoted(folder) + " " + universeOptions;
  if (std::system(table.c_str()) != 0 || std::system(universe.c_str()) != 0)
    throw std::runtime_error("making the data files failed");
}

namespace {

std::string ReadAll(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace

ProgramRun RunProgram(const std::string& folder, const std::string& input,
                      const std::vector<std::string>& args) {
  return RunBuiltProgram("catsclaw", folder, input, args);
}

ProgramRun RunBuiltProgram(const std::string& name, const std::string& folder,
                           const std::string& input, const std::vector<std::string>& args) {
  // The keys live outside the folder, so the folder holds only what the
  // program itself makes.
  char keysName[] = "/tmp/catsclaw-keys-XXXXXX";
  ::close(::mkstemp(keysName));
  std::string inputPath = keysName;
  WriteFile(inputPath, input);
  char outName[] = "/tmp/catsclaw-out-XXXXXX";
  char errName[] = "/tmp/catsclaw-err-XXXXXX";
  int outFd = ::mkstemp(outName);
  int errFd = ::mkstemp(errName);
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(inputPath.c_str(), O_RDONLY);
    ::dup2(in, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<std::string> words = StartWords(BuiltFile(name));
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramRun run;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ::lseek(outFd, 0, SEEK_SET);
  ::lseek(errFd, 0, SEEK_SET);
  run.Output = ReadAll(outFd);
  run.Errors = ReadAll(errFd);
  ::close(outFd);
  ::close(errFd);
  ::unlink(outName);
  ::unlink(errName);
  ::unlink(inputPath.c_str());
  return run;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}
