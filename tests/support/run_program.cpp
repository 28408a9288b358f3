/*
 * Starts programs of the build as child processes, with standard input, output and errors tied to
 * scratch files, and hands back what they wrote along with their exit status. The words that start
 * a program are used separately for a direct start, or quoted and joined for the shell that
 * MakeDataFiles uses. Quoting, temporary folders and the run itself have a Windows and a POSIX
 * form, chosen at compile time. Folders on the shared cleanup list last until the test program
 * ends, while a run deletes its scratch files before it returns.
 */
#include "support/run_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

std::string ProgramRun::Row(int row) const {
  std::istringstream lines(Output);
  std::string line;
  // Counting starts at 1, so row 0 and rows past the last line match nothing and give the empty
  // text below.
  for (int r = 1; std::getline(lines, line); ++r)
    if (r == row) return line;
  return "";
}

std::string BuiltFile(const std::string& name) {
#ifdef _WIN32
  // A Windows path with backslashes, as cmd.exe wants the program's name.
  std::string path = std::string(CATSCLAW_BINARY_DIR) + "\\" + name + ".exe";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
#else
  return std::string(CATSCLAW_BINARY_DIR) + "/" + name;
#endif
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
  for (const std::string& word : StartWords(BuiltFile(name))) {
#ifdef _WIN32
    // cmd.exe /c drops the first and the last quote of a command line that
    // starts with one: the program's name (which has no blank) goes bare.
    if (command.empty() && word.find_first_of(" \t\"&|<>^()") == std::string::npos) {
      command = word;
      continue;
    }
#endif
    command += (command.empty() ? "" : " ") + Quoted(word);
  }
  return command;
}

bool Emulated() { return EmulatorWords[0] != nullptr; }

#ifdef _WIN32
// One word of a Windows command line, as the C runtime splits it again:
// double quotes, a quote inside as \", backslashes before a quote doubled.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      quoted += c;
      continue;
    }
    // For \" in the text, one backslash is already copied and two more are added, so the quote
    // stands behind three: the first two read back as one backslash, the third escapes the quote.
    if (c == '"') quoted.append(backslashes + 1, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes, '\\');
  return quoted + "\"";
}

std::string MakeTempFolder() {
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "catsclaw-test-%08llx",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
    std::error_code error;
    // create_directory gives false for a name already taken, so a folder returned here is new; a
    // clash just draws another name, up to 100 times.
    if (std::filesystem::create_directory(base / name, error)) return (base / name).string();
  }
  throw std::runtime_error("no temporary folder could be made");
}
#else
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string MakeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/catsclaw-test-XXXXXX";
  // mkdtemp replaces the X's in the string's own buffer, so afterwards `pattern` holds the path of
  // the folder made.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
#endif

namespace {

struct FolderCleanup {
  std::vector<std::string> Folders;
  ~FolderCleanup() {
    std::error_code ignored;
    // The error_code form reports file system errors without throwing, and an exception leaving
    // this destructor would end the process; a folder that cannot be removed stays.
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
  // The first call makes the files and later calls only copy them; if making them throws, the
  // static stays unset and the next call tries again.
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
  // universeOptions goes in unquoted, so the shell splits it into separate options. The universe
  // tool is not started when the table tool fails.
  std::string universe =
      BuiltShellCommand("catsclaw-universe") + " --out " + Quoted(folder) + " " + universeOptions;
  if (std::system(table.c_str()) != 0 || std::system(universe.c_str()) != 0)
    throw std::runtime_error("making the data files failed");
}

#ifdef _WIN32
namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  // The length is passed without a terminator, so n counts just the text. A length of 0 would be
  // an error, hence the early return above.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// A file the child gets as a standard handle.
HANDLE InheritedFile(const std::string& path, bool forWriting) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(Wide(path).c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun RunProgram(const std::string& folder, const std::string& input,
                      const std::vector<std::string>& args) {
  return RunBuiltProgram("catsclaw", folder, input, args);
}

// Windows has no fork: the program starts with CreateProcess, its standard
// handles the files of the keys, the screen and the errors, in `folder`.
ProgramRun RunBuiltProgram(const std::string& name, const std::string& folder,
                           const std::string& input, const std::vector<std::string>& args) {
  // The keys live outside the folder, so the folder holds only what the
  // program itself makes.
  const std::string scratch = MakeTempFolder();
  const std::string inputPath = scratch + "\\keys", outPath = scratch + "\\out",
                    errPath = scratch + "\\err";
  WriteFile(inputPath, input);
  HANDLE in = InheritedFile(inputPath, false);
  HANDLE out = InheritedFile(outPath, true);
  HANDLE err = InheritedFile(errPath, true);
  std::string commandLine;
  const std::string program = BuiltFile(name);
  for (const std::string& word : StartWords(program)) commandLine += Quoted(word);
  for (const std::string& arg : args) commandLine += " " + Quoted(arg);
  // CreateProcessW may write into the command line, so it needs a buffer that can be changed.
  std::wstring wideCommand = Wide(commandLine);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process = {};
  ProgramRun run;
  if (::CreateProcessW(Wide(program).c_str(), wideCommand.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW, nullptr, Wide(folder).c_str(), &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    // An exception's code (0xC0000005, ...) is no exit.
    run.Status = status >= 0xC0000000u ? -1 : static_cast<int>(status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  } else {
    run.Status = 127;
  }
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  run.Output = ReadFile(outPath);
  run.Errors = ReadFile(errPath);
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return run;
}
#else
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
  // The child writes through these inherited descriptors and shares their file offsets with the
  // parent, which is why the parent seeks back to the start before ReadAll.
  int outFd = ::mkstemp(outName);
  int errFd = ::mkstemp(errName);
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(inputPath.c_str(), O_RDONLY);
    ::dup2(in, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    // _exit, not exit: the child is a copy of the test program, and a normal exit would run the
    // cleanup and remove folders the parent still uses.
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    // execv does no PATH search and runs after the chdir, so a relative first word would be looked
    // up from `folder`.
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
  // A child ended by a signal gives -1, while 127 can also mean that chdir or execv failed.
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

#endif

// Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
// text, not an exception.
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
