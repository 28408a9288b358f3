// --help and --version of every program, and the data tools' usage errors:
// run in an empty folder, so no data file can help them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

struct EmptyFolder {
  std::string Path = MakeTempFolder();
  ~EmptyFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

const std::vector<std::string> Programs = {"catsclaw", "catsclaw-table", "catsclaw-universe",
                                           "catsclaw-map"};

TEST(ProgramInfo, HelpAndVersionOnStandardOutputWithStatusZero) {
  EmptyFolder empty;
  for (const std::string& program : Programs) {
    SCOPED_TRACE(program);
    const ProgramRun help = RunBuiltProgram(program, empty.Path, "", {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Output.rfind("usage: " + program + " ", 0), 0u) << help.Output;
    EXPECT_EQ(help.Output.back(), '\n');
    EXPECT_EQ(help.Errors, "");
    const ProgramRun version = RunBuiltProgram(program, empty.Path, "", {"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Output, program + " (Cat's-Claw) 2.2a\n");
    EXPECT_EQ(version.Errors, "");
    // Nothing was made in the folder: no report, no data file.
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path));
  }
}

// The usage speaks of the platform's own places: no Linux path or manual
// page on Windows, where the table and the guide lie beside the programs.
TEST(ProgramInfo, HelpNamesThePlatformsPlaces) {
  EmptyFolder empty;
  const std::string help = RunBuiltProgram("catsclaw", empty.Path, "", {"--help"}).Output;
#ifdef _WIN32
  for (const char* foreign : {"share/", "/usr", "catsclaw(1)", "man "})
    EXPECT_EQ(help.find(foreign), std::string::npos) << foreign << " in\n" << help;
  EXPECT_NE(help.find("from the folder of catsclaw.exe"), std::string::npos) << help;
  EXPECT_NE(help.find("README.txt beside"), std::string::npos) << help;
#else
  EXPECT_NE(help.find("share/catsclaw/"), std::string::npos) << help;
  EXPECT_NE(help.find("See catsclaw(1)."), std::string::npos) << help;
#endif
}

TEST(ProgramInfo, DataToolsNameAnUnknownOptionAndExitWithTwo) {
  EmptyFolder empty;
  for (const std::string program : {"catsclaw-table", "catsclaw-universe", "catsclaw-map"}) {
    SCOPED_TRACE(program);
    const ProgramRun run = RunBuiltProgram(program, empty.Path, "", {"--foo"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Errors.rfind(program + ": unknown option --foo\nusage: ", 0), 0u) << run.Errors;
  }
}

TEST(ProgramInfo, CatsclawKeepsItsSyntaxLineForAnyOtherFirstParameter) {
  // In a game folder: elsewhere the missing-files line covers the syntax line.
  EmptyFolder empty;
  MakeDataFiles(empty.Path);
  for (const std::string first : {"-h", "--HELP", "--help=1", "-version", "help"}) {
    SCOPED_TRACE(first);
    const ProgramRun run = RunBuiltProgram("catsclaw", empty.Path, "", {first});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Row(1), "Syntax: Catsclaw [-f Name]") << run.Output;
  }
}

}  // namespace
