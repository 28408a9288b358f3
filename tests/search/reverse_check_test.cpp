// The reverse jump check (F5) and the planet scan it shares with F6.
#include <cstring>
#include <random>

#include "search_fixture.h"
#include "support/reference/rules_as_written.h"
#include "support/course.h"

namespace {

std::vector<int16_t> Ids(const std::vector<ReachablePlanet>& planets) {
  std::vector<int16_t> ids;
  for (const ReachablePlanet& p : planets) ids.push_back(p.Id);
  return ids;
}

// The ids a scan from (x, y) finds in the universe as it stands.
std::vector<int16_t> ScannedIds(int16_t x, int16_t y) {
  CourseState course;
  return Ids(FindReachablePlanets(course, x, y, [](const ReachablePlanet&) {}));
}

}  // namespace

namespace {

const std::string Title = "      Cat's-Claw Reverse Engineering Tool";
const std::string Prompt = "           Press key to continue!";

// Runs the tool from (1000, 1000) to `destination`, keys as given.
void RunCheck(int16_t dx, int16_t dy) {
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Course.DestinationX = dx;
  Course.DestinationY = dy;
  ReverseJumpCheck(Course, Context.Report);
}

// The waypoint FindExactWaypoint gives from (1000, 1000) to (x, y).
std::pair<int, int> WaypointTo(int16_t x, int16_t y) {
  const int dx = x - 1000, dy = y - 1000;
  const ExactWaypoint w =
      FindExactWaypoint(static_cast<int16_t>(std::abs(dx)), static_cast<int16_t>(std::abs(dy)),
                        1000, 1000, dx < 0 ? -1 : 1, dy < 0 ? -1 : 1);
  EXPECT_TRUE(w.Found);
  return {w.X, w.Y};
}

std::string PlanetRow(int id, const std::string& name14, int x, int y, int wx, int wy) {
  return " " + Int(id, 3) + " " + name14 + " (" + Int(x, 4) + "," + Int(y, 4) + ")  (" +
         Int(wx, 4) + "," + Int(wy, 4) + ")";
}

}  // namespace

TEST(ReverseJumpCheck, DueWestGivesWaypoint21West_OnScreenAndInReport) {
  StartSearchTest("x");
  const std::string report = EnableReport();
  SetPlanet(7, 650, 1000, "ABCDEFGHIJKLMNOPQRST");
  RunCheck(650, 1000);

  EXPECT_EQ(WindowLine(1), Title);
  EXPECT_EQ(WindowRow(2), std::string(47, ' '));
  EXPECT_EQ(WindowLine(3), "        Looking for a direct jump from");
  EXPECT_EQ(WindowLine(4), "      (1000;1000) to ( 650;1000) and for");
  EXPECT_EQ(WindowLine(5), "    possible source and destination planets:");
  EXPECT_EQ(WindowLine(6), "");
  EXPECT_EQ(WindowLine(7), " ID#  Name            Position   Waypoint");
  EXPECT_EQ(WindowLine(8), " ***Destination***  ( 650;1000)  ( 979;1000)");
  // Only the first 14 name characters stay visible on the screen.
  EXPECT_EQ(WindowLine(9), PlanetRow(7, "ABCDEFGHIJKLMN", 650, 1000, 979, 1000));
  EXPECT_EQ(WindowLine(10), "...");
  EXPECT_EQ(WindowLine(11), Prompt);
  EXPECT_EQ(WindowLine(12), "");
  // The tool keeps the main window and its colours.
  EXPECT_EQ(AttrAt(10, 10), 0x1E);
  EXPECT_EQ(WindowLeft(), 2);
  EXPECT_EQ(WindowBottom(), 16);

  // The report carries all 20 characters and the same waypoint.
  EXPECT_EQ(ReadFile(report),
            "*Direct jump from (1000;1000) to ( 650;1000) way point: ( 979;1000) \r\n"
            "\r\n"
            "*direct jump from (1000;1000) to planet (  7) ABCDEFGHIJKLMNOPQRST\r\n"
            "    way point: (979;1000)\r\n");
}

TEST(ReverseJumpCheck, DestinationVerdictAtTheRingEdges) {
  struct Case {
    int dx, dy;
    std::string Verdict;
  };
  const std::vector<Case> cases = {
      {0, 0, "out of range"},            // the location itself
      {342, 0, "out of range"},          // exactly 342
      {0, -358, "out of range"},         // exactly 358
      {-358, 0, "out of range"},
      {167, 317, "out of range"},        // 358.3: an exact landing, but outside
      {32, 341, "not possible!"},        // 342.498: inside, no exact landing
      {37, 340, "not possible!"},        // 342.007
      {84, 348, "not possible!"},        // 357.994
      {59, 353, "not possible!"},        // 357.897
      {343, 0, "not possible!"},         // on an axis only 350 lands
      {127, 318, "(1008;1020)"},         // 342.42, the shortest exact landing
      {-350, 0, "( 979;1000)"},
      {350, 0, "(1021;1000)"},
      {0, 350, "(1000;1021)"},
      {0, -350, "(1000; 979)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    StartSearchTest("x");
    const std::string report = EnableReport();
    RunCheck(static_cast<int16_t>(1000 + c.dx), static_cast<int16_t>(1000 + c.dy));
    const std::string head = " ***Destination***  (" + Int(1000 + c.dx, 4) + ";" +
                             Int(1000 + c.dy, 4) + ")  ";
    EXPECT_EQ(WindowLine(8), head + c.Verdict);
    EXPECT_EQ(WindowLine(9), "...");
    // Only a reachable destination gets its report entry; the planet part
    // is one empty line when no planet is reachable.
    const bool found = c.Verdict[0] == '(';
    const std::string entry =
        found ? "*Direct jump from (1000;1000) to (" + Int(1000 + c.dx, 4) + ";" +
                    Int(1000 + c.dy, 4) + ") way point: " + c.Verdict + " \r\n\r\n"
              : "";
    EXPECT_EQ(ReadFile(report), entry + "\r\n");
  }
}

TEST(ReverseJumpCheck, RingIsExclusiveAndPlanetsComeInIdOrder) {
  StartSearchTest("x");
  const std::string report = EnableReport();
  SetPlanet(9, 1000, 650, "South");          // 350: listed
  SetPlanet(2, 1127, 1318, "Inner edge");    // 342.42: listed
  SetPlanet(3, 1127, 666, "Outer edge");     // 357.33: listed
  SetPlanet(4, 1167, 1317, "Just outside");  // 358.30 with an exact landing: not listed
  SetPlanet(5, 1342, 1000, "At 342");
  SetPlanet(6, 1000, 1358, "At 358");
  SetPlanet(8, 658, 1000, "At 358 west");
  SetPlanet(10, 1000, 1000, "Origin");
  RunCheck(1000, 650);  // the destination is planet 9: listed again among the planets

  const auto [w2x, w2y] = WaypointTo(1127, 1318);
  const auto [w3x, w3y] = WaypointTo(1127, 666);
  EXPECT_EQ(WindowLine(8), " ***Destination***  (1000; 650)  (1000; 979)");
  EXPECT_EQ(WindowLine(9), PlanetRow(2, "Inner edge    ", 1127, 1318, w2x, w2y));
  EXPECT_EQ(WindowLine(10), PlanetRow(3, "Outer edge    ", 1127, 666, w3x, w3y));
  EXPECT_EQ(WindowLine(11), PlanetRow(9, "South         ", 1000, 650, 1000, 979));
  EXPECT_EQ(WindowLine(12), "...");
  EXPECT_EQ(WindowLine(13), Prompt);
  EXPECT_EQ(ScannedIds(1000, 1000), (std::vector<int16_t>{2, 3, 9}));

  // Two or more entries: each way-point part runs on into the next entry.
  EXPECT_EQ(ReadFile(report),
            "*Direct jump from (1000;1000) to (1000; 650) way point: (1000; 979) \r\n\r\n"
            "*direct jump from (1000;1000) to planet (  2) Inner edge          \r\n"
            "    way point: (" + std::to_string(w2x) + ";" + std::to_string(w2y) + ")"
            "*direct jump from (1000;1000) to planet (  3) Outer edge          \r\n"
            "    way point: (" + std::to_string(w3x) + ";" + std::to_string(w3y) + ")"
            "*direct jump from (1000;1000) to planet (  9) South               \r\n"
            "    way point: (1000;979)\r\n");
}

TEST(ReverseJumpCheck, FourRowsFitFiveScrollTheTitleOut) {
  // The eight mirror images of the offset (127, 318).
  const int offsets[8][2] = {{127, 318},  {-127, 318},  {127, -318}, {-127, -318},
                             {318, 127},  {-318, 127},  {318, -127}, {-318, -127}};
  for (int rows : {4, 5, 8}) {
    SCOPED_TRACE(rows);
    StartSearchTest("x");
    for (int i = 0; i < rows; ++i)
      SetPlanet(20 + i, static_cast<int16_t>(1000 + offsets[i][0]),
                static_cast<int16_t>(1000 + offsets[i][1]), "Mirror");
    RunCheck(2000, 2000);
    const int lost = rows <= 4 ? 0 : rows - 4;  // lines that left at the top
    const std::vector<std::string> lines = {
        Title, "", "        Looking for a direct jump from",
        "      (1000;1000) to (2000;2000) and for",
        "    possible source and destination planets:", "",
        " ID#  Name            Position   Waypoint",
        " ***Destination***  (2000;2000)  out of range"};
    for (int r = 1; r <= 8 - lost; ++r) EXPECT_EQ(WindowLine(r), lines[r - 1 + lost]) << r;
    for (int i = 0; i < rows; ++i) {
      const std::string row = WindowLine(9 - lost + i);
      EXPECT_EQ(row.substr(0, 5), " " + Int(20 + i, 3) + " ") << i;
    }
    EXPECT_EQ(WindowLine(9 - lost + rows), "...");
    EXPECT_EQ(WindowLine(10 - lost + rows), Prompt);
    EXPECT_EQ(WindowLine(15), "");  // the cursor's row after the prompt
    EXPECT_EQ(CursorRow(), 11 - lost + rows);
  }
}

TEST(ReverseJumpCheck, EveryReachablePlanetIsListedAndReported) {
  // Twenty-four planets at exact landings (k, 350), k = 2..25: more than the
  // fifteen an older list kept. Each gets its row, its list entry and its
  // report entry.
  StartSearchTest("x");
  const std::string report = EnableReport();
  for (int i = 0; i < 24; ++i)
    SetPlanet(100 + 10 * i, static_cast<int16_t>(1002 + i), 1350, "P" + std::to_string(i + 1));
  RunCheck(1000, 1000);
  const std::vector<int16_t> ids = ScannedIds(1000, 1000);
  ASSERT_EQ(ids.size(), 24u);
  for (int e = 0; e < 24; ++e) EXPECT_EQ(ids[e], 100 + 10 * e) << e;
  // All rows were written: the last two are above "..." and the prompt.
  EXPECT_EQ(WindowLine(11).substr(0, 8), " 320 P23");
  EXPECT_EQ(WindowLine(12).substr(0, 8), " 330 P24");
  EXPECT_EQ(WindowLine(13), "...");
  EXPECT_EQ(WindowLine(14), Prompt);
  const std::string text = ReadFile(report);
  for (int i = 0; i < 24; ++i)
    EXPECT_NE(text.find("planet (" + Int(100 + 10 * i, 3) + ") P" + std::to_string(i + 1) + " "),
              std::string::npos)
        << i;
  size_t entries = 0;
  for (size_t at = text.find("*direct"); at != std::string::npos; at = text.find("*direct", at + 1))
    ++entries;
  EXPECT_EQ(entries, 24u);
  // The last entry ends the report's planet lines.
  EXPECT_NE(text.find("planet (330) P24" + std::string(17, ' ') + "\r\n    way point: ("),
            std::string::npos);
}

TEST(ReverseJumpCheck, KeyWaitTakesAWholeExtendedKeyAfterThePrompt) {
  // A function key typed while the scan ran waits in the queue; the prompt
  // takes both of its codes and nothing more.
  StartSearchTest(ExtendedKey(ScanF5) + "7");
  RunCheck(1350, 1000);
  EXPECT_EQ(Script().Keys.size(), 1u);
  EXPECT_EQ(Script().Keys.front(), '7');

  // With no key at all the tool stands at its prompt.
  StartSearchTest();
  EXPECT_TRUE(RunUntilKeysRunOut([] { RunCheck(1350, 1000); }));
  EXPECT_EQ(WindowLine(10), Prompt);
}

TEST(ReverseJumpCheck, NoReportWhenReportingIsOff) {
  StartSearchTest("x");
  const std::string path = MakeTempFolder() + "/Catsclaw.txt";
  WriteFile(path, "before");
  ReportFilePath = path;
  Context.Report.Enabled = false;
  SetPlanet(7, 650, 1000);
  RunCheck(650, 1000);
  EXPECT_EQ(ReadFile(path), "before");
}

// ---------------------------------------------------------------------------
// The integer pre-filter of the scan.

TEST(PlanetScanFilter, NeverSkipsAnOffsetWhoseDistanceIsInTheRing) {
  for (int x = 0; x <= 400; ++x) {
    for (int y = 0; y <= 400; ++y) {
      Course.OffsetX = static_cast<int16_t>(x);
      Course.OffsetY = static_cast<int16_t>(y);
      MeasureDistance(Course);
      const bool inRing = Course.Distance > 342 && Course.Distance < 358;
      if (inRing) {
        ASSERT_TRUE(MayLieInRing(Course.OffsetX, Course.OffsetY)) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(MayLieInRing(-32768, 0));
  EXPECT_FALSE(MayLieInRing(32767, 32767));
  EXPECT_FALSE(MayLieInRing(0, 0));
}

namespace {

struct ScanOutcome {
  std::vector<int16_t> List;
  int16_t OffsetX, OffsetY, WaypointX, WaypointY;
  long double Distance;
};

ScanOutcome Outcome(std::vector<int16_t> list) {
  ScanOutcome o{};
  o.List = std::move(list);
  o.OffsetX = Course.OffsetX;
  o.OffsetY = Course.OffsetY;
  o.WaypointX = Course.WaypointX;
  o.WaypointY = Course.WaypointY;
  o.Distance = Course.Distance;
  return o;
}

// The scan exactly as its loop reads, from the jump rules written as
// references: every planet measured, the waypoint searched for each one in
// the ring (which also leaves the waypoint of a miss as the search leaves it).
std::vector<int16_t> ReferenceScan(int16_t x0, int16_t y0) {
  std::vector<int16_t> found;
  for (int k = 1; k <= 500; ++k) {
    const PlanetRecord& p = PlanetTable[k];
    Course.OffsetX = static_cast<int16_t>(std::abs(p.X - x0));
    Course.OffsetY = static_cast<int16_t>(std::abs(p.Y - y0));
    Course.Distance = reference::DistanceOf(Course.OffsetX, Course.OffsetY);
    const int16_t sX = p.X - x0 < 0 ? -1 : 1;
    const int16_t sY = p.Y - y0 < 0 ? -1 : 1;
    if (Course.Distance < 358 && Course.Distance > 342) {
      if (ReferenceFindOnCourse(Course.OffsetX, Course.OffsetY, x0, y0, sX, sY)) {
        found.push_back(static_cast<int16_t>(k));
      }
    }
  }
  return found;
}

void ExpectSameOutcome(const ScanOutcome& a, const ScanOutcome& b) {
  EXPECT_EQ(a.List, b.List);
  EXPECT_EQ(a.OffsetX, b.OffsetX);
  EXPECT_EQ(a.OffsetY, b.OffsetY);
  EXPECT_EQ(a.WaypointX, b.WaypointX);
  EXPECT_EQ(a.WaypointY, b.WaypointY);
  EXPECT_TRUE(a.Distance == b.Distance) << static_cast<double>(a.Distance) << " vs "
                                        << static_cast<double>(b.Distance);
}

}  // namespace

TEST(PlanetScanFilter, LeavesTheCourseAsTheLoopOverEveryPlanetDoes) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> origin(700, 1300);
  for (int universe = 0; universe < 40; ++universe) {
    StartSearchTest();
    FillRandomUniverse(static_cast<uint32_t>(universe + 1), 600, 600, 800);
    int16_t x0 = static_cast<int16_t>(origin(random));
    int16_t y0 = static_cast<int16_t>(origin(random));
    // Every fourth universe puts planet 500 in the ring with an exact landing,
    // every fourth just outside it, one in eight on the origin and one in
    // eight in the ring without an exact landing.
    if (universe % 4 == 1) SetPlanet(500, static_cast<int16_t>(x0 - 127), static_cast<int16_t>(y0 + 318));
    if (universe % 4 == 2) SetPlanet(500, static_cast<int16_t>(x0 + 167), static_cast<int16_t>(y0 - 317));
    if (universe % 8 == 3) SetPlanet(500, x0, y0);
    if (universe % 8 == 7) SetPlanet(500, static_cast<int16_t>(x0 + 32), static_cast<int16_t>(y0 - 341));
    SCOPED_TRACE("universe " + std::to_string(universe));

    Course.WaypointX = -1234;
    Course.WaypointY = 4321;
    const ScanOutcome expected = Outcome(ReferenceScan(x0, y0));
    Course = {};
    Course.WaypointX = -1234;
    Course.WaypointY = 4321;
    ExpectSameOutcome(Outcome(Ids(ScanReachablePlanets(Course, x0, y0))), expected);
  }
  // No planet in the ring at all: the waypoint stays untouched, the offsets
  // and distance are planet 500's.
  StartSearchTest();
  Course.WaypointX = 77;
  Course.WaypointY = 88;
  ScanReachablePlanets(Course, 1000, 1000);
  EXPECT_EQ(Course.WaypointX, 77);
  EXPECT_EQ(Course.WaypointY, 88);
  EXPECT_EQ(Course.OffsetX, 2000);
  EXPECT_EQ(Course.OffsetY, 2000);
  EXPECT_GT(static_cast<long double>(Course.Distance), 2828.0L);
  EXPECT_EQ(WindowLine(1), "...");
}
