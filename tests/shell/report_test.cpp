// The report file: one open-append-close cycle per result, the end-of-text
// mark cut away, CR LF line ends, and the fatal errors of its file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "screen/console.h"
#include "screen/number_format.h"
#include "services/report.h"
#include "shell_fixture.h"
#include "support/run_program.h"

namespace {

using ReportTest = ShellTest;

// One entry: the lines the reporting screens write, in their formats.
void ReportEntry() {
  BeginReport();
  ReportWrite("*Position: (" + FormatInt(1000, 4) + ";" + FormatInt(-5, 4) + ") Distance: " +
              FormatReal(500, 4, 1) + " LY\r\n" + FormatText("x", 3) + "\r\n");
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

TEST_F(ReportTest, OnlyTheEndOfTextMarksThatEndTheFileAreCutAway) {
  const std::string mark(1, '\x1a');
  const std::string filler(200, 'a');
  struct Case {
    const char* Name;
    std::string Before;
    std::string After;
  } cases[] = {
      {"a mark at the end", "old\r\n" + mark, "old\r\n"},
      {"a lone mark", mark, ""},
      {"a run of marks at the end", "old\r\n" + std::string(5, '\x1a'), "old\r\n"},
      {"a run longer than one block", filler + std::string(300, '\x1a'), filler},
      {"a whole file of marks", std::string(400, '\x1a'), ""},
      {"text after a mark keeps both", filler + "ab" + mark + "cd", filler + "ab" + mark + "cd"},
      {"of two marks only the last goes", "ab" + mark + "cd" + mark, "ab" + mark + "cd"},
      {"a mark inside the last entry stays", "*to planet Kru" + mark + "xwyr\r\n",
       "*to planet Kru" + mark + "xwyr\r\n"},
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

TEST_F(ReportTest, NothingTheProgramWroteIsEverCut) {
  // Entries whose text holds marks, and an old report with two marks close
  // together: every later entry keeps every earlier one whole.
  const std::string mark(1, '\x1a');
  ReportFilePath = PathOf("r.txt");
  const std::string old = "first" + mark + std::string(40, 'x') + mark;
  WriteFile(ReportFilePath, old);
  std::string expected = "first" + mark + std::string(40, 'x');
  auto entryWithMarks = [&] {
    BeginReport();
    ReportWrite("Kru" + mark + "xwyr");
    ReportWrite("\r\n");
    ReportWrite(std::string(3, '\x1a'));
    ReportWrite("\r\n");
    EndReport();
  };
  const std::string marksEntry = "Kru" + mark + "xwyr\r\n" + std::string(3, '\x1a') + "\r\n";
  for (int k = 0; k < 3; ++k) {
    entryWithMarks();
    expected += marksEntry;
    ReportEntry();
    expected += EntryText;
    EXPECT_EQ(ReadFile(ReportFilePath), expected) << "after round " << k;
  }
}

TEST_F(ReportTest, EntriesGoToTheEndWhateverElseWroteThere) {
  // Another program appends between two entries of ours: each entry lands
  // after it, nothing is overwritten.
  ReportFilePath = PathOf("r.txt");
  WriteFile(ReportFilePath, "");
  BeginReport();
  ReportWrite("ours");
  ReportWrite("\r\n");
  {
    std::ofstream other(ReportFilePath, std::ios::binary | std::ios::app);
    other << "theirs\r\n";
  }
  EndReport();
  EXPECT_EQ(ReadFile(ReportFilePath), "theirs\r\nours\r\n");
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
