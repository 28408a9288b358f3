// The search tools through the built program: F5 and F6 opened from the
// main screen's field entry, their screens, report entries and key waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "lib/universe.h"
#include "support/run_program.h"
#include "support/screen_text.h"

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
  const std::string command = BuiltShellCommand("catsclaw-table") + " " + Quoted(folder + "/catsclaw.dat");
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

// The keys that type a course into the four fields (four digits each end a
// field) and then press `key` at the next entry of the location's X.
std::string Course(int lx, int ly, int dx, int dy, const std::string& key) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04d%04d%04d%04d", lx, ly, dx, dy);
  return digits + key;
}

// A work-window row of the result pages: the main panel's side, the main
// window's first cell, the work frame's side around the 44 cells.
std::string WorkPanelRow(std::string cells) {
  cells.resize(44, ' ');
  return Bar + " " + Bar + cells + Bar + Bar;
}

std::string Int(int value, int width) {
  char out[16];
  std::snprintf(out, sizeof out, "%*d", width, value);
  return out;
}

const std::string Up = std::string("\0H", 2), Down = std::string("\0P", 2),
                  FirstPage = std::string("\0u", 2);

// One record of the enhanced search as its report body gives it: the
// approach waypoint and point as written ("1009;1019"), and each target's
// id and 20-byte name.
struct ReportedRecord {
  std::string Approach, Point;
  std::vector<std::pair<int, std::string>> Targets;
};

// The records of the last enhanced search in `report`, in list order.
std::vector<ReportedRecord> ReportedRecords(const std::string& report) {
  const std::string head = "  WP->int. p.  interm. point  WP->target  ID#  Name\r\n";
  const std::string dots = "   " + std::string(48, '.');
  const std::string closing = "   " + std::string(48, '-');
  std::vector<ReportedRecord> records;
  size_t at = report.rfind(head);
  if (at == std::string::npos) return records;
  at += head.size();
  ReportedRecord current;
  for (;;) {
    const size_t end = report.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = report.substr(at, end - at);
    at = end + 2;
    if (line == closing) break;
    if (line == dots) {
      records.push_back(current);
      current = {};
      continue;
    }
    current.Approach = line.substr(2, 9);
    current.Point = line.substr(16, 9);
    current.Targets.emplace_back(std::stoi(line.substr(line.size() - 24, 3)),
                                 line.substr(line.size() - 20));
  }
  return records;
}

// Keys that take a page's continuation prompts: one per full screen.
std::string PromptKeys(size_t targets) {
  return std::string(targets < 4 ? 0 : 1 + (targets - 4) / 5, ' ');
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SearchEndToEnd, F5ListsTheDestinationAndThePlanetsAndReportsThem) {
  // Planets 5, 6 and 8 lie exactly 342 and 358 LY away: outside the ring.
  const std::string folder =
      FolderWithPlanets({{7, {650, 1000, 0, "ABCDEFGHIJKLMNOPQRST"}},
                         {2, {1127, 1318, 0, "Inner edge"}},
                         {5, {1342, 1000, 0, "At 342"}},
                         {6, {1000, 1358, 0, "At 358"}},
                         {8, {658, 1000, 0, "At 358 west"}}});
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

TEST(SearchEndToEnd, F6OutsideFiveTo731SaysSoAndLeavesNoReport) {
  struct Case {
    int dx, dy;
    bool Searched;
    std::string Why;
  };
  for (const Case& c : {Case{1000, 1000, false, "         This would be a waste of fuel!"},
                        Case{1004, 1000, false, "         Destination is too close!"},
                        Case{1732, 1000, false, "         Destination out of range!"},
                        Case{1731, 1000, true, ""}, Case{1003, 1004, true, ""}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    const std::string folder = FolderWithPlanets({});
    const ProgramRun run = RunProgram(folder, Course(1000, 1000, c.dx, c.dy, F6), {"-f"});
    EXPECT_EQ(run.Status, 0);
    const std::string report = ReadFile(folder + "/Catsclaw.txt");
    EXPECT_EQ(report.find("Enhanced double jump") != std::string::npos, c.Searched) << report;
    if (!c.Searched) {
      // The reason waits for a key below the notice.
      EXPECT_EQ(run.Row(9), WorkPanelRow(c.Why)) << run.Output;
      EXPECT_EQ(run.Row(15), WorkPanelRow("        Please press key to continue")) << run.Output;
      // That key brings the main screen back, coordinates kept.
      const ProgramRun after = RunProgram(folder, Course(1000, 1000, c.dx, c.dy, F6) + " ");
      EXPECT_EQ(after.Row(5), PanelRow("       Current Location: X= 1000 Y= 1000"));
    }
  }
}

TEST(SearchEndToEnd, F6WithNothingFoundSaysSoAndWaits) {
  // 731 LY due east: no exact intermediate point in the window.
  const std::string folder = FolderWithPlanets({});
  const ProgramRun run = RunProgram(folder, Course(1000, 1000, 1731, 1000, F6), {"-f"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(9), WorkPanelRow("     Sorry, Cat's-Claw was not able to")) << run.Output;
  EXPECT_EQ(run.Row(10), WorkPanelRow("    find a suitable intermediate point!"));
  EXPECT_EQ(run.Row(15), WorkPanelRow("        Please press key to continue"));
  // The report has the head and the closing line, nothing between.
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  EXPECT_NE(report.find("ID#  Name\r\n   " + std::string(48, '-') + "\r\n"), std::string::npos)
      << report;
}

TEST(SearchEndToEnd, F5ReportListsAllTwentyFourReachablePlanets) {
  // Planets 201..224 at the exact landings (k, 350), k = 2..25, from (1000, 1000).
  std::vector<std::pair<int, UniversePlanet>> placed;
  for (int i = 0; i < 24; ++i)
    placed.push_back({201 + i, UniversePlanet{static_cast<int16_t>(1002 + i), 1350, 0,
                                              "Reach " + std::to_string(i + 1)}});
  const std::string folder = FolderWithPlanets(placed);
  const ProgramRun run = RunProgram(folder, Course(1000, 1000, 1000, 1350, F5), {"-f"});
  EXPECT_EQ(run.Status, 0);
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  size_t entries = 0;
  for (size_t at = report.find("*direct jump"); at != std::string::npos;
       at = report.find("*direct jump", at + 1))
    ++entries;
  EXPECT_EQ(entries, 24u) << report;
  for (int i = 0; i < 24; ++i)
    EXPECT_NE(report.find(") to planet (" + std::to_string(201 + i) + ") Reach " + std::to_string(i + 1) + " "),
              std::string::npos)
        << i;
  // The screen's last rows: planet 224, the closing dots and the prompt.
  EXPECT_NE(run.Row(13).find(" 224 Reach 24"), std::string::npos) << run.Output;
}

TEST(SearchEndToEnd, F5DestinationsAtExactly342And358AreOutOfRange) {
  const std::string folder = FolderWithPlanets({});
  for (const auto& [dx, dy] : {std::pair{1342, 1000}, std::pair{1000, 1358}, std::pair{642, 1000}}) {
    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
    const ProgramRun run = RunProgram(folder, Course(1000, 1000, dx, dy, F5), {"-f"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Row(9), PanelRow(" ***Destination***  (" + Int(dx, 4) + ";" + Int(dy, 4) +
                                   ")  out of range"));
    EXPECT_EQ(run.Row(10), PanelRow("..."));
  }
  // No destination entry (the report holds the main routes typed on the way
  // and one empty line for each empty planet list).
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  EXPECT_EQ(report.find("irect jump"), std::string::npos) << report;
  EXPECT_EQ(Count(report, "LY\r\n"), 3u);
  EXPECT_EQ(report.substr(report.size() - 6), "\r\n\r\n\r\n");
}

TEST(SearchEndToEnd, F5WithFiveOrMoreRowsScrollsTheTitleOut) {
  // Planets at mirror images of the offset (127, 318): each one a row.
  const std::vector<std::pair<int, UniversePlanet>> rows = {
      {20, {1127, 1318, 0, "M1"}}, {21, {873, 1318, 0, "M2"}}, {22, {1127, 682, 0, "M3"}},
      {23, {873, 682, 0, "M4"}},   {24, {1318, 1127, 0, "M5"}}, {25, {682, 1127, 0, "M6"}}};
  const std::vector<std::string> header = {
      "      Cat's-Claw Reverse Engineering Tool", "",
      "        Looking for a direct jump from", "      (1000;1000) to (2000;2000) and for",
      "    possible source and destination planets:", "",
      " ID#  Name            Position   Waypoint",
      " ***Destination***  (2000;2000)  out of range"};
  for (size_t count : {4u, 5u, 6u}) {
    SCOPED_TRACE(count);
    const std::string folder =
        FolderWithPlanets(std::vector<std::pair<int, UniversePlanet>>(rows.begin(), rows.begin() + count));
    const ProgramRun run = RunProgram(folder, Course(1000, 1000, 2000, 2000, F5));
    // Eight header lines, the rows, "..." and the prompt, and the cursor's
    // empty row below it: what does not fit has left at the top.
    const size_t lost = count <= 4 ? 0 : count - 4;
    for (size_t r = 1; r <= 8 - lost; ++r)
      EXPECT_EQ(run.Row(static_cast<int>(r) + 1), PanelRow(header[r - 1 + lost])) << r;
    for (size_t i = 0; i < count; ++i)
      EXPECT_EQ(run.Row(static_cast<int>(10 - lost + i)).substr(3, 7),
                " " + Int(static_cast<int>(20 + i), 3) + " M" + std::to_string(i + 1))
          << i;
    EXPECT_EQ(run.Row(static_cast<int>(10 - lost + count)), PanelRow("..."));
    EXPECT_EQ(run.Row(static_cast<int>(11 - lost + count)),
              PanelRow("           Press key to continue!"));
    EXPECT_EQ(run.Row(16), PanelRow(""));
  }
}

TEST(SearchEndToEnd, F6EveryPageShowsItsReportedRecord) {
  const std::string folder = NewFolder();
  MakeDataFiles(folder, "--size 700 --origin 900,800 --seed 3");
  const std::string course = Course(1000, 1000, 1500, 1300, F6);
  ASSERT_EQ(RunProgram(folder, course, {"-f"}).Status, 0);
  const std::vector<ReportedRecord> records = ReportedRecords(ReadFile(folder + "/Catsclaw.txt"));
  ASSERT_GT(records.size(), 2u);
  const int n = static_cast<int>(records.size());
  auto expectPage = [&](const ProgramRun& run, int p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const ReportedRecord& rec = records[static_cast<size_t>(p - 1)];
    EXPECT_EQ(run.Row(9), WorkPanelRow("Intermediate point " + Int(p, 2) + " of " + Int(n, 2) + ":"));
    if (rec.Targets.empty()) {
      EXPECT_EQ(run.Row(11), WorkPanelRow(""));
      return;
    }
    std::string wp = "*    WP: (" + rec.Approach + ") IP: (" + rec.Point + ")";
    for (char& c : wp)
      if (c == ';') c = ',';
    EXPECT_EQ(run.Row(10), WorkPanelRow(wp));
    for (size_t t = 0; t < rec.Targets.size() && t < 4; ++t)
      EXPECT_EQ(run.Row(11 + static_cast<int>(t)),
                WorkPanelRow("     (" + Int(rec.Targets[t].first, 3) + ") " + rec.Targets[t].second));
    EXPECT_EQ(run.Row(15), WorkPanelRow(rec.Targets.size() >= 4 ? "...press key to continue" : ""));
  };
  // Page by page with the next-page key, each page's prompts taken first.
  std::string keys = course;
  for (int p = 1; p <= n; ++p) {
    expectPage(RunProgram(folder, keys), p);
    keys += PromptKeys(records[static_cast<size_t>(p - 1)].Targets.size()) + Down;
  }
  expectPage(RunProgram(folder, keys), 1);  // from page n to page 1
  // Up on page 1 goes to page n; the key with scan code 117 to page 1.
  const std::string first = course + PromptKeys(records[0].Targets.size());
  expectPage(RunProgram(folder, first + Up), n);
  const std::string third = first + Down + PromptKeys(records[1].Targets.size()) + Down;
  expectPage(RunProgram(folder, third), 3);
  expectPage(RunProgram(folder, third + PromptKeys(records[2].Targets.size()) + FirstPage), 1);
}

TEST(SearchEndToEnd, F6RecordWithMoreThanFifteenTargetsPagesThemAll) {
  // The dense universe with planets 1 to 15 around the search's first
  // intermediate point, (1150, 1317) for this course.
  const std::string folder = NewFolder();
  WriteJumpTable(folder);
  UniverseOptions options;
  options.Seed = 3;
  options.Width = options.Height = 700;
  options.OriginX = 900;
  options.OriginY = 800;
  std::vector<UniversePlanet> planets = GenerateUniverse(options);
  const int around[15][2] = {{127, 318}, {-127, 318}, {127, -318}, {-127, -318}, {318, 127},
                             {-318, 127}, {318, -127}, {-318, -127}, {350, 0},   {-350, 0},
                             {0, 350},    {0, -350},   {127, 334},  {-127, 334}, {127, -334}};
  for (int k = 1; k <= 15; ++k)
    planets[static_cast<size_t>(k - 1)] =
        UniversePlanet{static_cast<int16_t>(1150 + around[k - 1][0]),
                       static_cast<int16_t>(1317 + around[k - 1][1]), 0, "Around " + std::to_string(k)};
  std::string error;
  ASSERT_TRUE(WriteUniverseFiles(folder, planets, &error)) << error;

  const std::string course = Course(1000, 1000, 1500, 1300, F6);
  const std::vector<std::vector<int>> screens = {{1, 2, 3, 4}, {5, 6, 7, 8, 9},
                                                 {10, 11, 12, 13, 14}, {15}};
  for (size_t prompts = 0; prompts < screens.size(); ++prompts) {
    SCOPED_TRACE(prompts);
    const ProgramRun run = RunProgram(folder, course + std::string(prompts, ' '));
    EXPECT_EQ(run.Row(9).find(Bar + " " + Bar + "Intermediate point  1 of "), 0u) << run.Output;
    int row = 10;
    if (prompts == 0) {
      EXPECT_EQ(run.Row(row++), WorkPanelRow("*    WP: (1009,1019) IP: (1150,1317)"));
    }
    for (int k : screens[prompts])
      EXPECT_EQ(run.Row(row++), WorkPanelRow("     (" + Int(k, 3) + ") Around " + std::to_string(k)));
    if (prompts < 3) {
      EXPECT_EQ(run.Row(row++), WorkPanelRow("...press key to continue"));
    } else {
      // The random planets this point also reaches follow the fifteen (an
      // older list stopped at 15): the next row holds the first of them.
      EXPECT_EQ(run.Row(row).find(Bar + " " + Bar + "     ("), 0u) << run.Output;
      EXPECT_EQ(run.Row(row).find(") Around"), std::string::npos) << run.Output;
    }
  }
}
