// The shell through the built program in stream mode: start-up and the
// missing-files line, the main screen and its field entry, the command line,
// the report file, fatal I/O errors and the help screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/screen_text.h"
#include "support/script_backend.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program in stream mode and checks its final picture, standard error, exit status
// and the files it leaves. A run prints 25 lines, so MainScreen and OnlyFirstRow build whole
// pictures for exact comparison, while other tests pick single rows. RunProgram hands over all
// keys at once; RunWithPause splits them, so that a test can change the report file between
// start-up and the first result. Tests that list or reread a folder rely on DataFolder giving them
// a fresh one.
const std::string F10 = F(10);
const std::string Esc = "\x1b";

// Takes a string, not a character, because the frame pieces are several bytes long in UTF-8. A
// count of zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}


// The expected picture before any key: the framed main window at the top and eight empty lines
// below it, 25 lines in all.
std::string MainScreen() {
  std::string screen = "╔" + Repeat("═", 47) + "╗\n";
  for (const char* row : MainWindowRows) screen += PanelRow(row) + "\n";
  screen += "╚" + Repeat("═", 47) + "╝\n";
  return screen + Repeat("\n", 8);
}

// One line of text and 24 empty ones, the picture when the program ends without drawing the main
// screen.
std::string OnlyFirstRow(const std::string& text) { return text + "\n" + Repeat("\n", 24); }

std::string NewFolder() { return NewFolderRemovedAtExit(); }
std::string DataFolder() { return DataFolderCopy(); }

// Sorted because a directory is listed in no fixed order, and the callers compare whole lists.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Kept in sorted order, so it can be compared with Entries directly.
const std::vector<std::string> DataFiles = {"catsclaw.dat", "planet.nm", "xyplan.dat"};

// The route (1000,1000) -> (1000,1500) as the report holds it.
const std::string RouteKeys = "1000100010001500";
// 500 LY is 150 flown and one jump of 350, so the jump point is at Y 1150 and the way point 50
// further on.
const std::string RouteReport =
    "*Position: (1000;1000) Destination: (1000;1500) Distance: 500.0 LY\r\n"
    "  jump p.: (1000;1150)   way point: (1000;1200)\r\n"
    "\r\n";

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ShellEndToEnd, WithoutDataFilesOnlyTheMissingLineAndWhyOnStandardError) {
  const std::string folder = NewFolder();
  const ProgramRun run = RunProgram(folder, "");
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Output, OnlyFirstRow("One or more datafiles are missing!"));
  std::string why;
  for (const char* name : {"xyplan.dat", "catsclaw.dat", "planet.nm"})
    why += "Cat's-Claw: data file " + folder + "/" + name +
           " counted as missing: No such file or directory\n";
  EXPECT_EQ(run.Errors, why);
}

TEST(ShellEndToEnd, TheMainScreenWithNoKeys) {
  const ProgramRun run = RunProgram(DataFolder(), "");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, MainScreen());
}

// Four digits end a field without Enter. After 3200 the field shows 320, so the last digit was not
// taken. In the case with a three-byte character before the 5, the literal is split because a hex
// escape would otherwise take the 5 as one more of its digits.
TEST(ShellEndToEnd, TypingIntoTheFirstField) {
  struct Case {
    std::string Keys;
    int Row;
    std::string Text;
  } cases[] = {
      {"1234", 5, "       Current Location: X= 1234 Y=    0"},
      {"3200", 5, "       Current Location: X=  320 Y=    0"},
      {"12\r34\r", 5, "       Current Location: X=   12 Y=   34"},
      {"x", 15, "      Error! Please reenter or press ESC!"},
      // Non-ASCII and multi-byte input: unknown keys, and the entry goes on.
      {"\xc3\xa9", 15, "      Error! Please reenter or press ESC!"},
      {"\xe2\x82\xac" "5\r", 5, "       Current Location: X=    5 Y=    0"},
      {"\x80\xff\xfe", 15, "      Error! Please reenter or press ESC!"},
      {"\xf0\x9f\x98\x80", 15, "      Error! Please reenter or press ESC!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Keys));
    const ProgramRun run = RunProgram(DataFolder(), c.Keys);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Row(c.Row), PanelRow(c.Text));
    // Whatever bytes come in, the picture keeps its 25 lines.
    EXPECT_EQ(LineCount(run.Output), 25u);
  }
}

TEST(ShellEndToEnd, EscOnTheFirstFieldEndsWithThePictureKept) {
  // The digits after Esc must leave no trace, since the program has ended by then.
  const ProgramRun run = RunProgram(DataFolder(), Esc + "1234");
  EXPECT_EQ(run.Status, 0);
  std::string expected = MainScreen();
  // Esc writes the previous value without leading blanks from column c-3.
  const std::string shown = "       Current Location: X=    0 Y=    0";
  const std::string after = "       Current Location: X= 0  0 Y=    0";
  // Only this row changes: the 0 is written at the left of the four-column field and the old 0 at
  // its right stays. If MainScreen lacked the row, find would fail and replace would throw.
  expected.replace(expected.find(PanelRow(shown)), PanelRow(shown).size(), PanelRow(after));
  EXPECT_EQ(run.Output, expected);
}

TEST(ShellEndToEnd, TheRouteIsShownUntilAKeyAndThatKeyStartsFieldOne) {
  const ProgramRun route = RunProgram(DataFolder(), RouteKeys);
  EXPECT_EQ(route.Row(7), PanelRow("  Distance:  500.0  LY     Number of Jumps: 1"));
  EXPECT_EQ(route.Row(9), PanelRow("       Jump Point 1:   X= 1000   Y= 1150"));
  // The 7 both clears the route and counts as the first digit of the new X; Y keeps its 1000.
  const ProgramRun next = RunProgram(DataFolder(), RouteKeys + "7\r");
  EXPECT_EQ(next.Row(5), PanelRow("       Current Location: X=    7 Y= 1000"));
  EXPECT_EQ(next.Row(9), PanelRow("       Jump Point 1:   X=        Y="));
}

TEST(ShellEndToEnd, TheHelpScreenIsClosedByAnyKeyAndNothingElse) {
  const ProgramRun help = RunProgram(DataFolder(), "12" + F10);
  EXPECT_EQ(help.Row(2), PanelRow("         Cat's-Claw 2.2 Help Screen"));
  EXPECT_EQ(help.Row(16), PanelRow("      with additional target planets."));
  for (const std::string& closing : {F10, std::string("5"), Esc}) {
    SCOPED_TRACE(testing::PrintToString(closing));
    // The half-typed 12 survives the help screen and the 3 completes it to 123. The closing key is
    // used up: a 5 would otherwise show as a digit, and Esc would end the program.
    const ProgramRun run = RunProgram(DataFolder(), "12" + F10 + closing + "3\r");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Row(5), PanelRow("       Current Location: X=  123 Y=    0"));
    EXPECT_EQ(run.Row(15), PanelRow(MainWindowRows[13]));
  }
}

TEST(ShellEndToEnd, TheCommandLine) {
  struct Case {
    std::vector<std::string> Args;
    std::string FirstRow;             // empty: the main screen
    std::vector<std::string> Created;  // files beside the data files
    int Status = 0;
  } cases[] = {
      {{}, "", {}},
      {{"-f"}, "", {"Catsclaw.txt"}},
      {{"-F"}, "", {"Catsclaw.txt"}},
      {{"-F", "a", "b"}, "", {"a"}},
      // The terminal's own palette, before the rest.
      {{"--terminal-colours"}, "", {}},
      {{"--terminal-colours", "-f"}, "", {"Catsclaw.txt"}},
      {{"-f", "--terminal-colours"}, "", {"--terminal-colours"}},
      {{"--terminal-colours", "-x"}, "Syntax: Catsclaw [-f Name]", {}, 2},
      {{"/f"}, "Syntax: Catsclaw [-f Name]", {}, 2},
      {{"-x"}, "Syntax: Catsclaw [-f Name]", {}, 2},
      {{"-file"}, "Syntax: Catsclaw [-f Name]", {}, 2},
      {{"F"}, "Syntax: Catsclaw [-f Name]", {}, 2},
      {{"-fname"}, "Syntax: Catsclaw [-f Name]", {}, 2},
      {{"-fname", "x"}, "Syntax: Catsclaw [-f Name]", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const std::string folder = DataFolder();
    const ProgramRun run = RunProgram(folder, "", c.Args);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Errors, "");
    const std::string expected = c.FirstRow.empty() ? MainScreen() : OnlyFirstRow(c.FirstRow);
    EXPECT_EQ(run.Output, expected);
    std::vector<std::string> files = DataFiles;
    files.insert(files.end(), c.Created.begin(), c.Created.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(Entries(folder), files);
    for (const auto& name : c.Created) EXPECT_EQ(ReadFile(folder + "/" + name), "");
  }
}

TEST(ShellEndToEnd, TheMissingFilesLineCoversTheSyntaxLine) {
  const std::string folder = NewFolder();
  const ProgramRun run = RunProgram(folder, "", {"-x"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Output, OnlyFirstRow("One or more datafiles are missing!"));
  // With the report option the file is still made.
  const ProgramRun report = RunProgram(folder, "", {"-f"});
  EXPECT_EQ(report.Status, 2);
  EXPECT_EQ(report.Output, OnlyFirstRow("One or more datafiles are missing!"));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"Catsclaw.txt"});
}

TEST(ShellEndToEnd, AReportThatWouldBeAMissingDataFileIsRefusedAndNothingIsMade) {
  struct Case {
    std::string Title;
    std::vector<std::string> Args;
    std::string Link;  // when set: Catsclaw.txt is a symbolic link to this
  } cases[] = {
      {"named as one", {"-f", "xyplan.dat"}, ""},
      {"named by a longer path", {"-f", "./sub/../planet.nm"}, ""},
      {"a dangling link to one", {"-f"}, "planet.nm"},
      {"a link to a link to one", {"-f", "via"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    const std::string folder = NewFolder();
    fs::create_directory(folder + "/sub");
    if (!c.Link.empty()) fs::create_symlink(c.Link, folder + "/Catsclaw.txt");
    if (c.Args.size() > 1 && c.Args[1] == "via") {
      fs::create_symlink("sub/hop", folder + "/via");
      fs::create_symlink("../catsclaw.dat", folder + "/sub/hop");
    }
    std::vector<std::string> before = Entries(folder);
    const ProgramRun run = RunProgram(folder, "", c.Args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Errors.find("is the data file"), std::string::npos) << run.Errors;
    EXPECT_EQ(Entries(folder), before);
    for (const char* name : {"xyplan.dat", "planet.nm", "catsclaw.dat"})
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/" + name))) << name;
  }
}

TEST(ShellEndToEnd, TheMainRouteReportByteForByte) {
  const std::string folder = DataFolder();
  EXPECT_EQ(RunProgram(folder, RouteKeys, {"-f"}).Status, 0);
  EXPECT_EQ(ReadFile(folder + "/Catsclaw.txt"), RouteReport);
  // A second run appends.
  EXPECT_EQ(RunProgram(folder, RouteKeys, {"-f"}).Status, 0);
  EXPECT_EQ(ReadFile(folder + "/Catsclaw.txt"), RouteReport + RouteReport);
  // An existing file keeps its content and loses a final end-of-text mark.
  WriteFile(folder + "/old.txt", "notes\r\n\x1a");
  // The file ends in byte 1A, which has to go so that the new entry directly follows the old text.
  // The third parameter is no file name.
  EXPECT_EQ(RunProgram(folder, RouteKeys, {"-F", "old.txt", "ignored"}).Status, 0);
  EXPECT_EQ(ReadFile(folder + "/old.txt"), "notes\r\n" + RouteReport);
  EXPECT_FALSE(fs::exists(folder + "/ignored"));
}

// One line on standard error naming the error number and the file.
void ExpectFatalLine(const ProgramRun& run, int code, const std::string& path) {
  // A single line, so neither a second message nor a stray warning may come with it.
  EXPECT_EQ(LineCount(run.Errors), 1u) << run.Errors;
  // The blanks around the number keep a 2 from matching inside a longer number or the folder's
  // name.
  EXPECT_NE(run.Errors.find(" " + std::to_string(code) + " "), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find(path), std::string::npos) << run.Errors;
}

TEST(ShellEndToEnd, AReportInAMissingFolderIsAFatalErrorAtStartUp) {
  const std::string folder = DataFolder();
  const ProgramRun run = RunProgram(folder, RouteKeys, {"-f", "nowhere/r.txt"});
  // The system's error number becomes the exit status.
  EXPECT_EQ(run.Status, ENOENT);
  // The name was given relative to the folder, but the message shows the full path.
  ExpectFatalLine(run, ENOENT, folder + "/nowhere/r.txt");
  // Ended before the main screen was drawn.
  EXPECT_EQ(run.Output, Repeat("\n", 25));
  EXPECT_EQ(Entries(folder), DataFiles);
}

TEST(ShellEndToEnd, AFullDiskEndsTheProgramAtTheFirstResult) {
  // On Linux /dev/full can be opened but refuses every write, so start-up passes and the first
  // report entry fails.
  const ProgramRun run = RunProgram(DataFolder(), RouteKeys + "9", {"-f", "/dev/full"});
  EXPECT_EQ(run.Status, 101);
  ExpectFatalLine(run, 101, "/dev/full");
  // The route was on the screen when the report failed; the 9 was never read.
  EXPECT_EQ(run.Row(5), PanelRow("       Current Location: X= 1000 Y= 1000"));
  EXPECT_EQ(run.Row(7), PanelRow("  Distance:  500.0  LY     Number of Jumps: 1"));
}

// Runs the program with its keys through a pipe: `first`, then `between`
// once the report file exists, then `rest`.
ProgramRun RunWithPause(const std::string& folder, const std::vector<std::string>& args,
                        const std::string& first, const std::string& report,
                        const std::function<void()>& between, const std::string& rest) {
  // Element 0 is the reading end, which becomes the program's standard input, and element 1 the
  // writing end kept here.
  int keys[2];
  if (::pipe(keys) != 0) throw std::runtime_error("pipe");
  char outName[] = "/tmp/catsclaw-out-XXXXXX";
  char errName[] = "/tmp/catsclaw-err-XXXXXX";
  // Output goes to files, not pipes: nobody reads it while the program runs, and a full pipe would
  // block the program for good.
  const int outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
  const pid_t pid = ::fork();
  // The child must close its copy of the writing end, or it would keep its own input open and
  // never see the end of the keys.
  if (pid == 0) {
    ::dup2(keys[0], 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    ::close(keys[1]);
    // 127 tells a failed start from the program's own exit statuses.
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<std::string> words = StartWords(BuiltFile("catsclaw"));
    words.insert(words.end(), args.begin(), args.end());
    // The pointers refer to the strings in words, which must not change after this loop. execv
    // needs the null pointer at the end.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(keys[0]);
  // A program that ended early must fail the test, not end it by SIGPIPE.
  const auto previousPipeHandler = ::signal(SIGPIPE, SIG_IGN);
  // A partial write counts as a failure too. The key texts are short enough to fit into the pipe,
  // so this does not wait for the program to read.
  auto send = [&](const std::string& text) {
    if (::write(keys[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ADD_FAILURE() << "writing the keys failed";
  };
  send(first);
  // Waits at most 500 * 10 ms, about 5 seconds, then goes on even without the file, so a program
  // that failed at start-up cannot hang the test.
  for (int i = 0; i < 500 && !fs::exists(report); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  between();
  // These keys must complete the course, because the report has to be written after the change.
  // Closing the pipe next marks the end of input, without which the wait below might never return.
  send(rest);
  ::close(keys[1]);
  ::signal(SIGPIPE, previousPipeHandler);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramRun run;
  // -1 stands for an end by a signal, which no exit status can equal.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after the wait, when the program has written all it will.
  run.Output = ReadFile(outName);
  run.Errors = ReadFile(errName);
  ::close(outFd);
  ::close(errFd);
  ::unlink(outName);
  ::unlink(errName);
  return run;
}

TEST(ShellEndToEnd, AReportFileDeletedWhileTheProgramRunsEndsItAtTheNextResult) {
  const std::string folder = DataFolder();
  const std::string report = folder + "/Catsclaw.txt";
  // The first keys fill three of the four fields, so no result is due before the file is gone. A
  // file held open could still be written after its deletion; ENOENT shows that the program goes
  // by the name again at each result.
  const ProgramRun run = RunWithPause(folder, {"-f"}, "100010001000", report,
                                      [&] { fs::remove(report); }, "1500");
  EXPECT_EQ(run.Status, ENOENT);
  ExpectFatalLine(run, ENOENT, report);
  EXPECT_FALSE(fs::exists(report));
}

TEST(ShellEndToEnd, AReportFileMadeUnwritableWhileTheProgramRunsEndsIt) {
  // Root writes through any permission bits; only the immutable attribute
  // stops it.
  const std::string folder = DataFolder();
  const std::string report = folder + "/Catsclaw.txt";
  const std::string probe = folder + "/probe";
  WriteFile(probe, "");
  // The attribute needs both the right privileges and a file system that supports it, so it is
  // tried on a spare file first.
  if (std::system(("chattr +i '" + probe + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "chattr +i is not possible here, so no file is unwritable for root";
  // The probe is released at once, because an immutable file cannot be deleted with its folder.
  EXPECT_EQ(std::system(("chattr -i '" + probe + "'").c_str()), 0);
  // The program makes the report file at start-up; only once it is there
  // has the start-up's own test of the file passed, and the lock comes after.
  bool locked = false;
  const ProgramRun run = RunWithPause(
      folder, {"-f"}, "100010001000", report,
      [&] { locked = std::system(("chattr +i '" + report + "'").c_str()) == 0; }, "1500");
  // Unlocked before any check that can leave the test early, or the report could not be removed
  // afterwards.
  if (locked) {
    EXPECT_EQ(std::system(("chattr -i '" + report + "'").c_str()), 0);
  }
  ASSERT_TRUE(locked);
  // An immutable file gives EPERM, where missing permission bits would give EACCES.
  EXPECT_EQ(run.Status, EPERM);
  ExpectFatalLine(run, EPERM, report);
  EXPECT_EQ(ReadFile(report), "");
}

TEST(ShellEndToEnd, RandomKeysNeverBreakTheProgram) {
  // Digits, Enter, Tab, Backspace, the extended keys of every screen, Esc
  // and arbitrary bytes, in a fixed pseudo-random order.
  const uint8_t scans[] = {59, 60, 61, 62, 63, 64, 65, 68, 71, 72, 73, 79, 80, 81, 117, 0, 200};
  // Six fixed seeds, so a failure can be repeated from the seed in the trace.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    uint32_t state = seed;
    auto next = [&state](uint32_t n) {
      // Unsigned arithmetic wraps at 32 bits. The low bits of such a generator repeat after a few
      // steps, so the lowest eight are dropped. Seed 1 gives 1103527590, shifted 4310654, and
      // modulo 100 that is 54: the first key is Enter.
      state = state * 1103515245u + 12345u;
      return (state >> 8) % n;
    };
    std::string keys;
    while (keys.size() < 3000) {
      // A percentage: half digits, 10 Enter, 4 Tab, 3 Backspace, 13 extended keys, 1 Esc and 19
      // arbitrary bytes. Esc is rare because on the first field it ends the program and the
      // remaining keys would test nothing.
      const uint32_t kind = next(100);
      if (kind < 50) keys += static_cast<char>('0' + next(10));
      else if (kind < 60) keys += '\r';
      else if (kind < 64) keys += '\t';
      else if (kind < 67) keys += '\b';
      else if (kind < 80) keys += ExtendedKey(scans[next(sizeof scans)]);
      else if (kind < 81) keys += Esc;
      else keys += static_cast<char>(next(256));
    }
    // The report is switched on so that courses completed by chance are written as well.
    const ProgramRun run = RunProgram(DataFolder(), keys, {"-f"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Errors, "");
    EXPECT_EQ(LineCount(run.Output), 25u);
  }
}

}  // namespace
