// The Windows program end to end in stream mode: bytes in and out as on
// Linux (binary standard streams), Windows paths for the report, the
// reports Windows refuses, and the report's lock between two programs.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "os/files.h"
#include "support/run_program.h"

namespace {

const char* const Route = "1000100010001500";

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
