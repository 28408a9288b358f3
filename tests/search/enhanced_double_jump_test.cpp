// The enhanced double-jump search (F6): its records, screen lines, report
// and pages, checked against the search written out step by step (its exact
// landings and scans from the jump rules written as references,
// support/reference) and against the rules the records obey.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "search_fixture.h"
#include "support/reference/rules_as_written.h"
#include "support/course.h"

namespace {

// What one candidate route produced, in the order the search meets them.
struct RouteEvent {
  int I = 0, J = 0;
  int Route = 0;  // 1 or 2
  int16_t PointX = 0, PointY = 0, ApproachX = 0, ApproachY = 0;
  bool Scanned = false;
  std::vector<int> Reachable;  // every planet the scan found
  bool Stored = false;
};

struct Reference {
  bool InRange = false;
  std::vector<std::string> Lines;  // every screen line, ended or not
  std::vector<RouteEvent> Events;
  std::vector<IntermediateRecord> Records;
  std::string Report;
  // The course's waypoint and offsets as the candidate loop leaves them (a
  // missed exact landing leaves the search's own).
  int16_t WaypointX = 0, WaypointY = 0, OffsetX = 0, OffsetY = 0;
};

int16_t Abs16(int v) { return static_cast<int16_t>(v < 0 ? -v : v); }
int16_t Sign16(int v) { return v < 0 ? -1 : 1; }

std::string Name(int k) { return std::string(PlanetTable[k].Name, PlanetNameLength); }

// The scan as its loop reads, returning the rows it writes.
std::vector<int> ReferenceScan(int16_t x0, int16_t y0, std::vector<std::string>& lines) {
  std::vector<int> found;
  for (int k = 1; k <= PlanetCount; ++k) {
    const PlanetRecord& p = PlanetTable[k];
    Course.OffsetX = Abs16(p.X - x0);
    Course.OffsetY = Abs16(p.Y - y0);
    Course.Distance = reference::DistanceOf(Course.OffsetX, Course.OffsetY);
    if (Course.Distance < 358 && Course.Distance > 342 &&
        ReferenceFindOnCourse(Course.OffsetX, Course.OffsetY, x0, y0, Sign16(p.X - x0),
                              Sign16(p.Y - y0))) {
      found.push_back(k);
      lines.push_back(" " + Int(k, 3) + " " + Name(k).substr(0, 14) + " (" + Int(p.X, 4) + "," +
                      Int(p.Y, 4) + ")  (" + Int(Course.WaypointX, 4) + "," +
                      Int(Course.WaypointY, 4) + ") ");
    }
  }
  lines.push_back("...");
  return found;
}

std::string RouteLine(const std::string& head, int wx, int wy, int px, int py) {
  return head + std::to_string(wx) + "," + std::to_string(wy) + ") ->(" + std::to_string(px) +
         "," + std::to_string(py) + "):";
}

std::vector<int16_t> ListOf(const std::vector<int>& found) {
  std::vector<int16_t> list(TargetListSize + 1, 0);
  for (size_t e = 0; e < found.size(); ++e) list[e + 1] = static_cast<int16_t>(found[e]);
  return list;
}

bool SameTargets(const IntermediateRecord& r, const std::vector<int16_t>& list) {
  for (int e = 1; e <= TargetListSize; ++e)
    if (r.Targets[e] != list[e]) return false;
  return true;
}

// The search written out step by step as its rules read, with the course of the
// global Course; reporting as Context.Report.Enabled says.
Reference ReferenceSearch(size_t capacity = IntermediateListSize) {
  Reference ref;
  const int16_t lx = Course.LocationX, ly = Course.LocationY;
  const int16_t dx = Course.DestinationX, dy = Course.DestinationY;
  ref.Lines = {"             Enhanced Double-Jump  ",
               std::string(44, ' '),
               "   Looking for possible intermediate points  ",
               "      for a double jump from (" + Int(lx, 4) + "," + Int(ly, 4) + ")  ",
               "  to (" + Int(dx, 4) + "," + Int(dy, 4) + ") and for additional targets:",
               std::string(44, ' ')};
  MeasureCourse(Course);
  MeasureDistance(Course);
  if (Course.Distance > 731 || Course.Distance < 5) return ref;
  ref.InRange = true;
  DoubleJumpApex(Course);
  const int apexX = Course.ApexX, apexY = Course.ApexY;
  auto store = [&](RouteEvent& ev, const std::vector<int16_t>& list) {
    for (const auto& r : ref.Records)
      if (SameTargets(r, list)) return;
    if (ref.Records.size() >= capacity) return;
    IntermediateRecord r;
    r.PointX = ev.PointX;
    r.PointY = ev.PointY;
    r.ApproachX = ev.ApproachX;
    r.ApproachY = ev.ApproachY;
    for (int e = 1; e <= TargetListSize; ++e) r.Targets[e] = list[e];
    ref.Records.push_back(r);
    ev.Stored = true;
  };
  for (int i = apexX - 4; i <= apexX + 2; ++i) {
    for (int j = apexY - 4; j <= apexY + 2; ++j) {
      const int restX = dx - lx - i, restY = dy - ly - j;
      const bool candidateLands = ReferenceFindOnCourse(Abs16(i), Abs16(j), 0, 0, 1, 1);
      const bool restLands = ReferenceFindOnCourse(Abs16(restX), Abs16(restY), lx, ly,
                                                   Sign16(restX), Sign16(restY));
      if (!candidateLands || !restLands) continue;
      RouteEvent first{i, j, 1, static_cast<int16_t>(dx - i), static_cast<int16_t>(dy - j),
                       Course.WaypointX, Course.WaypointY, false, {}, false};
      ref.Lines.push_back(RouteLine("WP-1 (", first.ApproachX, first.ApproachY, first.PointX,
                                    first.PointY));
      if (i != 0) {
        first.Scanned = true;
        first.Reachable = ReferenceScan(first.PointX, first.PointY, ref.Lines);
        store(first, ListOf(first.Reachable));
      }
      ref.Events.push_back(first);

      ReferenceFindOnCourse(Abs16(i), Abs16(j), 0, 0, Sign16(i), Sign16(j));
      const int wa = Course.WaypointX, wb = Course.WaypointY;
      // Where the jump through that waypoint lands by the second route's rule.
      const reference::Point landing = reference::UnstoredLandingOf({0, 0}, {wa, wb});
      RouteEvent second{i, j, 2,
                        static_cast<int16_t>(lx + landing.X), static_cast<int16_t>(ly + landing.Y),
                        static_cast<int16_t>(lx + wa), static_cast<int16_t>(ly + wb), false, {}, false};
      ref.Lines.push_back(RouteLine("WP-2 (", second.ApproachX, second.ApproachY, second.PointX,
                                    second.PointY));
      second.Scanned = true;
      second.Reachable = ReferenceScan(second.PointX, second.PointY, ref.Lines);
      if (!second.Reachable.empty()) store(second, ListOf(second.Reachable));
      ref.Events.push_back(second);
    }
  }
  ref.WaypointX = Course.WaypointX;
  ref.WaypointY = Course.WaypointY;
  ref.OffsetX = Course.OffsetX;
  ref.OffsetY = Course.OffsetY;
  if (Context.Report.Enabled) {
    std::string& rep = ref.Report;
    rep = " " + std::string(51, '-') + "\r\n*Enhanced double jump from (" + std::to_string(lx) + ";" +
          std::to_string(ly) + ") to (" + std::to_string(dx) + ";" + std::to_string(dy) +
          "):\r\n  WP->int. p.  interm. point  WP->target  ID#  Name\r\n";
    for (const auto& r : ref.Records) {
      for (int e = 1; e <= TargetListSize; ++e) {
        const int k = r.Targets[e];
        if (k == 0) continue;
        const PlanetRecord& p = PlanetTable[k];
        ReferenceFindOnCourse(Abs16(p.X - r.PointX), Abs16(p.Y - r.PointY), r.PointX, r.PointY,
                          Sign16(p.X - r.PointX), Sign16(p.Y - r.PointY));
        rep += " (" + Int(r.ApproachX, 4) + ";" + Int(r.ApproachY, 4) + ")   (" +
               Int(r.PointX, 4) + ";" + Int(r.PointY, 4) + ")   (" +
               std::to_string(Course.WaypointX) + ";" + std::to_string(Course.WaypointY) + ") " +
               Int(k, 3) + " " + Name(k) + "\r\n";
      }
      rep += "   " + std::string(48, '.') + "\r\n";
    }
    rep += "   " + std::string(48, '-') + "\r\n";
  }
  return ref;
}

void SetCourse(int lx, int ly, int dx, int dy) {
  Course.LocationX = static_cast<int16_t>(lx);
  Course.LocationY = static_cast<int16_t>(ly);
  Course.DestinationX = static_cast<int16_t>(dx);
  Course.DestinationY = static_cast<int16_t>(dy);
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The main window as the reference's lines leave it: the last fourteen
// above the cursor's empty row, the arrow of the 49th turn in the top row.
void ExpectWindowShowsTail(const Reference& ref) {
  const size_t count = ref.Lines.size();
  const size_t first = count <= 14 ? 0 : count - 14;
  for (int r = 1; r <= 15; ++r) {
    const size_t at = first + static_cast<size_t>(r - 1);
    std::string expected = at < count ? ref.Lines[at] : "";
    if (r == 1 && ref.InRange) {
      expected.resize(47, ' ');
      expected.replace(43, 3, "<|>");
    }
    EXPECT_EQ(WindowLine(r), Trim(expected)) << "window row " << r;
  }
}

void ExpectSameRecords(const IntermediateList& list, const std::vector<IntermediateRecord>& records) {
  ASSERT_EQ(list.Count, static_cast<int>(records.size()));
  for (int r = 0; r < list.Count; ++r) {
    SCOPED_TRACE("record " + std::to_string(r + 1));
    const IntermediateRecord& got = *list.Entries[r];
    EXPECT_EQ(got.PointX, records[r].PointX);
    EXPECT_EQ(got.PointY, records[r].PointY);
    EXPECT_EQ(got.ApproachX, records[r].ApproachX);
    EXPECT_EQ(got.ApproachY, records[r].ApproachY);
    for (int e = 1; e <= TargetListSize; ++e) EXPECT_EQ(got.Targets[e], records[r].Targets[e]) << e;
  }
}

// Rules every result list obeys, checked from the records alone.
void ExpectListRules(const IntermediateList& list, const Reference& ref) {
  int empty = 0;
  for (int r = 0; r < list.Count; ++r) {
    const IntermediateRecord& rec = *list.Entries[r];
    std::vector<int16_t> targets(rec.Targets, rec.Targets + TargetListSize + 1);
    if (rec.Targets[1] == 0) ++empty;
    for (int q = 0; q < r; ++q) EXPECT_FALSE(SameTargets(*list.Entries[q], targets)) << r << q;
    // The targets are what the plain scan from the point finds.
    std::vector<int> plain = ReferenceReachablePlanets(rec.PointX, rec.PointY);
    EXPECT_TRUE(SameTargets(rec, ListOf(plain))) << "record " << r + 1;
  }
  EXPECT_LE(empty, 1);
  // Records come in candidate order (i, then j, first route before second),
  // each from the first route whose list it is; i = 0 never stores a first
  // route, a second route without targets is never stored.
  size_t last = 0;
  bool any = false;
  for (int r = 0; r < list.Count; ++r) {
    const IntermediateRecord& rec = *list.Entries[r];
    size_t at = 0;
    while (at < ref.Events.size() &&
           !(ref.Events[at].Scanned && SameTargets(rec, ListOf(ref.Events[at].Reachable))))
      ++at;
    ASSERT_LT(at, ref.Events.size()) << "record " << r + 1 << " has no route";
    const RouteEvent& ev = ref.Events[at];
    EXPECT_EQ(rec.PointX, ev.PointX);
    EXPECT_EQ(rec.PointY, ev.PointY);
    EXPECT_EQ(rec.ApproachX, ev.ApproachX);
    EXPECT_EQ(rec.ApproachY, ev.ApproachY);
    EXPECT_FALSE(ev.Route == 1 && ev.I == 0);
    EXPECT_FALSE(ev.Route == 2 && ev.Reachable.empty());
    if (any) {
      EXPECT_GT(at, last);
    }
    last = at;
    any = true;
  }
}

struct SearchRun {
  bool InRange = false;
  std::unique_ptr<IntermediateList> List = std::make_unique<IntermediateList>();
};

SearchRun RunSearch() {
  SearchRun run;
  run.InRange = SearchIntermediatePoints(Course, *run.List, Context.Report);
  return run;
}

// Keys that take the continuation prompts of a record's page.
int PromptsFor(const IntermediateRecord& r) {
  int targets = 0;
  for (int e = 1; e <= TargetListSize; ++e) targets += r.Targets[e] != 0;
  return targets < 4 ? 0 : 1 + (targets - 4) / 5;
}

// Every page in turn, by the "next page" key, agrees with its record.
void ExpectPagesShowRecords(const IntermediateList& list) {
  std::string keys;
  for (int p = 1; p <= list.Count; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const IntermediateRecord& rec = *list.Entries[p - 1];
    StartConsole(keys);
    SetWindow(2, 2, 48, 16);
    SetTextColour(14);
    SetBackground(1);
    EXPECT_TRUE(RunUntilKeysRunOut([&] { ShowDoubleJumpPages(Course, list.Entries, list.Count); }));
    EXPECT_EQ(WorkLine(1), "Intermediate point " + Int(p, 2) + " of " + Int(list.Count, 2) + ":");
    if (PromptsFor(rec) == 0) {
      EXPECT_EQ(WorkLine(2), "*    WP: (" + Int(rec.ApproachX, 4) + "," + Int(rec.ApproachY, 4) +
                                 ") IP: (" + Int(rec.PointX, 4) + "," + Int(rec.PointY, 4) + ")");
      for (int e = 1; e <= 4 && rec.Targets[e] != 0; ++e)
        EXPECT_EQ(WorkLine(2 + e), "     (" + Int(rec.Targets[e], 3) + ") " + Trim(Name(rec.Targets[e])));
    } else {
      EXPECT_EQ(WorkLine(3), "     (" + Int(rec.Targets[1], 3) + ") " + Trim(Name(rec.Targets[1])));
      EXPECT_EQ(WorkLine(7), "...press key to continue");
    }
    keys += std::string(static_cast<size_t>(PromptsFor(rec)), ' ') + ExtendedKey(ScanDown);
  }
}

}  // namespace

TEST(EnhancedDoubleJump, CoursesOutsideFiveTo731SayWhyAndWaitForAKey) {
  struct Case {
    int dx, dy;
    bool InRange;
    std::string Why;
  };
  const std::string Far = "         Destination out of range!";
  const std::string Near = "         Destination is too close!";
  const std::string Fuel = "         This would be a waste of fuel!";
  const std::vector<Case> cases = {{0, 0, false, Fuel},      {4, 0, false, Near},
                                   {3, 3, false, Near},      {0, -732, false, Far},
                                   {600, 600, false, Far},   {3, 4, true, ""},
                                   {-731, 0, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    StartSearchTest();
    const std::string report = EnableReport();
    SetCourse(1000, 1000, 1000 + c.dx, 1000 + c.dy);
    EXPECT_TRUE(RunUntilKeysRunOut([] { EnhancedDoubleJump(Course, Context.Report); }));
    EXPECT_EQ(Script().CodesRead, 0);
    EXPECT_EQ(WindowLeft(), 4);  // the work window
    if (!c.InRange) {
      EXPECT_EQ(ReadFile(report), "");
      // The notice stays above the work frame with the reason and the prompt.
      EXPECT_EQ(WindowLine(1), "             Enhanced Double-Jump");
      EXPECT_EQ(WindowLine(4), "      for a double jump from (1000,1000)");
      EXPECT_EQ(WindowLine(5), "  to (" + Int(1000 + c.dx, 4) + "," + Int(1000 + c.dy, 4) +
                                         ") and for additional targets:");
      EXPECT_EQ(WorkLine(1), c.Why);
      EXPECT_EQ(WorkLine(3), "  F6 searches courses of 5 to 731 LY only.");
      EXPECT_EQ(WorkLine(7), "        Please press key to continue");
    } else {
      // Both limits are searched: the report has at least its head.
      EXPECT_EQ(ReadFile(report).substr(0, 53), " " + std::string(51, '-') + "\r");
    }
    EXPECT_EQ(Course.LocationX, 1000);
    EXPECT_EQ(Course.DestinationX, 1000 + c.dx);
  }
  // The message's key ends the tool: one key, taken whole.
  StartSearchTest(ExtendedKey(ScanF6) + "x");
  SetCourse(1000, 1000, 1800, 1000);
  EXPECT_FALSE(RunUntilKeysRunOut([] { EnhancedDoubleJump(Course, Context.Report); }));
  EXPECT_EQ(Script().CodesRead, 2);
}

TEST(EnhancedDoubleJump, NothingFoundSaysSoAndWaitsForAKey) {
  // 731 LY due east with no exact intermediate point in the window: nothing
  // stored, the report has its head and closing line.
  StartSearchTest(" x");
  const std::string report = EnableReport();
  SetCourse(1000, 1000, 1731, 1000);
  IntermediateList probe;
  ASSERT_TRUE(SearchIntermediatePoints(Course, probe, Context.Report));
  ASSERT_EQ(probe.Count, 0);
  StartSearchTest(" x");
  EnableReport();
  SetCourse(1000, 1000, 1731, 1000);
  EXPECT_FALSE(RunUntilKeysRunOut([] { EnhancedDoubleJump(Course, Context.Report); }));
  EXPECT_EQ(Script().CodesRead, 1);
  EXPECT_EQ(WindowLine(1), "     Cat's-Claw 2.2 Enhanced Double Jump");
  EXPECT_EQ(WorkLine(1), "     Sorry, Cat's-Claw was not able to");
  EXPECT_EQ(WorkLine(2), "    find a suitable intermediate point!");
  EXPECT_EQ(WorkLine(7), "        Please press key to continue");
}

TEST(EnhancedDoubleJump, DenseUniverseRecordsScreenReportAndPagesAgree) {
  struct Fixture {
    uint32_t Seed;
    int lx, ly, dx, dy;
  };
  // 500 planets on 700 x 700 LY around each course.
  const std::vector<Fixture> fixtures = {{7, 1000, 1000, 1500, 1300},
                                         {11, 1400, 1300, 800, 1100},
                                         {13, 1000, 1000, 1000, 1620}};
  bool sawDuplicate = false, sawFull = false, sawSecondRoute = false;
  for (const Fixture& fx : fixtures) {
    SCOPED_TRACE("seed " + std::to_string(fx.Seed));
    StartSearchTest();
    FillRandomUniverse(fx.Seed, static_cast<int16_t>(std::min(fx.lx, fx.dx) - 100),
                       static_cast<int16_t>(std::min(fx.ly, fx.dy) - 200), 700);
    // Fifteen planets with the lowest ids around the first intermediate
    // point: its record has a full target list.
    SetCourse(fx.lx, fx.ly, fx.dx, fx.dy);
    const RouteEvent firstRoute = ReferenceSearch().Events.at(0);
    const int around[15][2] = {{127, 318},  {-127, 318},  {127, -318}, {-127, -318},
                               {318, 127},  {-318, 127},  {318, -127}, {-318, -127},
                               {350, 0},    {-350, 0},    {0, 350},    {0, -350},
                               {127, 334},  {-127, 334},  {127, -334}};
    for (int k = 1; k <= 15; ++k)
      SetPlanet(k, static_cast<int16_t>(firstRoute.PointX + around[k - 1][0]),
                static_cast<int16_t>(firstRoute.PointY + around[k - 1][1]),
                "Around " + std::to_string(k));
    const std::string report = EnableReport();
    SetCourse(fx.lx, fx.ly, fx.dx, fx.dy);
    const Reference ref = ReferenceSearch();
    SetCourse(fx.lx, fx.ly, fx.dx, fx.dy);
    const SearchRun run = RunSearch();
    ASSERT_TRUE(run.InRange);
    ExpectSameRecords(*run.List, ref.Records);
    ExpectListRules(*run.List, ref);
    EXPECT_EQ(ReadFile(report), ref.Report);
    ExpectWindowShowsTail(ref);
    ExpectPagesShowRecords(*run.List);
    EXPECT_GT(run.List->Count, 1);
    // The search never changes the four coordinates, and leaves the rest of
    // the course as its loop does.
    EXPECT_EQ(Course.LocationX, fx.lx);
    EXPECT_EQ(Course.DestinationY, fx.dy);
    EXPECT_EQ(Course.WaypointX, ref.WaypointX);
    EXPECT_EQ(Course.WaypointY, ref.WaypointY);
    EXPECT_EQ(Course.OffsetX, ref.OffsetX);
    EXPECT_EQ(Course.OffsetY, ref.OffsetY);
    for (const auto& ev : ref.Events) {
      sawDuplicate |= ev.Scanned && !ev.Stored && !ev.Reachable.empty();
      sawSecondRoute |= ev.Route == 2 && ev.Stored;
    }
    for (int r = 0; r < run.List->Count; ++r) sawFull |= run.List->Entries[r]->Targets[15] != 0;
  }
  // The fixtures exercise what they are meant to.
  EXPECT_TRUE(sawDuplicate);
  EXPECT_TRUE(sawFull);
  EXPECT_TRUE(sawSecondRoute);
}

TEST(EnhancedDoubleJump, EmptyFirstRouteStoredOnceEmptySecondRouteNever) {
  // No planet anywhere near: only first routes store, and only one of them.
  StartSearchTest("\x1b");
  const std::string report = EnableReport();
  SetCourse(1000, 1000, 1500, 1300);
  const Reference ref = ReferenceSearch();
  ASSERT_GE(ref.Events.size(), 4u);  // at least two candidates pass
  SetCourse(1000, 1000, 1500, 1300);
  SearchRun run = RunSearch();
  ASSERT_EQ(run.List->Count, 1);
  const IntermediateRecord& only = *run.List->Entries[0];
  EXPECT_EQ(only.Targets[1], 0);
  EXPECT_EQ(only.PointX, ref.Events[0].PointX);
  EXPECT_EQ(only.ApproachX, ref.Events[0].ApproachX);
  ExpectWindowShowsTail(ref);
  // Report: head, one record with only its dotted line, the closing line.
  EXPECT_EQ(ReadFile(report), ref.Report);
  EXPECT_NE(ref.Report.find("Name\r\n   " + std::string(48, '.') + "\r\n   " + std::string(48, '-') +
                            "\r\n"),
            std::string::npos);
}

TEST(EnhancedDoubleJump, CandidateOnTheAxisStoresOnlyItsSecondRoute) {
  // Course (0, -700): the apex window spans i = -1..5, and the candidate
  // (0, -350) passes both tests.
  StartSearchTest();
  SetPlanet(3, 1000, 300, "Destination");  // reachable from (1000, 650)
  SetCourse(1000, 1000, 1000, 300);
  const Reference ref = ReferenceSearch();
  SetCourse(1000, 1000, 1000, 300);
  SearchRun run = RunSearch();
  ExpectSameRecords(*run.List, ref.Records);
  ExpectListRules(*run.List, ref);
  ExpectWindowShowsTail(ref);
  // The candidate's two lines follow each other with no scan between them.
  const auto wp1 = std::find(ref.Lines.begin(), ref.Lines.end(), "WP-1 (1000,979) ->(1000,650):");
  ASSERT_NE(wp1, ref.Lines.end());
  EXPECT_EQ(*(wp1 + 1), "WP-2 (1000,979) ->(1000,650):");
  // Its record is the second route's: the point (1000, 650) with planet 3.
  bool found = false;
  for (int r = 0; r < run.List->Count; ++r) {
    const IntermediateRecord& rec = *run.List->Entries[r];
    if (rec.PointX == 1000 && rec.PointY == 650) {
      found = true;
      EXPECT_EQ(rec.Targets[1], 3);
      EXPECT_EQ(rec.ApproachY, 979);
    }
  }
  EXPECT_TRUE(found);

  // With no planet at all, nothing is stored for that point.
  StartSearchTest();
  SetCourse(1000, 1000, 1000, 300);
  SearchRun empty = RunSearch();
  for (int r = 0; r < empty.List->Count; ++r)
    EXPECT_FALSE(empty.List->Entries[r]->PointX == 1000 && empty.List->Entries[r]->PointY == 650);
}

TEST(EnhancedDoubleJump, SecondRouteOf232And262LandsOneFartherOut) {
  // The candidate (232, 262) lands through the waypoint offset (45, 51);
  // the second route's own landing step takes 262.5.. up to 263.
  StartSearchTest();
  const std::string report = EnableReport();
  // 350 due south of (1232, 1263); no other point of the window reaches it.
  SetPlanet(9, 1232, 1263 - 350, "Past the point");
  SetCourse(1000, 1000, 1000, 1524);
  const Reference ref = ReferenceSearch();
  const auto wp2 = std::find(ref.Lines.begin(), ref.Lines.end(), "WP-2 (1045,1051) ->(1232,1263):");
  ASSERT_NE(wp2, ref.Lines.end());
  SetCourse(1000, 1000, 1000, 1524);
  SearchRun run = RunSearch();
  ExpectSameRecords(*run.List, ref.Records);
  ExpectListRules(*run.List, ref);
  EXPECT_EQ(ReadFile(report), ref.Report);
  bool found = false;
  for (int r = 0; r < run.List->Count; ++r) {
    const IntermediateRecord& rec = *run.List->Entries[r];
    if (rec.PointX == 1232 && rec.PointY == 1263) {
      found = true;
      EXPECT_EQ(rec.ApproachX, 1045);
      EXPECT_EQ(rec.ApproachY, 1051);
    }
  }
  EXPECT_TRUE(found);
  EXPECT_NE(ref.Report.find(" (1045;1051)   (1232;1263)   (1232;1242)   9 Past the point      \r\n"),
            std::string::npos);
}

TEST(EnhancedDoubleJump, ArrowTurnsAfterEveryCandidate) {
  // The arrow sits at columns 44-46 of the top row; 49 turns end on "<|>".
  StartSearchTest();
  SetCourse(1000, 1000, 1000, 1005);
  const Reference ref = ReferenceSearch();
  SetCourse(1000, 1000, 1000, 1005);
  SearchRun run = RunSearch();
  // An arrow that turned only for passing candidates would show another.
  const size_t passing = ref.Events.size() / 2;
  EXPECT_NE(passing % 4, 1u) << passing;
  EXPECT_EQ(WindowCells(44, 1, 3), "<|>");
  EXPECT_EQ(AttrAt(45, 2), 0x1E);
  ExpectWindowShowsTail(ref);
}

TEST(EnhancedDoubleJump, KeysTypedDuringTheSearchAreTakenByThePages) {
  // Esc typed while searching: the first record has no targets, so the page
  // key is the first prompt and Esc ends the pages at once.
  StartSearchTest("\x1b" "after");
  SetCourse(1000, 1000, 1500, 1300);
  EXPECT_FALSE(RunUntilKeysRunOut([] { EnhancedDoubleJump(Course, Context.Report); }));
  EXPECT_EQ(Script().CodesRead, 1);
  EXPECT_EQ(Script().Keys.size(), 5u);
  EXPECT_EQ(WindowLeft(), 4);  // the pages' work window, cleared
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(WorkLine(r), "");

  // A record 1 with four or more targets: the first continuation prompt
  // takes the Esc and the page goes on.
  StartSearchTest("\x1b");
  FillRandomUniverse(7, 900, 800, 700);
  SetCourse(1000, 1000, 1500, 1300);
  IntermediateList probe;
  SearchIntermediatePoints(Course, probe, Context.Report);
  ASSERT_GE(PromptsFor(*probe.Entries[0]), 1);
  StartSearchTest("\x1b");
  FillRandomUniverse(7, 900, 800, 700);
  SetCourse(1000, 1000, 1500, 1300);
  EXPECT_TRUE(RunUntilKeysRunOut([] { EnhancedDoubleJump(Course, Context.Report); }));
  EXPECT_EQ(Script().CodesRead, 1);
  EXPECT_EQ(WorkLine(1), "Intermediate point  1 of " + Int(probe.Count, 2) + ":");
  EXPECT_NE(WorkLine(2).substr(0, 5), "*    ");  // past the first screen
}

TEST(EnhancedDoubleJump, EveryDistinctResultIsKeptReportedAndPaged) {
  // A short course whose window holds 41 exact candidates (82 routes) in a
  // dense universe: 65 distinct target lists qualify, more than the 48 an
  // older list had room for; none is dropped.
  StartSearchTest();
  FillRandomUniverse(6, 650, 650, 700);
  const std::string report = EnableReport();
  SetCourse(1000, 1000, 1069, 1063);
  const Reference all = ReferenceSearch(1000);
  ASSERT_EQ(all.Records.size(), 65u);
  SetCourse(1000, 1000, 1069, 1063);
  SearchRun run = RunSearch();
  ExpectSameRecords(*run.List, all.Records);
  ExpectWindowShowsTail(all);
  EXPECT_EQ(ReadFile(report), all.Report);
  size_t dotted = 0;
  const std::string dots = "   " + std::string(48, '.') + "\r\n";
  for (size_t at = all.Report.find(dots); at != std::string::npos; at = all.Report.find(dots, at + 1))
    ++dotted;
  EXPECT_EQ(dotted, 65u);
  // Up on page 1 goes to page 65.
  StartConsole(std::string(static_cast<size_t>(PromptsFor(*run.List->Entries[0])), ' ') +
               ExtendedKey(ScanUp));
  SetWindow(2, 2, 48, 16);
  EXPECT_TRUE(RunUntilKeysRunOut([&] { ShowDoubleJumpPages(Course, run.List->Entries, run.List->Count); }));
  EXPECT_EQ(WorkLine(1), "Intermediate point 65 of 65:");
}
