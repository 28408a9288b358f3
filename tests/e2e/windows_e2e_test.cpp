// The Windows program end to end in stream mode: bytes in and out as on
// Linux (binary standard streams), Windows paths for the report, names
// beyond any code page, the reports Windows refuses, and the report's lock
// between two programs; and in a console window of its own, the wait after
// a message.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "os/files.h"
#include "support/run_program.h"

namespace {

const char* const Route = "1000100010001500";

// A UTF-8 name as the file system's: what the test looks at, it finds by
// the wide name Windows keeps, whatever the test's own code page.
std::filesystem::path Utf8Path(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string ReadUtf8Named(const std::string& name) {
  std::ifstream in(Utf8Path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring WideOf(const std::string& text) { return Utf8Path(text).wstring(); }

std::string Utf8Of(const std::wstring& text) {
  const std::u8string utf8 = std::filesystem::path(text).u8string();
  return std::string(utf8.begin(), utf8.end());
}

// A program started in a console of its own, as Explorer starts it, or in
// the console of this test, as a shell starts it.
PROCESS_INFORMATION StartInConsole(const std::string& folder, const std::string& program,
                                   const std::vector<std::string>& args, DWORD flags) {
  const std::wstring path = WideOf(BuiltFile(program));
  std::wstring command = L"\"" + path + L"\"";
  for (const std::string& arg : args) command += L" " + WideOf(arg);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        WideOf(folder).c_str(), &startup, &process))
    process = {};
  return process;
}

// What the console this test is attached to shows, all of its buffer.
std::wstring ConsoleText() {
  const HANDLE out = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  std::wstring text;
  if (::GetConsoleScreenBufferInfo(out, &info)) {
    text.resize(static_cast<size_t>(info.dwSize.X) * static_cast<size_t>(info.dwSize.Y));
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(out, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0},
                                  &read);
    text.resize(read);
  }
  ::CloseHandle(out);
  return text;
}

// A key typed into the console this test is attached to.
void TypeKey(WORD virtualKey, wchar_t character) {
  const HANDLE in = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
  INPUT_RECORD key[2] = {};
  for (int i = 0; i < 2; ++i) {
    key[i].EventType = KEY_EVENT;
    key[i].Event.KeyEvent.bKeyDown = i == 0;
    key[i].Event.KeyEvent.wRepeatCount = 1;
    key[i].Event.KeyEvent.wVirtualKeyCode = virtualKey;
    key[i].Event.KeyEvent.uChar.UnicodeChar = character;
  }
  DWORD written = 0;
  ::WriteConsoleInputW(in, key, 2, &written);
  ::CloseHandle(in);
}

int ExitStatus(const PROCESS_INFORMATION& process) {
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}

void Close(PROCESS_INFORMATION& process) {
  if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
    ::TerminateProcess(process.hProcess, 99);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(WindowsEndToEnd, StandardInputAndOutputAreBytes) {
  const std::string folder = DataFolderCopy();
  // Byte 26 ends no input and a line feed is a key like any other; the
  // screen's lines end in a line feed alone.
  const ProgramRun run = RunProgram(folder, std::string("\x1a\n") + Route);
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Output.find("Way Point 1 :   X= 1000   Y= 1200"), std::string::npos) << run.Output;
  EXPECT_EQ(Count(run.Output, "\n"), 25);
  EXPECT_EQ(Count(run.Output, "\r"), 0);
  const ProgramRun version = RunProgram(folder, "", {"--version"});
  EXPECT_EQ(version.Output, "catsclaw (Cat's-Claw) 2.2a\n");
}

TEST(WindowsEndToEnd, ReportPathsWithDrivesBackslashesAndLongNames) {
  const std::string folder = DataFolderCopy();
  std::filesystem::create_directory(folder + "\\sub");
  struct Case {
    std::string Given, Written;
  } cases[] = {
      {folder + "\\abs.txt", folder + "\\abs.txt"},
      {"sub\\rel.txt", folder + "\\sub\\rel.txt"},
      {"\\\\?\\" + folder + "\\long.txt", folder + "\\long.txt"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(folder, Route, {"-f", c.Given});
    EXPECT_EQ(run.Status, 0) << c.Given << ": " << run.Errors;
    const std::string report = ReadFile(c.Written);
    EXPECT_NE(report.find("Position: (1000;1000) Destination: (1000;1500)"), std::string::npos)
        << c.Given;
    EXPECT_NE(report.find("\r\n"), std::string::npos) << "the report keeps its own line ends";
    EXPECT_EQ(Count(report, "\r\r\n"), 0) << "no line end is translated twice";
  }
  // A missing folder is named in the message with single backslashes.
  const ProgramRun missing = RunProgram(folder, Route, {"-f", "none\\r.txt"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Errors.find(folder + "\\none\\r.txt"), std::string::npos) << missing.Errors;
}

// Names with letters of no single code page reach Windows whole: two
// reports whose names differ in one letter beyond ASCII are two files, and a
// folder of Cyrillic, CJK or emoji letters is found, as the data tools'
// output, the current folder, in a report's name and in the route map's
// picture.
TEST(WindowsEndToEnd, NamesBeyondAsciiAreTheFilesTheyName) {
  const std::string data = DataFolderCopy();
  const std::string folder = data + "\\Spiel-äж";
  std::filesystem::create_directories(Utf8Path(folder + "\\日本"));
  std::filesystem::create_directories(Utf8Path(folder + "\\🚀"));
  // The data tools write the game's files there, the same bytes as anywhere.
  EXPECT_EQ(RunBuiltProgram("catsclaw-table", data, "", {"Spiel-äж\\catsclaw.dat"}).Status, 0);
  EXPECT_EQ(RunBuiltProgram("catsclaw-universe", data, "", {"--out", "Spiel-äж"}).Status, 0);
  for (const char* file : {"xyplan.dat", "planet.nm", "catsclaw.dat"})
    EXPECT_EQ(ReadUtf8Named(folder + "\\" + file), ReadFile(data + "\\" + file)) << file;
  const std::string reports[] = {"rapport-ä.txt", "rapport-ö.txt", "Отчёт.txt",
                                 "日本\\r.txt", "🚀\\🌍.txt"};
  for (const std::string& name : reports) {
    const ProgramRun run = RunProgram(folder, Route, {"-f", name});
    EXPECT_EQ(run.Status, 0) << name << ": " << run.Errors;
    EXPECT_EQ(Count(ReadUtf8Named(folder + "\\" + name),
                    "*Position: (1000;1000) Destination: (1000;1500)"),
              1)
        << name << " holds not its one entry";
  }
  // The map of one of them, into a picture of such a name.
  for (const std::string picture : {"karte-ä.svg", "日本\\m.svg"}) {
    const ProgramRun map = RunBuiltProgram(
        "catsclaw-map", folder, "", {"--report", reports[2], "--out", picture});
    EXPECT_EQ(map.Status, 0) << picture << ": " << map.Errors;
    EXPECT_NE(ReadUtf8Named(folder + "\\" + picture).find("<svg"), std::string::npos) << picture;
  }
  // A folder that is not there is named in the message as it was given.
  const ProgramRun missing = RunProgram(folder, Route, {"-f", "ünï\\ü.txt"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Errors.find(folder + "\\ünï\\ü.txt"), std::string::npos)
      << missing.Errors;
}

// Started from Explorer the console is the program's own and closes with
// it: an ending with a message (the files missing, the syntax line, a
// tool's usage error) waits for a key below the message; Esc ends at once.
// In a console shared with the one that started it nothing waits.
// Run by windows.own_window (tests/windows/own_window.sh), where wine has a
// display to make console windows on.
TEST(WindowsEndToEnd, AWindowOfItsOwnWaitsForAKeyAfterAMessage) {
  if (!std::getenv("CATSCLAW_CONSOLE_WINDOWS"))
    GTEST_SKIP() << "console windows of their own need windows.own_window's display";
  const std::string game = DataFolderCopy();
  const std::string empty = MakeTempFolder() + "\\Leer-äж";
  std::filesystem::create_directories(Utf8Path(empty));
  const std::wstring prompt = L"Press any key to close this window";
  struct Case {
    const char* What;
    std::string Program, Folder;
    std::vector<std::string> Args;
    std::wstring Shows;  // on its console before it ends
    bool Waits;
    int Status;
  } cases[] = {
      {"files missing", "catsclaw", empty, {}, WideOf(empty + "\\xyplan.dat"), true, 2},
      {"syntax line", "catsclaw", game, {"-x"}, L"Syntax: Catsclaw [-f Name]", true, 2},
      {"usage error", "catsclaw-table", game, {}, L"usage: catsclaw-table", true, 2},
      {"Esc", "catsclaw", game, {}, L"", false, 0},
  };
  ::FreeConsole();
  // This test looks at the console only for a moment at a time: while it is
  // attached the program is no more the console's only process.
  const auto look = [](const PROCESS_INFORMATION& process, WORD key, wchar_t character) {
    std::wstring text;
    if (::AttachConsole(process.dwProcessId)) {
      if (key != 0) TypeKey(key, character);
      text = ConsoleText();
      ::FreeConsole();
    }
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PROCESS_INFORMATION own = StartInConsole(c.Folder, c.Program, c.Args, CREATE_NEW_CONSOLE);
    ASSERT_NE(own.hProcess, nullptr);
    if (c.Waits) {
      std::wstring text;
      for (int i = 0; i < 15 && text.find(prompt) == std::wstring::npos; ++i) {
        if (::WaitForSingleObject(own.hProcess, 2000) == WAIT_OBJECT_0) break;
        text = look(own, 0, 0);
      }
      EXPECT_NE(text.find(prompt), std::wstring::npos) << "no prompt";
      EXPECT_NE(text.find(c.Shows), std::wstring::npos)
          << "the message is not shown as it is:\n" << Utf8Of(text);
      EXPECT_EQ(::WaitForSingleObject(own.hProcess, 0), WAIT_TIMEOUT) << "ended without a key";
      look(own, 'A', L'a');
    } else {
      ::Sleep(2000);
      look(own, VK_ESCAPE, 27);
    }
    EXPECT_EQ(::WaitForSingleObject(own.hProcess, 10000), WAIT_OBJECT_0) << "still waiting";
    EXPECT_EQ(ExitStatus(own), c.Status);
    Close(own);
  }
  // From a shell's console: the program shares it and ends at once.
  ASSERT_TRUE(::AllocConsole());
  PROCESS_INFORMATION shared = StartInConsole(empty, "catsclaw", {}, 0);
  ASSERT_NE(shared.hProcess, nullptr);
  EXPECT_EQ(::WaitForSingleObject(shared.hProcess, 10000), WAIT_OBJECT_0)
      << "waited in a console it shares";
  EXPECT_EQ(ConsoleText().find(prompt), std::wstring::npos);
  Close(shared);
  ::FreeConsole();
}

TEST(WindowsEndToEnd, DevicesAndFoldersAreNoReport) {
  const std::string folder = DataFolderCopy();
  std::filesystem::create_directory(folder + "\\dir");
  struct Case {
    const char* Given;
    int Status;
  } cases[] = {{"NUL", 22}, {"CON", 22}, {"dir", 21}};
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(folder, Route, {"-f", c.Given});
    EXPECT_EQ(run.Status, c.Status) << c.Given << ": " << run.Errors;
    EXPECT_NE(run.Errors.find("Cat's-Claw: fatal I/O error " + std::to_string(c.Status)),
              std::string::npos)
        << run.Errors;
    EXPECT_EQ(Count(run.Output, "\n"), 25) << "the screen is still written";
  }
}

TEST(WindowsEndToEnd, AReportLockedByAnotherProgramIsWaitedFor) {
  const std::string folder = DataFolderCopy();
  const std::string report = folder + "\\held.txt";
  WriteFile(report, "");
  // This test holds the report's lock, as another Cat's-Claw appending would.
  FileHandle held = OpenForAppend(report);
  ASSERT_EQ(TryLockForAppend(held.Fd), AppendLock::Taken);
  ProgramRun run;
  std::thread program([&] { run = RunProgram(folder, Route, {"-f", "held.txt"}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(ReadFile(report), "") << "the entry was written while the lock was held";
  CloseFile(held);
  program.join();
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_NE(run.Errors.find("waiting for another program writing the report"), std::string::npos)
      << run.Errors;
  EXPECT_EQ(Count(ReadFile(report), "*Position: (1000;1000) Destination: (1000;1500)"), 1);
}
#endif
