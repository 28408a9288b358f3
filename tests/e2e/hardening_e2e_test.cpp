// The built program in odd environments: closed standard descriptors,
// closed pipes, end signals while it waits or calculates, two programs on
// one report, end-of-text marks in names and old reports, control bytes in
// paths, FIFOs and devices where a file is wanted, a write-only report.
// After every fatal error the game's files are byte-identical, every report
// entry is whole and present, the status is the documented one and no raw
// control byte reaches standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lib/universe.h"
#include "support/run_program.h"
#include "support/screen_text.h"

namespace {

namespace fs = std::filesystem;

// The environment entry that preloads the fault shim into a program of the
// build: under qemu-user into the emulated program, not the emulator.
std::string PreloadShim() {
  return std::string(Emulated() ? "QEMU_SET_ENV=LD_PRELOAD=" : "LD_PRELOAD=") + CATSCLAW_FAULT_SHIM;
}
using Clock = std::chrono::steady_clock;

const std::string F5 = std::string("\0?", 2);
const char* const DataFiles[] = {"xyplan.dat", "planet.nm", "catsclaw.dat"};
constexpr int NobodyId = 65534;

std::string NewFolder() { return NewFolderRemovedAtExit(); }
std::string DataFolder() { return DataFolderCopy(); }

std::map<std::string, std::string> DataFileContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const char* name : DataFiles) contents[name] = ReadFile(folder + "/" + name);
  return contents;
}

std::string Course(int lx, int ly, int dx, int dy) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04d%04d%04d%04d", lx, ly, dx, dy);
  return digits;
}

const std::string RouteKeys = Course(1000, 1000, 1000, 1500);
const std::string RouteEntry =
    "*Position: (1000;1000) Destination: (1000;1500) Distance: 500.0 LY\r\n"
    "  jump p.: (1000;1150)   way point: (1000;1200)\r\n"
    "\r\n";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// True when `text` holds a byte a terminal would act on.
bool HoldsRawControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\n') || b == 0x7f;
  });
}

// How the child's standard output or error is set up.
enum class Sink { File, Closed, ClosedPipe, DevFull };

struct Launch {
  std::string Folder;
  std::vector<std::string> Args;
  std::string Keys;
  bool KeepKeysOpen = false;  // the keys come through a pipe left open
  bool ClosedInput = false;
  Sink Output = Sink::File, Errors = Sink::File;
  bool AsNobody = false;  // drop root, so that permission bits count
  std::string Program = {};  // the program to run; empty: the build's catsclaw
  std::vector<std::string> Env = {};  // NAME=value added to the environment
};

struct Child {
  pid_t Pid = -1;
  int KeysPipe = -1;  // write end, while kept open
  std::string OutName, ErrName;
};

std::string TempName(const char* pattern) {
  std::string name = pattern;
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("mkstemp");
  ::close(fd);
  return name;
}

// Points `fd` at what `sink` says (in the child, before exec).
void SetUpSink(int fd, Sink sink, const std::string& file) {
  if (sink == Sink::Closed) {
    ::close(fd);
  } else if (sink == Sink::ClosedPipe) {
    int p[2];
    if (::pipe(p) != 0) ::_exit(126);
    ::close(p[0]);  // nobody will ever read it
    ::dup2(p[1], fd);
    ::close(p[1]);
  } else {
    const int target =
        ::open(sink == Sink::DevFull ? "/dev/full" : file.c_str(), O_WRONLY | O_TRUNC);
    ::dup2(target, fd);
    ::close(target);
  }
}

Child Start(const Launch& l) {
  Child child;
  child.OutName = TempName("/tmp/catsclaw-out-XXXXXX");
  child.ErrName = TempName("/tmp/catsclaw-err-XXXXXX");
  const std::string keysName = TempName("/tmp/catsclaw-keys-XXXXXX");
  WriteFile(keysName, l.Keys);
  const int keysFile = ::open(keysName.c_str(), O_RDONLY | O_CLOEXEC);
  ::unlink(keysName.c_str());
  if (l.AsNobody) {
    ::chown(child.OutName.c_str(), NobodyId, NobodyId);
    ::chown(child.ErrName.c_str(), NobodyId, NobodyId);
  }
  int keys[2] = {-1, -1};
  if (l.KeepKeysOpen && ::pipe(keys) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> words =
      StartWords(l.Program.empty() ? BuiltFile("catsclaw") : l.Program);
  words.insert(words.end(), l.Args.begin(), l.Args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  child.Pid = ::fork();
  if (child.Pid == 0) {
    if (l.KeepKeysOpen) {
      ::dup2(keys[0], 0);
      ::close(keys[0]);
      ::close(keys[1]);
    } else {
      ::dup2(keysFile, 0);
    }
    SetUpSink(1, l.Output, child.OutName);
    SetUpSink(2, l.Errors, child.ErrName);
    if (l.ClosedInput) ::close(0);
    if (::chdir(l.Folder.c_str()) != 0) ::_exit(127);
    for (const std::string& e : l.Env) ::putenv(const_cast<char*>(e.c_str()));
    if (l.AsNobody && ::getuid() == 0 && (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
      ::_exit(125);
    ::signal(SIGPIPE, SIG_DFL);
    ::alarm(60);  // a hang ends as SIGALRM, never as a stuck test
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(keysFile);
  if (l.KeepKeysOpen) {
    ::close(keys[0]);
    child.KeysPipe = keys[1];
    if (!l.Keys.empty() &&
        ::write(child.KeysPipe, l.Keys.data(), l.Keys.size()) != static_cast<ssize_t>(l.Keys.size()))
      throw std::runtime_error("writing the keys");
  }
  return child;
}

struct Ended {
  int Status = -1;  // exit status; -1 when ended by a signal
  int Signal = 0;
  std::string Output, Errors;
};

Ended Wait(Child& child) {
  int status = 0;
  ::waitpid(child.Pid, &status, 0);
  if (child.KeysPipe >= 0) ::close(child.KeysPipe);
  Ended end;
  if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  end.Output = ReadFile(child.OutName);
  end.Errors = ReadFile(child.ErrName);
  ::unlink(child.OutName.c_str());
  ::unlink(child.ErrName.c_str());
  return end;
}

Ended RunToEnd(const Launch& l) {
  Child child = Start(l);
  return Wait(child);
}

// Waits (at most `limit`) until `ready` holds; false when it never did.
template <typename Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ready();
}

// The process state letter of /proc/PID/stat ('S' sleeping, 'R' running).
char ProcessState(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// True when the process has read from a file of this name and still has it
// open (the start-up's existence test opens the data files, never reads).
bool IsReading(pid_t pid, const std::string& name) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(proc + "/fd", ignored)) {
    if (fs::read_symlink(entry.path(), ignored).filename() != name) continue;
    const std::string info = ReadFile(proc + "/fdinfo/" + entry.path().filename().string());
    const size_t pos = info.find("pos:");
    if (pos != std::string::npos && std::stoll(info.substr(pos + 4)) > 0) return true;
  }
  return false;
}

// The program has taken every key sent and sleeps in its key wait.
bool WaitsForAKey(const Child& child) {
  int unread = -1;
  return ::ioctl(child.KeysPipe, FIONREAD, &unread) == 0 && unread == 0 &&
         ProcessState(child.Pid) == 'S';
}

void WriteUniverse(const std::string& folder, std::vector<UniversePlanet> planets) {
  std::string error;
  ASSERT_TRUE(WriteUniverseFiles(folder, planets, &error)) << error;
}

// 500 planets far away, planet 7 one exact jump west of (1000, 1000).
std::string FolderWithPlanetSeven(const std::string& name) {
  const std::string folder = DataFolder();
  std::vector<UniversePlanet> planets(UniversePlanetCount);
  for (int k = 1; k <= UniversePlanetCount; ++k)
    planets[k - 1] = UniversePlanet{3000, 3000, 0, "Far " + std::to_string(k)};
  planets[6] = UniversePlanet{650, 1000, 0, name};
  WriteUniverse(folder, planets);
  return folder;
}

// --- 1. Closed standard descriptors -----------------------------------------

TEST(Hardening, ClosedStandardDescriptorsNeverBecomeTheGamesFiles) {
  for (int fd = 0; fd <= 2; ++fd) {
    SCOPED_TRACE("descriptor " + std::to_string(fd) + " closed");
    // A fatal error: xyplan.dat 3 bytes short, a report made at start-up.
    const std::string broken = DataFolder();
    {
      const std::string xy = ReadFile(broken + "/xyplan.dat");
      WriteFile(broken + "/xyplan.dat", xy.substr(0, 2997));
    }
    const auto before = DataFileContents(broken);
    Launch fatal{broken, {"-f"}, ""};
    fatal.ClosedInput = fd == 0;
    if (fd == 1) fatal.Output = Sink::Closed;
    if (fd == 2) fatal.Errors = Sink::Closed;
    const Ended end = RunToEnd(fatal);
    EXPECT_EQ(end.Status, 100);
    EXPECT_EQ(DataFileContents(broken), before);
    EXPECT_EQ(ReadFile(broken + "/Catsclaw.txt"), "");
    if (fd != 2) {
      EXPECT_EQ(Count(end.Errors, "fatal I/O error 100"), 1u) << end.Errors;
    }

    // A normal run with a reported route: the report holds exactly it.
    const std::string folder = DataFolder();
    const auto files = DataFileContents(folder);
    Launch route{folder, {"-f"}, RouteKeys};
    if (fd == 0) route.ClosedInput = true;  // then no key comes at all
    if (fd == 1) route.Output = Sink::Closed;
    if (fd == 2) route.Errors = Sink::Closed;
    const Ended ok = RunToEnd(route);
    EXPECT_EQ(ok.Status, 0);
    EXPECT_EQ(DataFileContents(folder), files);
    EXPECT_EQ(ReadFile(folder + "/Catsclaw.txt"), fd == 0 ? "" : RouteEntry);
  }
}

// --- 2. The end mark ---------------------------------------------------------

TEST(Hardening, AnEndMarkInAPlanetNameCutsNothing) {
  const std::string name = std::string("Kru\x1axwyr", 8);
  const std::string folder = FolderWithPlanetSeven(name);
  // F5 reports planet 7; the route after it opens the report again.
  const Ended end = RunToEnd({folder, {"-f"}, Course(1000, 1000, 650, 1000) + F5 + " " + RouteKeys});
  EXPECT_EQ(end.Status, 0);
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  const std::string planetEntry = "*direct jump from (1000;1000) to planet (  7) " + name +
                                  std::string(12, ' ') + "\r\n    way point: (979;1000)\r\n";
  EXPECT_EQ(Count(report, planetEntry), 1u) << report;
  EXPECT_EQ(report.substr(report.size() - RouteEntry.size()), RouteEntry);
}

TEST(Hardening, AnOldReportWithTwoMarksKeepsEveryNewResult) {
  const std::string folder = DataFolder();
  const std::string old = "notes\x1a" + std::string(40, 'x') + "\x1a";
  WriteFile(folder + "/old.txt", old);
  for (int run = 0; run < 3; ++run)
    EXPECT_EQ(RunToEnd({folder, {"-f", "old.txt"}, RouteKeys}).Status, 0);
  // Only the final mark, the padding, went.
  EXPECT_EQ(ReadFile(folder + "/old.txt"),
            old.substr(0, old.size() - 1) + RouteEntry + RouteEntry + RouteEntry);
}

// --- 3. Two programs on one report -------------------------------------------

TEST(Hardening, TwoProgramsOnOneReportLeaveEveryEntryWholeAndPresent) {
  constexpr int Routes = 1500;
  const std::string folder = DataFolder();
  const std::string south = Course(1000, 1000, 1000, 1500);
  const std::string east = Course(2000, 2000, 2600, 2000);
  std::string southKeys, eastKeys;
  for (int k = 0; k < Routes; ++k) {
    southKeys += south;
    eastKeys += east;
  }
  const Ended first = RunToEnd({folder, {"-f"}, east});  // the east entry, once, to compare with
  ASSERT_EQ(first.Status, 0);
  const std::string eastEntry = ReadFile(folder + "/Catsclaw.txt");
  ASSERT_FALSE(eastEntry.empty());
  fs::remove(folder + "/Catsclaw.txt");

  Child a = Start({folder, {"-f"}, southKeys});
  Child b = Start({folder, {"-f"}, eastKeys});
  EXPECT_EQ(Wait(a).Status, 0);
  EXPECT_EQ(Wait(b).Status, 0);
  // The report is nothing but whole entries of the two kinds.
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  size_t at = 0, souths = 0, easts = 0;
  while (at < report.size()) {
    if (report.compare(at, RouteEntry.size(), RouteEntry) == 0) {
      ++souths;
      at += RouteEntry.size();
    } else if (report.compare(at, eastEntry.size(), eastEntry) == 0) {
      ++easts;
      at += eastEntry.size();
    } else {
      ADD_FAILURE() << "a broken entry at byte " << at << ": "
                    << testing::PrintToString(report.substr(at, 80));
      break;
    }
  }
  EXPECT_EQ(souths, static_cast<size_t>(Routes));
  EXPECT_EQ(easts, static_cast<size_t>(Routes));
}

// --- 4. Fatal errors and closed pipes -----------------------------------------

TEST(Hardening, ClosedPipesNeverChangeTheStatusOrHideTheErrorLine) {
  struct Case {
    const char* Name;
    Sink Output, Errors;
  } cases[] = {
      {"standard output a closed pipe", Sink::ClosedPipe, Sink::File},
      {"standard error a closed pipe", Sink::File, Sink::ClosedPipe},
      {"both closed pipes", Sink::ClosedPipe, Sink::ClosedPipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string folder = DataFolder();
    const std::string names = ReadFile(folder + "/planet.nm");
    WriteFile(folder + "/planet.nm", names.substr(0, 9999));
    const auto before = DataFileContents(folder);
    Launch l{folder, {}, ""};
    l.Output = c.Output;
    l.Errors = c.Errors;
    const Ended end = RunToEnd(l);
    EXPECT_EQ(end.Signal, 0) << "ended by signal " << end.Signal;
    EXPECT_EQ(end.Status, 100);
    EXPECT_EQ(DataFileContents(folder), before);
    if (c.Errors == Sink::File) {
      EXPECT_EQ(end.Errors, "Cat's-Claw: fatal I/O error 100 (read past the end of the file): " +
                                folder + "/planet.nm\n");
    }
    if (c.Output == Sink::File) {
      EXPECT_EQ(Count(end.Output, "\n"), 25u);
    }
  }
}

// --- 6. Stream mode: the final screen and the end signals ---------------------

TEST(Hardening, AFinalScreenThatCannotBeWrittenIsAFatalError) {
  struct Case {
    const char* Name;
    Sink Output;
    int Status;
    std::string Reason;
  } cases[] = {
      {"a full disk", Sink::DevFull, 101, "disk full"},
      {"a closed pipe", Sink::ClosedPipe, EPIPE, "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Launch l{DataFolder(), {}, RouteKeys};
    l.Output = c.Output;
    const Ended end = RunToEnd(l);
    EXPECT_EQ(end.Status, c.Status);
    EXPECT_EQ(end.Errors, "Cat's-Claw: fatal I/O error " + std::to_string(c.Status) + " (" +
                              c.Reason + "): standard output\n");
  }
}

TEST(Hardening, EndSignalsWhileWaitingWriteTheFinalScreen) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    Launch l{DataFolder(), {}, "1234"};
    l.KeepKeysOpen = true;
    Child child = Start(l);
    ASSERT_TRUE(WaitUntil([&] { return WaitsForAKey(child); }));
    ::kill(child.Pid, signal);
    const Ended end = Wait(child);
    EXPECT_EQ(end.Signal, 0);
    EXPECT_EQ(end.Status, 128 + signal);
    EXPECT_EQ(end.Errors, "");
    EXPECT_EQ(Count(end.Output, "\n"), 25u);
    // The screen as it stood: the four digits typed into field 1.
    EXPECT_NE(end.Output.find(PanelRow("       Current Location: X= 1234 Y=    0")),
              std::string::npos)
        << end.Output;
  }
}

// --- 7. End signals during a long calculation ---------------------------------

// A jump table of `count` records of falling ratio below 1 (a descending
// Farey sequence), ending with ratio 0: a slope-0 course scans all of it.
void WriteHugeTable(const std::string& path, long count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block;
  auto record = [&](int wx, int wy, int lx, int ly) {
    const char bytes[6] = {static_cast<char>(wx), static_cast<char>(wy),
                           static_cast<char>(lx & 0xff), static_cast<char>(lx >> 8 & 0xff),
                           static_cast<char>(ly & 0xff), static_cast<char>(ly >> 8 & 0xff)};
    block.append(bytes, 6);
    if (block.size() >= (1 << 20)) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  };
  record(0, 0, 0, 0);
  const long order = 30000;
  long a = 1, b = 1, c = order - 1, d = order;
  record(1, 1, static_cast<int>(b), static_cast<int>(a));
  for (long k = 1; k < count && c > 0; ++k) {
    record(1, 1, static_cast<int>(d), static_cast<int>(c));
    const long step = (order + b) / d;
    const long nc = step * c - a, nd = step * d - b;
    a = c;
    b = d;
    c = nc;
    d = nd;
  }
  record(50, 0, 350, 0);
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

TEST(Hardening, EndSignalsEndALongCalculationAtOnce) {
  const std::string folder = DataFolder();
  // About a second per lookup; the route looks up three times.
  WriteHugeTable(folder + "/catsclaw.dat", 24'000'000);
  const auto before = DataFileContents(folder);
  std::vector<double> latencies;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    Launch l{folder, {}, Course(1000, 1000, 1600, 1000)};
    l.KeepKeysOpen = true;
    Child child = Start(l);
    // The lookup runs while the table is open and being read.
    ASSERT_TRUE(WaitUntil([&] { return IsReading(child.Pid, "catsclaw.dat"); }));
    const auto sent = Clock::now();
    ::kill(child.Pid, signal);
    const Ended end = Wait(child);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    latencies.push_back(ms);
    EXPECT_EQ(end.Status, 128 + signal);
    EXPECT_EQ(Count(end.Output, "\n"), 25u);
    // Ended inside the route: its last line was never written.
    EXPECT_NE(end.Output.find(PanelRow("    Distance to 1st Jump Point:       LY")),
              std::string::npos)
        << end.Output;
    EXPECT_LT(ms, 1000.0) << "the signal waited for the calculation";
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("end signal to exit during the table lookup: %.1f .. %.1f ms\n", latencies.front(),
              latencies.back());
  EXPECT_LT(latencies[latencies.size() / 2], 100.0);
  EXPECT_EQ(DataFileContents(folder), before);
}

// --- 5. Control bytes in paths -------------------------------------------------

TEST(Hardening, ControlBytesOfAPathReachNoMessageRaw) {
  // A folder whose name sets the terminal's title when written raw.
  const std::string parent = NewFolder();
  const std::string folder = parent + "/game\x1b]2;owned\x07\x9b" "31m";
  fs::create_directory(folder);
  for (const char* name : DataFiles) fs::copy_file(DataFolder() + "/" + name, folder + "/" + name);
  const std::string names = ReadFile(folder + "/planet.nm");
  WriteFile(folder + "/planet.nm", names.substr(0, 100));
  const auto before = DataFileContents(folder);
  const std::string shown = parent + "/game\\x1b]2;owned\\x07\\x9b31m";

  const Ended fatal = RunToEnd({folder, {}, ""});
  EXPECT_EQ(fatal.Status, 100);
  EXPECT_EQ(fatal.Errors, "Cat's-Claw: fatal I/O error 100 (read past the end of the file): " +
                              shown + "/planet.nm\n");
  EXPECT_FALSE(HoldsRawControlByte(fatal.Errors));
  EXPECT_EQ(DataFileContents(folder), before);

  fs::remove(folder + "/xyplan.dat");
  const Ended missing = RunToEnd({folder, {}, ""});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Errors, "Cat's-Claw: data file " + shown +
                                "/xyplan.dat counted as missing: No such file or directory\n");
}

// --- 8. Clear messages -------------------------------------------------------------

TEST(Hardening, AFifoOrADeviceAsADataFileCountsAsMissingAndSaysSo) {
  struct Case {
    const char* File;
    bool Fifo;  // otherwise a link to /dev/zero
    std::string Reason;
  } cases[] = {
      {"catsclaw.dat", true, "a FIFO, not a regular file"},
      {"xyplan.dat", true, "a FIFO, not a regular file"},
      {"planet.nm", false, "a character device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string folder = DataFolder();
    const std::string path = folder + "/" + c.File;
    fs::remove(path);
    if (c.Fifo)
      ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    else
      fs::create_symlink("/dev/zero", path);
    const Ended end = RunToEnd({folder, {}, RouteKeys});
    EXPECT_EQ(end.Signal, 0) << "hung or died";
    EXPECT_EQ(end.Status, 2);
    EXPECT_EQ(end.Errors, "Cat's-Claw: data file " + path + " counted as missing: " + c.Reason + "\n");
    EXPECT_EQ(end.Output.substr(0, end.Output.find('\n')), "One or more datafiles are missing!");
  }
}

// Whether nobody can run `program` and work in `folder`: a clone under a
// private folder (/root, mktemp -d) keeps the build out of nobody's reach.
bool NobodyCanReach(const std::string& program, const std::string& folder) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) ::_exit(1);
    const bool reach = ::access(program.c_str(), X_OK) == 0 &&
                       ::access(folder.c_str(), W_OK | X_OK) == 0;
    ::_exit(reach ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A copy of the program in a new folder of the system's temporary folder,
// open to everyone, so that a run as nobody does not depend on where the
// build lives.
std::string ProgramCopyForEveryone() {
  const std::string folder = NewFolder();
  const std::string copy = folder + "/catsclaw";
  fs::copy_file(BuiltFile("catsclaw"), copy);
  ::chmod(folder.c_str(), 0755);
  ::chmod(copy.c_str(), 0755);
  return copy;
}

TEST(Hardening, AReportThatCannotTakeResultsEndsTheStartUp) {
  struct Case {
    const char* Name;
    int Status;
    std::string Reason;
  } cases[] = {
      {"a FIFO", EINVAL, "a FIFO, not a regular file"},
      {"write-only", EACCES, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string folder = DataFolder();
    const std::string report = folder + "/r.txt";
    Launch l{folder, {"-f", "r.txt"}, RouteKeys};
    if (c.Status == EACCES) {
      // Root opens anything: the run drops to nobody, who owns the files,
      // and runs a copy of the program nobody can reach.
      WriteFile(report, "kept\r\n");
      ::chmod(folder.c_str(), 0777);
      for (const char* name : DataFiles) ::chown((folder + "/" + name).c_str(), NobodyId, NobodyId);
      ::chown(report.c_str(), NobodyId, NobodyId);
      ::chmod(report.c_str(), 0200);
      if (::getuid() == 0) {
        l.AsNobody = true;
        l.Program = ProgramCopyForEveryone();
        if (!NobodyCanReach(l.Program, folder))
          GTEST_SKIP() << "nobody cannot reach the temporary folder " << folder
                       << " (TMPDIR inside a private folder?): the write-only case needs it";
      }
    } else {
      ASSERT_EQ(::mkfifo(report.c_str(), 0666), 0);
    }
    const auto before = DataFileContents(folder);
    const Ended end = RunToEnd(l);
    EXPECT_EQ(end.Signal, 0) << "hung or died";
    EXPECT_EQ(end.Status, c.Status);
    EXPECT_EQ(end.Errors, "Cat's-Claw: fatal I/O error " + std::to_string(c.Status) + " (" +
                              c.Reason + "): " + report + "\n");
    // Ended before the main screen: no route was computed or lost.
    EXPECT_EQ(end.Output, std::string(25, '\n'));
    EXPECT_EQ(DataFileContents(folder), before);
    if (c.Status == EACCES) {
      ::chmod(report.c_str(), 0600);
      EXPECT_EQ(ReadFile(report), "kept\r\n");
    }
  }
}

// --- 8. The report's lock ------------------------------------------------------

// Holds a write lock on `path` as another program writing the report would,
// until destroyed.
struct HeldLock {
  int Fd = -1;
  explicit HeldLock(const std::string& path) {
    Fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (Fd < 0 || ::fcntl(Fd, F_OFD_SETLK, &lock) != 0) throw std::runtime_error("lock");
  }
  ~HeldLock() { ::close(Fd); }
};

const std::string WaitNotice = "Cat's-Claw: waiting for another program writing the report ";

TEST(Hardening, AHeldReportLockNeverHangsTheProgramAndSaysWhatItWaitsFor) {
  std::vector<double> latencies;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string folder = DataFolder();
    const std::string report = folder + "/Catsclaw.txt";
    WriteFile(report, "Old entry\r\n");
    HeldLock held(report);
    Launch l{folder, {"-f"}, RouteKeys};
    l.KeepKeysOpen = true;
    const auto started = Clock::now();
    Child child = Start(l);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(child.ErrName).find(WaitNotice) != std::string::npos; }));
    const double noticeMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    EXPECT_GE(noticeMs, 1000.0) << "the notice came before a second of waiting";
    const auto sent = Clock::now();
    ::kill(child.Pid, signal);
    const Ended end = Wait(child);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    latencies.push_back(ms);
    EXPECT_EQ(end.Status, 128 + signal);
    EXPECT_EQ(end.Errors, WaitNotice + report + "\n");
    EXPECT_EQ(Count(end.Output, "\n"), 25u);
    // The picture as it stood: the route it was reporting.
    EXPECT_NE(end.Output.find("Y= 1150"), std::string::npos) << end.Output;
    EXPECT_EQ(ReadFile(report), "Old entry\r\n");
    EXPECT_LT(ms, 1000.0) << "the signal waited for the lock";
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("end signal to exit while waiting for the report's lock: %.1f .. %.1f ms\n",
              latencies.front(), latencies.back());
  EXPECT_LT(latencies[latencies.size() / 2], 100.0);
}

TEST(Hardening, ALockReleasedWithinASecondWritesTheEntryWithoutANotice) {
  const std::string folder = DataFolder();
  const std::string report = folder + "/Catsclaw.txt";
  WriteFile(report, "");
  auto held = std::make_unique<HeldLock>(report);
  Launch l{folder, {"-f"}, RouteKeys};
  l.KeepKeysOpen = true;
  Child child = Start(l);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  held.reset();
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(report) == RouteEntry; }));
  ::close(child.KeysPipe);
  child.KeysPipe = -1;
  const Ended end = Wait(child);
  EXPECT_EQ(end.Status, 0);
  EXPECT_EQ(end.Errors, "");
}

TEST(Hardening, WithoutFileLocksNoProgramLosesAnEntryOrFails) {
  constexpr int Programs = 8, Routes = 30, Rounds = 3;
  // Many end marks make the cut slow: programs that cut without a lock
  // would cut or read past each other's entries.
  const std::string old = "Old entry\r\n" + std::string(1 << 20, '\x1a');
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string folder = DataFolder();
    WriteFile(folder + "/Catsclaw.txt", old);
    std::string keys;
    for (int k = 0; k < Routes; ++k) keys += RouteKeys;
    std::vector<Child> children;
    for (int p = 0; p < Programs; ++p) {
      Launch l{folder, {"-f"}, keys};
      l.Env = {PreloadShim(), "CATSCLAW_FAULT_NO_LOCKS=1"};
      children.push_back(Start(l));
    }
    for (Child& c : children) {
      const Ended end = Wait(c);
      EXPECT_EQ(end.Status, 0) << end.Errors;
    }
    const std::string report = ReadFile(folder + "/Catsclaw.txt");
    // The old report, its marks where they were (no program could cut them
    // safely), then every entry whole.
    ASSERT_EQ(report.compare(0, old.size(), old), 0);
    size_t at = old.size(), entries = 0;
    while (at < report.size() && report.compare(at, RouteEntry.size(), RouteEntry) == 0) {
      ++entries;
      at += RouteEntry.size();
    }
    EXPECT_EQ(at, report.size()) << "a broken entry at byte " << at;
    EXPECT_EQ(entries, static_cast<size_t>(Programs * Routes));
  }
}

TEST(Hardening, AnEndSignalDuringTheEndMarkCutEndsTheProgramAtOnce) {
  const std::string old = "Old entry\r\n" + std::string(4 << 20, '\x1a');
  std::vector<double> latencies;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string folder = DataFolder();
    const std::string report = folder + "/Catsclaw.txt";
    WriteFile(report, old);
    Launch l{folder, {"-f"}, RouteKeys};
    l.KeepKeysOpen = true;
    // A slow disk: every read of the report takes 200 ms.
    l.Env = {PreloadShim(), "CATSCLAW_FAULT_SLOW_READS=200"};
    Child child = Start(l);
    ASSERT_TRUE(WaitUntil([&] { return IsReading(child.Pid, "Catsclaw.txt"); }));
    const auto sent = Clock::now();
    ::kill(child.Pid, signal);
    const Ended end = Wait(child);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    latencies.push_back(ms);
    EXPECT_EQ(end.Status, 128 + signal);
    EXPECT_EQ(Count(end.Output, "\n"), 25u);
    EXPECT_EQ(ReadFile(report), old);
    EXPECT_LT(ms, 1000.0) << "the signal waited for the cut";
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("end signal to exit during the end-mark cut: %.1f .. %.1f ms\n", latencies.front(),
              latencies.back());
  EXPECT_LT(latencies[latencies.size() / 2], 100.0);
}

TEST(Hardening, StandardInputThatCannotBeReadIsAFatalError) {
  const std::string folder = DataFolder();
  const std::string keys = folder + "/keys";
  fs::create_directory(keys);
  const std::string command = "cd " + Quoted(folder) + " && " + BuiltShellCommand("catsclaw") +
                              " <" + Quoted(keys) + " >/dev/null 2>" + Quoted(folder + "/err");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EISDIR);
  const std::string errors = ReadFile(folder + "/err");
  EXPECT_NE(errors.find("fatal I/O error 21"), std::string::npos) << errors;
  EXPECT_NE(errors.find("standard input"), std::string::npos) << errors;
}

}  // namespace
