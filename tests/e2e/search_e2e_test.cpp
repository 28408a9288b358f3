// The search tools through the built program: F5 and F6 opened from the
// main screen's field entry, their screens, report entries and key waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "lib/universe.h"
#include "support/run_program.h"

namespace {

const std::string F5 = std::string("\0?", 2);
const std::string F6 = std::string("\0@", 2);
const std::string Bar = "\xe2\x95\x91";  // the main panel's side

struct SearchFolders {
  std::vector<std::string> Folders;
  ~SearchFolders() {
    std::error_code ignored;
    for (const auto& f : Folders) std::filesystem::remove_all(f, ignored);
  }
} Cleanup;

std::string NewFolder() {
  std::string folder = MakeTempFolder();
  Cleanup.Folders.push_back(folder);
  return folder;
}

void WriteJumpTable(const std::string& folder) {
  const std::string command = BuiltFile("catsclaw-table") + " '" + folder + "/catsclaw.dat'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

// A universe of 500 planets far from everything but the ones given.
std::string FolderWithPlanets(const std::vector<std::pair<int, UniversePlanet>>& placed) {
  std::string folder = NewFolder();
  WriteJumpTable(folder);
  std::vector<UniversePlanet> planets(UniversePlanetCount);
  for (int k = 1; k <= UniversePlanetCount; ++k)
    planets[k - 1] = UniversePlanet{3000, 3000, 0, "Far " + std::to_string(k)};
  for (const auto& [id, p] : placed) planets[id - 1] = p;
  std::string error;
  EXPECT_TRUE(WriteUniverseFiles(folder, planets, &error)) << error;
  return folder;
}

// A main-window row as the final screen shows it: the panel's sides around
// the 47 cells.
std::string PanelRow(std::string cells) {
  cells.resize(47, ' ');
  return Bar + cells + Bar;
}

// The keys that type a course into the four fields (four digits each end a
// field) and then press `key` at the next entry of the location's X.
std::string Course(int lx, int ly, int dx, int dy, const std::string& key) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04d%04d%04d%04d", lx, ly, dx, dy);
  return digits + key;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SearchEndToEnd, F5ListsTheDestinationAndThePlanetsAndReportsThem) {
  const std::string folder =
      FolderWithPlanets({{7, {650, 1000, 0, "ABCDEFGHIJKLMNOPQRST"}},
                         {2, {1127, 1318, 0, "Inner edge"}}});
  const ProgramRun run = RunProgram(folder, Course(1000, 1000, 650, 1000, F5), {"-f"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(2), PanelRow("      Cat's-Claw Reverse Engineering Tool"));
  EXPECT_EQ(run.Row(5), PanelRow("      (1000;1000) to ( 650;1000) and for"));
  EXPECT_EQ(run.Row(8), PanelRow(" ID#  Name            Position   Waypoint"));
  EXPECT_EQ(run.Row(9), PanelRow(" ***Destination***  ( 650;1000)  ( 979;1000)"));
  EXPECT_EQ(run.Row(10), PanelRow("   2 Inner edge     (1127,1318)  (1008,1020)"));
  EXPECT_EQ(run.Row(11), PanelRow("   7 ABCDEFGHIJKLMN ( 650,1000)  ( 979,1000)"));
  EXPECT_EQ(run.Row(12), PanelRow("..."));
  EXPECT_EQ(run.Row(13), PanelRow("           Press key to continue!"));

  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  const std::string entries =
      "*Direct jump from (1000;1000) to ( 650;1000) way point: ( 979;1000) \r\n\r\n"
      "*direct jump from (1000;1000) to planet (  2) Inner edge          \r\n"
      "    way point: (1008;1020)"
      "*direct jump from (1000;1000) to planet (  7) ABCDEFGHIJKLMNOPQRST\r\n"
      "    way point: (979;1000)\r\n";
  ASSERT_GE(report.size(), entries.size());
  EXPECT_EQ(report.substr(report.size() - entries.size()), entries);
}

TEST(SearchEndToEnd, F5PromptTakesTheNextKeyAndTheMainScreenReturns) {
  const std::string folder = FolderWithPlanets({{7, {650, 1000, 0, "Seven"}}});
  // The F10 after F5 waits in the queue and is taken whole by the prompt;
  // the field entry then waits for a key of its own.
  const ProgramRun run =
      RunProgram(folder, Course(1000, 1000, 650, 1000, F5 + std::string("\0D", 2)));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(2), PanelRow("                  Cat's-Claw 2.2a"));
  EXPECT_EQ(run.Row(5), PanelRow("       Current Location: X= 1000 Y= 1000"));
  EXPECT_EQ(run.Row(6), PanelRow("       Destination:      X=  650 Y= 1000"));
  EXPECT_EQ(run.Row(15), PanelRow("    Press ESC to exit or enter coordinates"));
}

TEST(SearchEndToEnd, F6OnADenseUniverseReportAndPagesAgree) {
  const std::string folder = NewFolder();
  MakeDataFiles(folder, "--size 700 --origin 900,800 --seed 3");
  const ProgramRun run = RunProgram(folder, Course(1000, 1000, 1500, 1300, F6), {"-f"});
  EXPECT_EQ(run.Status, 0);
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  const size_t head = report.find(" ---------------------------------------------------\r\n"
                                  "*Enhanced double jump from (1000;1000) to (1500;1300):\r\n"
                                  "  WP->int. p.  interm. point  WP->target  ID#  Name\r\n");
  ASSERT_NE(head, std::string::npos) << report;
  const std::string closing = "   " + std::string(48, '-') + "\r\n";
  ASSERT_EQ(report.substr(report.size() - closing.size()), closing);
  const int records = static_cast<int>(Count(report, "   " + std::string(48, '.') + "\r\n"));
  ASSERT_GT(records, 1);

  char pageLine[64];
  std::snprintf(pageLine, sizeof pageLine, "Intermediate point  1 of %2d:", records);
  EXPECT_EQ(run.Row(1), "\xe2\x95\x94" + [] {
    std::string top;
    for (int i = 0; i < 47; ++i) top += "\xe2\x95\x90";
    return top;
  }() + "\xe2\x95\x97");
  EXPECT_EQ(run.Row(2), PanelRow("     Cat's-Claw 2.2 Enhanced Double Jump"));
  EXPECT_EQ(run.Row(4), PanelRow("        Starting Point: (1000,1000)"));
  EXPECT_EQ(run.Row(5), PanelRow("        Destination   : (1500,1300)"));
  EXPECT_NE(run.Row(9).find(pageLine), std::string::npos) << run.Output;

  // Page 1 is the report's first record: its waypoint, point and targets.
  const size_t body = report.find("Name\r\n", head) + 6;
  const std::string first = report.substr(body, report.find("\r\n", body) - body);
  ASSERT_GE(first.size(), 60u) << first;
  const std::string approach = first.substr(2, 9), point = first.substr(16, 9);
  std::string wp = "*    WP: (" + approach + ") IP: (" + point + ")";
  for (char& c : wp)
    if (c == ';') c = ',';
  EXPECT_NE(run.Row(10).find(wp), std::string::npos) << run.Output;
  // The line ends with the id in three columns, a blank and the 20-byte name.
  const std::string target = first.substr(first.size() - 24, 3) + ") " + first.substr(first.size() - 20);
  EXPECT_NE(run.Row(11).find("     (" + target), std::string::npos) << run.Output;
}

TEST(SearchEndToEnd, F6OutsideFiveTo731LeavesNoReport) {
  struct Case {
    int dx, dy;
    bool Searched;
  };
  for (const Case& c : {Case{1000, 1000, false}, Case{1004, 1000, false}, Case{1732, 1000, false},
                        Case{1731, 1000, true}, Case{1003, 1004, true}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    const std::string folder = FolderWithPlanets({});
    const ProgramRun run = RunProgram(folder, Course(1000, 1000, c.dx, c.dy, F6), {"-f"});
    EXPECT_EQ(run.Status, 0);
    const std::string report = ReadFile(folder + "/Catsclaw.txt");
    EXPECT_EQ(report.find("Enhanced double jump") != std::string::npos, c.Searched) << report;
    // Without a search the main screen is back at once, coordinates kept.
    if (!c.Searched) {
      EXPECT_EQ(run.Row(5), PanelRow("       Current Location: X= 1000 Y= 1000"));
    }
  }
}
