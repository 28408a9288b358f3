// The report file: one open-append-close cycle per result, the end-of-text
// mark cut away, CR LF line ends, and the fatal errors of its file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "console/console.h"
#include "services/report.h"
#include "shell_fixture.h"
#include "support/run_program.h"

namespace {

using ReportTest = ShellTest;

// One entry: the lines the reporting screens write, in their formats.
void ReportEntry() {
  BeginReport();
  ReportWrite("*Position: (");
  ReportInt(1000, 4);
  ReportWrite(";");
  ReportInt(-5, 4);
  ReportWrite(") Distance: ");
  ReportReal(500, 4, 1);
  ReportWrite(" LY");
  ReportLn();
  ReportText("x", 3);
  ReportLn();
  EndReport();
}
const std::string EntryText = "*Position: (1000;  -5) Distance: 500.0 LY\r\n  x\r\n";

// The status a fatal error ended the program with, or -1.
template <typename Body>
int EndStatus(Body body) {
  try {
    body();
  } catch (const ProgramEnded& end) {
    return end.Status;
  }
  return -1;
}

TEST_F(ReportTest, EntriesAreAppendedWithCrLf) {
  ReportFilePath = PathOf("Catsclaw.txt");
  WriteFile(ReportFilePath, "");
  ReportEntry();
  EXPECT_EQ(ReadFile(ReportFilePath), EntryText);
  ReportEntry();
  EXPECT_EQ(ReadFile(ReportFilePath), EntryText + EntryText);
}

TEST_F(ReportTest, TheFirstEndOfTextMarkInTheLast128BytesIsCutAway) {
  const std::string mark(1, '\x1a');
  const std::string filler(200, 'a');
  struct Case {
    const char* Name;
    std::string Before;
    std::string After;
  } cases[] = {
      {"a mark at the end", "old\r\n" + mark, "old\r\n"},
      {"a lone mark", mark, ""},
      {"text after the mark goes too", filler + "ab" + mark + "cd", filler + "ab"},
      {"the first of two marks", filler + "ab" + mark + "cd" + mark, filler + "ab"},
      {"a mark 128 bytes from the end counts",
       filler + mark + std::string(127, 'b'), filler},
      {"a mark 129 bytes from the end stays",
       filler + mark + std::string(128, 'b'), filler + mark + std::string(128, 'b')},
      {"no mark", "plain\r\n", "plain\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ReportFilePath = PathOf("r.txt");
    WriteFile(ReportFilePath, c.Before);
    ReportEntry();
    EXPECT_EQ(ReadFile(ReportFilePath), c.After + EntryText);
  }
}

TEST_F(ReportTest, AVanishedReportFileEndsTheProgramAtTheNextResult) {
  ReportFilePath = PathOf("gone.txt");
  EXPECT_EQ(EndStatus(ReportEntry), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(ReportFilePath));
}

TEST_F(ReportTest, AFullDiskIsError101) {
  ReportFilePath = "/dev/full";
  EXPECT_EQ(EndStatus(ReportEntry), 101);
}

TEST_F(ReportTest, AnEntryThatCannotBeWrittenWholeLeavesNoPartOfIt) {
  // The file may grow by 10 bytes only: the write is cut short, then fails.
  ReportFilePath = PathOf("r.txt");
  const std::string old = "earlier\r\n" + std::string(1, '\x1a');
  WriteFile(ReportFilePath, old);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = old.size() + 10;
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int status = EndStatus(ReportEntry);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status, EFBIG);
  // The mark was already cut away when the entry began.
  EXPECT_EQ(ReadFile(ReportFilePath), "earlier\r\n");
}

TEST_F(ReportTest, AReportFileMadeImmutableEndsTheProgram) {
  ReportFilePath = PathOf("r.txt");
  WriteFile(ReportFilePath, "kept\r\n");
  const std::string lock = "chattr +i '" + ReportFilePath + "' 2>/dev/null";
  if (std::system(lock.c_str()) != 0)
    GTEST_SKIP() << "chattr +i is not possible here; an unwritable file cannot be made for root";
  const int status = EndStatus(ReportEntry);
  const std::string unlock = "chattr -i '" + ReportFilePath + "'";
  EXPECT_EQ(std::system(unlock.c_str()), 0);
  EXPECT_EQ(status, EPERM);
  EXPECT_EQ(ReadFile(ReportFilePath), "kept\r\n");
}

}  // namespace
