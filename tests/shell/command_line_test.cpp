// The command line: the report option, its file, and the syntax line.
#include <gtest/gtest.h>

#include <filesystem>

#include "screen/console.h"
#include "services/report.h"
#include "shell/session.h"
#include "shell_fixture.h"
#include "support/run_program.h"

namespace {

using CommandLineTest = ShellTest;

// Kept in sorted order, because the folder's entries are compared as a whole vector, element by
// element.
const std::vector<std::string> DataFiles = {"catsclaw.dat", "planet.nm", "xyplan.dat"};

// Takes the list by value, so DataFiles itself stays unchanged. The sort goes by byte value, which
// puts "Catsclaw.txt" before "catsclaw.dat".
std::vector<std::string> With(std::vector<std::string> names, const std::string& name) {
  names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(CommandLineTest, NoParameterCreatesNoFile) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("\x1b"), 0);
  EXPECT_FALSE(Session.Report.Enabled);
  EXPECT_EQ(FolderEntries(), DataFiles);
}

TEST_F(CommandLineTest, ABadFirstParameterGivesOnlyTheSyntaxLine) {
  for (const char* bad : {"/f", "-x", "-file", "F", "-fname", "f", "--f", "-f ", "", "-"}) {
    SCOPED_TRACE(std::string("[") + bad + "]");
    WriteDataFiles();
    Session = ShellSession{};
    EXPECT_EQ(RunShell("1234", {bad, "name.txt"}), 2);
    EXPECT_EQ(ScreenRowText(1), "Syntax: Catsclaw [-f Name]");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(ScreenRowText(row), "") << row;
    EXPECT_EQ(AttrAt(1, 1), 0x07);
    EXPECT_FALSE(Session.Report.Enabled);
    EXPECT_EQ(FolderEntries(), DataFiles);
    // Nothing was loaded or read: the keys are all still there.
    EXPECT_EQ(Script().Keys.size(), 4u);
  }
}

TEST_F(CommandLineTest, TheMissingFilesLineCoversTheSyntaxLine) {
  EXPECT_EQ(RunShell("", {"-x"}), 2);
  EXPECT_EQ(ScreenRowText(1), "One or more datafiles are missing!");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(ScreenRowText(row), "") << row;
}

TEST_F(CommandLineTest, DashFAloneCreatesAnEmptyCatsclawTxt) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("", {"-f"}), 0);
  EXPECT_TRUE(Session.Report.Enabled);
  EXPECT_EQ(ReportFilePath, PathOf("Catsclaw.txt"));
  EXPECT_EQ(FolderEntries(), With(DataFiles, "Catsclaw.txt"));
  EXPECT_EQ(std::filesystem::file_size(PathOf("Catsclaw.txt")), 0u);
  // The main screen as usual.
  EXPECT_EQ(WindowRowText(1), MainWindowRows[0]);
}

TEST_F(CommandLineTest, AnExistingReportKeepsItsContent) {
  WriteDataFiles();
  WriteFile(PathOf("old.txt"), "earlier results\r\n");
  EXPECT_EQ(RunShell("", {"-F", "old.txt"}), 0);
  EXPECT_TRUE(Session.Report.Enabled);
  EXPECT_EQ(ReportFilePath, PathOf("old.txt"));
  EXPECT_EQ(ReadFile(PathOf("old.txt")), "earlier results\r\n");
}

TEST_F(CommandLineTest, ParametersAfterTheSecondAreIgnored) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("", {"-F", "a", "b"}), 0);
  EXPECT_EQ(ReportFilePath, PathOf("a"));
  EXPECT_EQ(FolderEntries(), With(DataFiles, "a"));
}

TEST_F(CommandLineTest, TheNameMayHoldAPathAndIsBoundAbsolute) {
  WriteDataFiles();
  std::filesystem::create_directory(PathOf("sub"));
  // The parameter is relative, while the path kept in ReportFilePath is the full one.
  EXPECT_EQ(RunShell("", {"-f", "sub/r.txt"}), 0);
  EXPECT_EQ(ReportFilePath, PathOf("sub/r.txt"));
  EXPECT_TRUE(std::filesystem::exists(PathOf("sub/r.txt")));
}

TEST_F(CommandLineTest, TheReportIsSetUpEvenWhenDataFilesAreMissing) {
  EXPECT_EQ(RunShell("", {"-f"}), 2);
  EXPECT_TRUE(Session.Report.Enabled);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Catsclaw.txt"});
  EXPECT_EQ(ScreenRowText(1), "One or more datafiles are missing!");
}

TEST_F(CommandLineTest, AReportFileThatCannotBeMadeIsAFatalErrorAtStartUp) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("1234", {"-f", "no/such/folder/r.txt"}), ENOENT);
  EXPECT_FALSE(Session.Report.Enabled);
  // Nothing was drawn: the planet table and main screen come after.
  EXPECT_EQ(ScreenRowText(2), "");
  EXPECT_EQ(Script().Keys.size(), 4u);
}

}  // namespace
