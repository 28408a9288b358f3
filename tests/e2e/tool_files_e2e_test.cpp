// The player's files in the hands of the programs that write them: no tool
// writes over a file it reads or a game file it is not meant to write, every
// output is written whole or not at all (also under kill -9), inputs that
// are no regular file or too large end the tool at once, output errors are
// a non-zero status and paths reach standard error escaped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The environment entry that preloads the fault shim into a program of the
// build: under qemu-user into the emulated program, not the emulator.
std::string PreloadShim() {
  return std::string(Emulated() ? "QEMU_SET_ENV=LD_PRELOAD=" : "LD_PRELOAD=") + CATSCLAW_FAULT_SHIM;
}

struct Outcome {
  int Status = -1;  // exit status; -1 when ended by a signal
  int Signal = 0;
  std::string Errors;
  long MaxResidentKb = 0;
};

struct Start {
  std::string Folder;
  std::string Program;  // a program of the build: "catsclaw-map"
  std::vector<std::string> Args;
  std::vector<std::string> Env = {};  // NAME=value added to the environment
  // Where standard output goes; empty: a file of its own; ClosedPipe: a
  // pipe nobody reads, SIGPIPE at its default as a shell's pipe leaves it;
  // IgnoredClosedPipe: the same with SIGPIPE ignored, as some callers leave it.
  std::string Output = "";
  std::string Input = "/dev/null";
};

// A tool takes milliseconds natively; more than this is a hang even on the
// slowest builds (sanitizers, emulation).
const std::string ClosedPipe = "(a closed pipe)";
const std::string IgnoredClosedPipe = "(a closed pipe, SIGPIPE ignored)";
bool IsClosedPipe(const std::string& output) {
  return output == ClosedPipe || output == IgnoredClosedPipe;
}

constexpr unsigned HangSeconds = 180;

Outcome RunIn(const Start& s) {
  char errName[] = "/tmp/catsclaw-err-XXXXXX";
  const int errFd = ::mkstemp(errName);
  char outName[] = "/tmp/catsclaw-out-XXXXXX";
  ::close(::mkstemp(outName));
  const std::string output = s.Output.empty() ? outName : s.Output;
  std::vector<std::string> words = StartWords(BuiltFile(s.Program));
  words.insert(words.end(), s.Args.begin(), s.Args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = s.Env;
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(s.Input.c_str(), O_RDONLY);
    int out = -1;
    int pipeEnds[2] = {-1, -1};
    if (IsClosedPipe(s.Output) && ::pipe(pipeEnds) == 0) {
      ::close(pipeEnds[0]);
      out = pipeEnds[1];
    } else if (!IsClosedPipe(s.Output)) {
      out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(errFd, 2) < 0 ||
        ::chdir(s.Folder.c_str()) != 0)
      ::_exit(127);
    for (char* e : envp)
      if (e) ::putenv(e);
    ::signal(SIGPIPE, s.Output == IgnoredClosedPipe ? SIG_IGN : SIG_DFL);
    ::alarm(HangSeconds);
#if !defined(__SANITIZE_ADDRESS__)
    // A tool that reads without bound fails here instead of filling the
    // machine's memory.
    const struct rlimit memory = {1UL << 31, 1UL << 31};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  ::wait4(pid, &status, 0, &usage);
  Outcome o;
  if (WIFEXITED(status)) o.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) o.Signal = WTERMSIG(status);
  o.MaxResidentKb = usage.ru_maxrss;
  ::close(errFd);
  o.Errors = ReadFile(errName);
  ::unlink(errName);
  ::unlink(outName);
  return o;
}

// A character device node in `folder` like the system's /dev/null (1, 3) or
// /dev/zero (1, 5), so that a tool that wrongly replaces or reads it harms
// no device of the machine; empty when nodes cannot be made here.
std::string DeviceNode(const std::string& folder, const char* name, unsigned minor) {
  const std::string path = folder + "/" + name;
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return "";
  return path;
}

std::string Describe(const Outcome& o) {
  return "status " + std::to_string(o.Status) + " signal " + std::to_string(o.Signal) +
         ", stderr: " + o.Errors;
}

// Every regular file of `folder` and its bytes (symbolic links as such).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink())
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[name] = ReadFile(entry.path().string());
    else
      files[name] = "(not a regular file)";
  }
  return files;
}

// The names of the files in which two snapshots differ, for messages.
std::string Differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += " " + name;
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += " " + name + " (new)";
  return names;
}

// A game folder with a report of one entry.
std::string GameFolder() {
  const std::string folder = DataFolderCopy();
  RunProgram(folder, "1000100019001700\x1b", {"-f"});
  return folder;
}

bool HoldsRawControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\n') || b == 0x7f;
  });
}

TEST(ToolFiles, NoProgramWritesOverAFileItReadsOrAGameFileItIsNotMeantToWrite) {
  struct Case {
    const char* Title;
    const char* Setup;  // shell commands run in the folder first
    std::string Program;
    std::vector<std::string> Args;
    std::vector<std::string> Named;  // what the refusal's line names
  };
  const Case cases[] = {
      {"the map over its report", "", "catsclaw-map", {"--report", "Catsclaw.txt", "--out", "Catsclaw.txt"},
       {"Catsclaw.txt", "the report"}},
      {"the map over the coordinates", "", "catsclaw-map", {"--out", "xyplan.dat"}, {"xyplan.dat"}},
      {"the map over the table it does not read", "", "catsclaw-map", {"--out", "catsclaw.dat"},
       {"catsclaw.dat"}},
      {"the map over a hard link to the names", "ln planet.nm names", "catsclaw-map",
       {"--out", "names"}, {"names", "planet.nm"}},
      {"the map through a symbolic link to its report", "ln -s Catsclaw.txt map.svg",
       "catsclaw-map", {"--out", "map.svg"}, {"map.svg", "Catsclaw.txt"}},
      {"the table over the names, even with --force", "", "catsclaw-table", {"--force", "planet.nm"},
       {"planet.nm"}},
      {"the table over a hard link to the coordinates", "ln xyplan.dat t.dat", "catsclaw-table",
       {"--force", "t.dat"}, {"t.dat", "xyplan.dat"}},
      {"the universe over a hard link to the table",
       "mkdir u && cp planet.nm u/ && ln catsclaw.dat u/xyplan.dat", "catsclaw-universe",
       {"--force", "--out", "u"}, {"u/xyplan.dat", "catsclaw.dat"}},
      {"the universe's two files one file", "mkdir u && cp planet.nm u/ && ln u/planet.nm u/xyplan.dat",
       "catsclaw-universe", {"--force", "--out", "u"}, {"u/planet.nm", "u/xyplan.dat"}},
      {"a report that is the names", "", "catsclaw", {"-f", "planet.nm"}, {"planet.nm"}},
      {"a report linked to the table", "ln -s catsclaw.dat route.txt", "catsclaw",
       {"-f", "route.txt"}, {"route.txt", "catsclaw.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    const std::string folder = GameFolder();
    if (*c.Setup) {
      ASSERT_EQ(0, std::system(("cd " + Quoted(folder) + " && " + c.Setup).c_str()));
    }
    const auto before = Snapshot(folder);
    const auto beforeU = fs::exists(folder + "/u") ? Snapshot(folder + "/u") : before;
    const Outcome o = RunIn({folder, c.Program, c.Args});
    EXPECT_EQ(2, o.Status) << Describe(o);
    EXPECT_EQ(1, std::count(o.Errors.begin(), o.Errors.end(), '\n')) << o.Errors;
    for (const std::string& named : c.Named) {
      EXPECT_NE(std::string::npos, o.Errors.find(named)) << named << " in " << o.Errors;
    }
    auto after = Snapshot(folder);
    EXPECT_EQ(before, after);
    if (fs::exists(folder + "/u")) {
      EXPECT_EQ(beforeU, Snapshot(folder + "/u"));
    }
  }
}

TEST(ToolFiles, AnOutputThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  const std::string folder = GameFolder();
  ASSERT_EQ(0, ::mkfifo((folder + "/fifo.svg").c_str(), 0644));
  fs::create_directory(folder + "/folder.svg");
  const std::string device = DeviceNode(folder, "null.svg", 3);
  for (const std::string out : {"fifo.svg", "folder.svg", "null.svg"}) {
    SCOPED_TRACE(out);
    if (out == "null.svg" && device.empty()) continue;  // not allowed to make nodes
    const Outcome o = RunIn({folder, "catsclaw-map", {"--out", out}});
    EXPECT_EQ(2, o.Status) << Describe(o);
    EXPECT_NE(std::string::npos, o.Errors.find("not a regular file")) << o.Errors;
  }
  const Outcome table = RunIn({folder, "catsclaw-table", {"--force", "fifo.svg"}});
  EXPECT_EQ(2, table.Status) << Describe(table);
  EXPECT_TRUE(fs::is_fifo(folder + "/fifo.svg"));
  EXPECT_TRUE(fs::is_directory(folder + "/folder.svg"));
  if (!device.empty()) {
    EXPECT_TRUE(fs::is_character_file(device));
  }
}

TEST(ToolFiles, OutputsReplaceTheOldFileWholeKeepingItsModeAndNeverFollowAPlantedName) {
  const std::string folder = GameFolder();
  // The name the map once wrote its picture under first, planted.
  WriteFile(folder + "/notes.txt", "my notes\n");
  ASSERT_EQ(0, ::symlink("notes.txt", (folder + "/catsclaw-map.svg.part").c_str()));
  const std::string picture = folder + "/catsclaw-map.svg";
  WriteFile(picture, "old picture");
  // Root writing a player's file gives it back to the player; a set-id bit
  // is never carried over to a file of another owner.
  const bool root = ::getuid() == 0;
  if (root) {
    ASSERT_EQ(0, ::chown(picture.c_str(), 65534, 65534));
  }
  ASSERT_EQ(0, ::chmod(picture.c_str(), 04640));
  const Outcome o = RunIn({folder, "catsclaw-map", {}});
  ASSERT_EQ(0, o.Status) << Describe(o);
  EXPECT_EQ("my notes\n", ReadFile(folder + "/notes.txt"));
  EXPECT_NE(std::string::npos, ReadFile(picture).find("<svg"));
  EXPECT_EQ(fs::perms(0640), fs::status(picture).permissions());
  struct stat info;
  ASSERT_EQ(0, ::stat(picture.c_str(), &info));
  if (root) {
    EXPECT_EQ(65534u, info.st_uid);
  }
  // A symbolic link as the output is written through: the link stays.
  ASSERT_EQ(0, ::symlink("catsclaw-map.svg", (folder + "/latest.svg").c_str()));
  WriteFile(folder + "/catsclaw-map.svg", "old picture");
  ASSERT_EQ(0, RunIn({folder, "catsclaw-map", {"--out", "latest.svg"}}).Status);
  EXPECT_TRUE(fs::is_symlink(folder + "/latest.svg"));
  EXPECT_NE(std::string::npos, ReadFile(folder + "/catsclaw-map.svg").find("<svg"));
  // Nothing is left behind but the outputs.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_NE('.', entry.path().filename().string()[0]) << entry.path();
}

TEST(ToolFiles, AnExistingGameFileIsReplacedOnlyWithForce) {
  const std::string folder = GameFolder();
  const auto before = Snapshot(folder);
  for (const Start& s : {Start{folder, "catsclaw-table", {"catsclaw.dat"}},
                         Start{folder, "catsclaw-universe", {"--out", "."}}}) {
    SCOPED_TRACE(s.Program);
    const Outcome o = RunIn(s);
    EXPECT_EQ(2, o.Status) << Describe(o);
    EXPECT_NE(std::string::npos, o.Errors.find("--force")) << o.Errors;
    EXPECT_EQ(before, Snapshot(folder));
    const Outcome help = RunIn({folder, s.Program, {"--help"}, {}, folder + "/../help.txt"});
    EXPECT_NE(std::string::npos, ReadFile(folder + "/../help.txt").find("--force"));
  }
  WriteFile(folder + "/catsclaw.dat", "not a table");
  ASSERT_EQ(0, ::chmod((folder + "/catsclaw.dat").c_str(), 0600));
  const Outcome forced = RunIn({folder, "catsclaw-table", {"--force", "catsclaw.dat"}});
  EXPECT_EQ(0, forced.Status) << Describe(forced);
  EXPECT_EQ(before.at("catsclaw.dat"), ReadFile(folder + "/catsclaw.dat"));
  EXPECT_EQ(fs::perms(0600), fs::status(folder + "/catsclaw.dat").permissions());
  const Outcome universe = RunIn({folder, "catsclaw-universe", {"--out", ".", "--force", "--seed", "9"}});
  EXPECT_EQ(0, universe.Status) << Describe(universe);
  EXPECT_NE(before.at("xyplan.dat"), ReadFile(folder + "/xyplan.dat"));
}

TEST(ToolFiles, TheUniverseIsWrittenWholeOrNotAtAll) {
  const std::string folder = GameFolder();
  fs::remove(folder + "/planet.nm");
  fs::create_directory(folder + "/planet.nm");
  const std::string coordinates = ReadFile(folder + "/xyplan.dat");
  const Outcome o = RunIn({folder, "catsclaw-universe", {"--force", "--out", ".", "--seed", "7"}});
  EXPECT_EQ(2, o.Status) << Describe(o);
  EXPECT_NE(std::string::npos, o.Errors.find("planet.nm: it is a folder, not a regular file"))
      << o.Errors;
  EXPECT_EQ(coordinates, ReadFile(folder + "/xyplan.dat"));
}

TEST(ToolFiles, KillNineDuringAnyToolsWriteLeavesTheOldFileWhole) {
  struct Case {
    std::string Program;
    std::vector<std::string> Args;
    std::vector<std::string> Kept;  // files that must stay as they were
  };
  const Case cases[] = {
      {"catsclaw-table", {"--force", "catsclaw.dat"}, {"catsclaw.dat"}},
      {"catsclaw-universe", {"--force", "--out", ".", "--seed", "5"}, {"xyplan.dat", "planet.nm"}},
      {"catsclaw-map", {"--out", "map.svg"}, {"map.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Program);
    const std::string folder = GameFolder();
    WriteFile(folder + "/map.svg", "the old picture");
    const auto before = Snapshot(folder);
    const Outcome o = RunIn({folder, c.Program, c.Args,
                             {PreloadShim(),
                              "CATSCLAW_FAULT_KILL_WRITING=" + folder + "/"}});
    EXPECT_EQ(SIGKILL, o.Signal) << Describe(o);
    for (const std::string& name : c.Kept) {
      EXPECT_EQ(before.at(name), ReadFile(folder + "/" + name)) << name;
    }
  }
}

TEST(ToolFiles, TheUniverseKilledBetweenItsRenamesIsCompletedByTheNextRun) {
  const std::string clean = GameFolder();
  ASSERT_EQ(0, RunIn({clean, "catsclaw-universe", {"--force", "--out", ".", "--seed", "5"}}).Status);
  const auto fresh = Snapshot(clean);
  struct Case {
    int KillAt;  // before this rename onto a data file
    std::vector<std::string> Next;  // the next run, in the folder
  } cases[] = {
      {1, {"--out", ".", "--seed", "6"}},  // completed, then refused: the files exist
      {2, {"--out", ".", "--seed", "6"}},
      {2, {"--out", "./", "--force", "--seed", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("killed before rename " + std::to_string(c.KillAt) + ", then " + c.Next[1]);
    const std::string folder = GameFolder();
    const auto before = Snapshot(folder);
    ASSERT_NE(before.at("planet.nm"), fresh.at("planet.nm"));
    const Outcome killed =
        RunIn({folder, "catsclaw-universe", {"--force", "--out", ".", "--seed", "5"},
               {PreloadShim(), "CATSCLAW_FAULT_KILL_AT_RENAME=" + std::to_string(c.KillAt)}});
    ASSERT_EQ(SIGKILL, killed.Signal) << Describe(killed);
    const Outcome next = RunIn({folder, "catsclaw-universe", c.Next});
    EXPECT_EQ(c.Next.size() == 4 ? 2 : 0, next.Status) << Describe(next);
    auto after = Snapshot(folder);
    // Both files new, and nothing else left of the killed run.
    for (const char* name : {"xyplan.dat", "planet.nm"}) {
      EXPECT_EQ(fresh.at(name), after.at(name)) << name;
      after.erase(name);
    }
    auto kept = before;
    kept.erase("xyplan.dat");
    kept.erase("planet.nm");
    EXPECT_EQ(kept, after);
  }
}

TEST(ToolFiles, InputsThatAreNoRegularFileEndTheToolAtOnce) {
  const std::string folder = GameFolder();
  ASSERT_EQ(0, ::mkfifo((folder + "/fifo").c_str(), 0644));
  fs::create_directory(folder + "/folder");
  std::string zero = DeviceNode(folder, "zero", 5);
  if (zero.empty()) zero = "fifo";  // not allowed to make nodes
  const std::string fifoGame = GameFolder();
  fs::remove(fifoGame + "/xyplan.dat");
  ASSERT_EQ(0, ::mkfifo((fifoGame + "/xyplan.dat").c_str(), 0644));
  const Start starts[] = {
      {folder, "catsclaw-map", {"--report", "folder"}},
      {folder, "catsclaw-map", {"--report", "fifo"}},
      {folder, "catsclaw-map", {"--report", zero}},
      {fifoGame, "catsclaw-map", {}},
      {folder, "catsclaw-table", {"--check", "fifo"}},
      {folder, "catsclaw-table", {"--check", "folder"}},
      {folder, "catsclaw-table", {"--check", zero}},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.Program + " " + (s.Args.empty() ? "" : s.Args.back()));
    const Outcome o = RunIn(s);
    EXPECT_EQ(2, o.Status) << Describe(o);
    EXPECT_NE(std::string::npos, o.Errors.find("not a regular file")) << o.Errors;
  }
}

TEST(ToolFiles, HugeInputsAreRefusedOrReadWithinBoundedMemory) {
  const std::string folder = GameFolder();
  // 100 MB of line ends as the report, and as a table to check.
  const std::string huge = folder + "/huge.txt";
  {
    std::string block(1 << 20, '\n');
    FILE* f = std::fopen(huge.c_str(), "wb");
    for (int k = 0; k < 100; ++k) std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
  }
  // The sanitizer's own bookkeeping would count against the limit.
#if defined(__SANITIZE_ADDRESS__)
  const long limitKb = 1L << 30;
#else
  const long limitKb = 64 * 1024;
#endif
  for (const Start& s : {Start{folder, "catsclaw-map", {"--report", "huge.txt"}},
                         Start{folder, "catsclaw-table", {"--check", "huge.txt"}}}) {
    SCOPED_TRACE(s.Program);
    const Outcome o = RunIn(s);
    EXPECT_EQ(2, o.Status) << Describe(o);
    EXPECT_NE(std::string::npos, o.Errors.find("more than")) << o.Errors;
    EXPECT_LT(o.MaxResidentKb, limitKb);
  }
  // A report just within the map's limit, of nothing but line ends: drawn.
  const std::string full = ReadFile(huge).substr(0, 1 << 20);
  WriteFile(folder + "/Catsclaw.txt", ReadFile(folder + "/Catsclaw.txt") + full.substr(0, full.size() - 300));
  const Outcome o = RunIn({folder, "catsclaw-map", {}});
  EXPECT_EQ(0, o.Status) << Describe(o);
  EXPECT_LT(o.MaxResidentKb, limitKb);
  // And one of nothing but route entries, the most drawing per byte.
  const std::string entry = ReadFile(GameFolder() + "/Catsclaw.txt");
  std::string routes;
  while (routes.size() + entry.size() <= (1u << 20)) routes += entry;
  WriteFile(folder + "/Catsclaw.txt", routes);
  const Outcome drawn = RunIn({folder, "catsclaw-map", {}});
  EXPECT_EQ(0, drawn.Status) << Describe(drawn);
  EXPECT_LT(drawn.MaxResidentKb, limitKb);
}

TEST(ToolFiles, OutputThatCannotBeWrittenIsANonZeroStatus) {
  const std::string folder = GameFolder();
  std::string full = DeviceNode(folder, "full", 7);
  if (full.empty()) full = "/dev/full";  // only ever opened for writing
  // A sound table of the placeholder and the last record alone: checked at once.
  const std::string table = ReadFile(folder + "/catsclaw.dat");
  WriteFile(folder + "/small.dat", table.substr(0, 6) + table.substr(table.size() - 6));
  const Outcome sound = RunIn({folder, "catsclaw-table", {"--check", "small.dat"}});
  ASSERT_EQ(0, sound.Status) << Describe(sound);
  for (const std::string& out : {full, ClosedPipe, IgnoredClosedPipe}) {
    SCOPED_TRACE(out);
    const Outcome o = RunIn({folder, "catsclaw-table", {"--check", "small.dat"}, {}, out});
    EXPECT_EQ(1, o.Status) << Describe(o);
    EXPECT_NE(std::string::npos, o.Errors.find("cannot write to standard output")) << o.Errors;
  }
}

TEST(ToolFiles, ControlBytesOfPathsReachStandardErrorEscaped) {
  const std::string folder = GameFolder();
  const std::string hostile = "\x1b]2;pwn\x07\x1b[2J";
  const Start starts[] = {
      {folder, "catsclaw-map", {"--report", hostile}},
      {folder, "catsclaw-map", {"--out", hostile + "/x.svg"}},
      {folder, "catsclaw-table", {hostile + "/catsclaw.dat"}},
      {folder, "catsclaw-table", {"--check", hostile}},
      {folder, "catsclaw-universe", {"--out", hostile}},
      {folder, "catsclaw-universe", {"--out", "."}},  // the usage of an existing game
      {folder, "catsclaw-table", {"--" + hostile}},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.Program);
    const Outcome o = RunIn(s);
    EXPECT_NE(0, o.Status) << Describe(o);
    EXPECT_FALSE(HoldsRawControlByte(o.Errors)) << o.Errors;
    if (s.Args.back().find(hostile) != std::string::npos) {
      EXPECT_NE(std::string::npos, o.Errors.find("\\x1b]2;pwn\\x07")) << o.Errors;
    }
  }
}

TEST(ToolFiles, AFailedFileOperationLeavesTheOldFilesOrTheWholeNewOnes) {
  struct Case {
    std::string Program;
    std::vector<std::string> Args;
    std::string Report;  // the shim's extra watched name: the map's picture
  };
  const Case cases[] = {
      {"catsclaw-table", {"--force", "catsclaw.dat"}, "Catsclaw.txt"},
      {"catsclaw-universe", {"--force", "--out", ".", "--seed", "5"}, "Catsclaw.txt"},
      {"catsclaw-map", {"--out", "map.svg"}, "map.svg"},
  };
  const std::string work = NewFolderRemovedAtExit();
  const std::string log = work + "/log";
  int copies = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Program);
    const std::string master = GameFolder();
    WriteFile(master + "/map.svg", "the old picture");
    WriteFile(master + "/catsclaw.dat", "an old table");
    const auto before = Snapshot(master);
    const auto copy = [&] {
      const std::string folder = work + "/" + std::to_string(copies++);
      fs::copy(master, folder, fs::copy_options::recursive);
      return folder;
    };
    const auto run = [&](const std::string& folder, long at, const std::string& kind) {
      fs::remove(log);
      std::vector<std::string> env = {PreloadShim(),
                                      "CATSCLAW_FAULT_LOG=" + log,
                                      "CATSCLAW_FAULT_REPORT=" + c.Report};
      if (at > 0) {
        env.push_back("CATSCLAW_FAULT_AT=" + std::to_string(at));
        env.push_back("CATSCLAW_FAULT_KIND=" + kind);
      }
      return RunIn({folder, c.Program, c.Args, env});
    };
    const std::string cleanFolder = copy();
    const Outcome clean = run(cleanFolder, 0, "");
    ASSERT_EQ(0, clean.Status) << Describe(clean);
    const auto after = Snapshot(cleanFolder);
    ASSERT_FALSE(Differences(before, after).empty());
    std::vector<std::string> ops;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) ops.push_back(line);
    ASSERT_TRUE(std::any_of(ops.begin(), ops.end(),
                            [](const std::string& op) { return op.find(" rename ") != std::string::npos; }))
        << "the shim saw no rename";
    int faults = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
      const bool write = ops[i].find(" write ") != std::string::npos;
      const bool read = ops[i].find(" read ") != std::string::npos;
      for (const std::string kind : {"fail", "enospc", "short", "eof"}) {
        if (kind != "fail" && !(write && kind != "eof") && !(read && kind == "eof")) continue;
        ++faults;
        SCOPED_TRACE(kind + " at " + ops[i]);
        const std::string folder = copy();
        const Outcome o = run(folder, static_cast<long>(i + 1), kind);
        const auto now = Snapshot(folder);
        // All or nothing: the whole new files, or the old ones and nothing
        // left behind, with the reason on one line.
        if (o.Status == 0) {
          EXPECT_EQ("", Differences(after, now));
        } else {
          EXPECT_EQ(1, o.Status) << Describe(o);
          EXPECT_EQ("", Differences(before, now));
          EXPECT_EQ(1, std::count(o.Errors.begin(), o.Errors.end(), '\n')) << o.Errors;
        }
        fs::remove_all(folder);
      }
    }
    std::printf("%s: %zu file operations, %d faults injected\n", c.Program.c_str(), ops.size(),
                faults);
  }
}

}  // namespace
