// The map's reading of a report: every kind of entry as the program writes
// it, the reverse check's run-on lines, and lines it does not know.
#include <gtest/gtest.h>

#include <string>

#include "services/report_entries.h"
#include "map/svg_map.h"

namespace {

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// One entry of each kind, as catsclaw -f wrote them (F6 shortened to two
// records, one without targets).
const std::string Report = Crlf(
    "*Position: (1000;1000) Destination: (1600;1000) Distance: 600.0 LY\n"
    "  jump p.: ( 900;1000)   way point: ( 922;1000)\n"
    "  jump p.: (1250;1000)   way point: (1272;1000)\n"
    "\n"
    "* Hyperjump with given waypoint (2030;2040):\n"
    "     Position: (2000;2000) Destination: (2210;2280) Distance: 350.0 LY\n"
    "\n"
    "*Double jump from (1000;1000) to (1600;1000) Distance: 600.0 LY\n"
    "   a) 1st WP: (1045;1027) via (1303;1182) 2nd WP: (1365;1144)\n"
    "   b) 1st WP: (1062; 962) via (1297; 818) 2nd WP: (1342; 845)\n"
    "*Hyperjump in the direction of (1800;1100):\n"
    "     position: (1200;1300) way point: (1245;1285) destination: (1535;1188)\n"
    "     distance to target: 279.2 LY\n"
    "\n"
    "*Direct jump from (1474;2427) to (1774;2607) way point: (1504;2445) \n"
    "\n"
    "*direct jump from (1474;2427) to planet (121) Zaikrizas           \n"
    "    way point: (1462;2397)*direct jump from (1474;2427) to planet ( 76) Ri)kragla*direct \n"
    "    way point: (1423;2464)\n"
    " ---------------------------------------------------\n"
    "*Enhanced double jump from (1461;1448) to (2061;1448):\n"
    "  WP->int. p.  interm. point  WP->target  ID#  Name\n"
    " (1534;1492)   (1762;1629)   (1821;1732) 164 Zygain              \n"
    " (1534;1492)   (1762;1629)   (1690;1587)   6 Fesha               \n"
    "   ................................................\n"
    "   ................................................\n"
    "   ------------------------------------------------\n");

TEST(ReportEntries, EveryKindOfEntryIsRead) {
  const ReportContents r = ReadReport(Report + "\x1a");
  EXPECT_EQ(r.UnknownLines, 0);
  ASSERT_EQ(r.MainRoutes.size(), 1u);
  EXPECT_EQ(r.MainRoutes[0].Location, (MapPoint{1000, 1000}));
  EXPECT_EQ(r.MainRoutes[0].Destination, (MapPoint{1600, 1000}));
  ASSERT_EQ(r.MainRoutes[0].Jumps.size(), 2u);
  EXPECT_EQ(r.MainRoutes[0].Jumps[0].JumpPoint, (MapPoint{900, 1000}));
  EXPECT_EQ(r.MainRoutes[0].Jumps[1].Waypoint, (MapPoint{1272, 1000}));

  ASSERT_EQ(r.DirectJumps.size(), 1u);
  EXPECT_EQ(r.DirectJumps[0].Location, (MapPoint{2000, 2000}));
  EXPECT_EQ(r.DirectJumps[0].Waypoint, (MapPoint{2030, 2040}));
  EXPECT_EQ(r.DirectJumps[0].Landing, (MapPoint{2210, 2280}));

  ASSERT_EQ(r.DoubleJumps.size(), 1u);
  EXPECT_EQ(r.DoubleJumps[0].Mirror.Intermediate, (MapPoint{1303, 1182}));
  EXPECT_EQ(r.DoubleJumps[0].Found.FirstWaypoint, (MapPoint{1062, 962}));
  EXPECT_EQ(r.DoubleJumps[0].Found.SecondWaypoint, (MapPoint{1342, 845}));

  ASSERT_EQ(r.TowardsTargets.size(), 1u);
  EXPECT_EQ(r.TowardsTargets[0].Target, (MapPoint{1800, 1100}));
  EXPECT_EQ(r.TowardsTargets[0].Landing, (MapPoint{1535, 1188}));

  ASSERT_EQ(r.ExactJumps.size(), 1u);
  EXPECT_EQ(r.ExactJumps[0].Waypoint, (MapPoint{1504, 2445}));

  // The run-on way point belongs to the planet before it; a name may hold
  // anything, even the text that starts an entry.
  ASSERT_EQ(r.ReachablePlanets.size(), 2u);
  EXPECT_EQ(r.ReachablePlanets[0].PlanetId, 121);
  EXPECT_EQ(r.ReachablePlanets[0].Waypoint, (MapPoint{1462, 2397}));
  EXPECT_EQ(r.ReachablePlanets[1].PlanetId, 76);
  EXPECT_EQ(r.ReachablePlanets[1].Waypoint, (MapPoint{1423, 2464}));

  // The record without targets has no row to place it by.
  ASSERT_EQ(r.IntermediatePoints.size(), 1u);
  const IntermediatePointEntry& ip = r.IntermediatePoints[0];
  EXPECT_EQ(ip.Location, (MapPoint{1461, 1448}));
  EXPECT_EQ(ip.Destination, (MapPoint{2061, 1448}));
  EXPECT_EQ(ip.Approach, (MapPoint{1534, 1492}));
  EXPECT_EQ(ip.Point, (MapPoint{1762, 1629}));
  ASSERT_EQ(ip.Targets.size(), 2u);
  EXPECT_EQ(ip.Targets[1].PlanetId, 6);
  EXPECT_EQ(ip.Targets[1].Waypoint, (MapPoint{1690, 1587}));
}

TEST(ReportEntries, LinesOutsideAnEntryAreCountedAndSkipped) {
  struct Case {
    std::string Text;
    int Unknown;
    size_t MainRoutes;
  };
  const std::string route =
      "*Position: (-5;1000) Destination: (1600;1000) Distance: 600.0 LY\n"
      "  jump p.: ( 900;1000)   way point: ( 922;1000)\n";
  const Case cases[] = {
      {route, 0, 1},                                       // LF line ends, a negative X
      {"hello\n" + route + "world\n", 2, 1},               // around an entry
      {"  jump p.: ( 900;1000)   way point: ( 922;1000)\n", 1, 0},  // a jump line alone
      {"*Position: (1;2) Destination: (3;4) Distance: 5.0 LY\n", 1, 0},  // no jump line
      {"*Position: (1;2) Destination: (3;4) Distance: 5.0 LY extra\n"
       "  jump p.: (1;1)   way point: (2;2)\n", 2, 0},
      // An enhanced search without its closing line: every line unknown.
      {" ---------------------------------------------------\n"
       "*Enhanced double jump from (1;1) to (2;2):\n"
       "  WP->int. p.  interm. point  WP->target  ID#  Name\n", 3, 0},
      {"\n\n\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const ReportContents r = ReadReport(Crlf(c.Text));
    EXPECT_EQ(r.UnknownLines, c.Unknown);
    EXPECT_EQ(r.MainRoutes.size(), c.MainRoutes);
  }
}

TEST(ReportEntries, AReportCutAnywhereOrWithABadByteIsReadWithoutHarm) {
  // Every cut of the full report, and every byte replaced in turn: the
  // reader keeps within the text (the sanitizer build watches it) and never
  // finds more entries than the whole report holds.
  const ReportContents whole = ReadReport(Report);
  const auto entries = [](const ReportContents& r) {
    return r.MainRoutes.size() + r.DirectJumps.size() + r.TowardsTargets.size() +
           r.DoubleJumps.size() + r.ExactJumps.size() + r.ReachablePlanets.size() +
           r.IntermediatePoints.size();
  };
  for (size_t cut = 0; cut <= Report.size(); ++cut) {
    const ReportContents r = ReadReport(Report.substr(0, cut));
    EXPECT_LE(entries(r), entries(whole)) << cut;
  }
  for (size_t at = 0; at < Report.size(); ++at) {
    for (char bad : {'\0', ')', '\n', '-'}) {
      std::string text = Report;
      text[at] = bad;
      const ReportContents r = ReadReport(text);
      EXPECT_LE(entries(r), entries(whole) + 1) << at;
      EXPECT_GE(r.UnknownLines, 0);
    }
  }
}

// The map draws every entry whose planets hold any byte in their names: an
// F6 search of 30 points whose target is "Zyg\nain", and an F5 list whose
// planets' names hold a CR, an end-of-text mark and a line end.
TEST(SvgMap, NamesWithLineEndsLoseNoEntry) {
  const std::string zygain = "Zyg\nain" + std::string(13, ' ');
  std::vector<MapPlanet> planets;
  for (int id = 1; id <= static_cast<int>(MapPlanetCount); ++id)
    planets.push_back({id, static_cast<int16_t>(id), 1000, std::string(MapNameLength, ' ')});
  planets[163] = {164, 1821, 1732, zygain};
  planets[5] = {6, 1690, 1587, "a\r\x1a\nb" + std::string(15, ' ')};
  EnhancedSearchEntry search{{1461, 1448}, {2061, 1448}, {}};
  for (int k = 0; k < 30; ++k)
    search.Points.push_back({search.Location, search.Destination, {1534, 1492 + k},
                             {1762, 1629 + k}, {{164, zygain, {1821, 1732}}}});
  const ReachablePlanetsEntry reachable{{{{1474, 2427}, 164, zygain, {1462, 2397}},
                                         {{1474, 2427}, 6, planets[5].Name, {1423, 2464}}}};
  const ReportContents report =
      ReadReport(EntryText(search) + EntryText(reachable) + EntryText(search));
  EXPECT_EQ(report.UnknownLines, 0);
  const std::string svg = RenderSvgMap(planets, report, FrameFor(planets, report));
  const auto count = [&](const std::string& cls) {
    size_t n = 0;
    for (size_t at = svg.find(cls); at != std::string::npos; at = svg.find(cls, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<g class=\"entry intermediate-point\""), 60u);
  EXPECT_EQ(count("<g class=\"entry reachable-planet\""), 2u);
  // Each point's target found in the table by its id: one line to it each.
  EXPECT_EQ(count("<line class=\"enhanced-target-line\" data-from"), 60u);
}

TEST(SvgMap, TitlesShowTheScreensGlyphsEscapedForXml) {
  // Zero bytes at the end show as blanks, which the title leaves out.
  std::string name = "<a&b> \"c\" 'd'\x01\x82";
  name.resize(MapNameLength, '\0');
  const MapPlanet planet{7, 1, 2, name};
  EXPECT_EQ(PlanetTitle(planet), "7 &lt;a&amp;b&gt; &quot;c&quot; &apos;d&apos;\xE2\x98\xBA\xC3\xA9");
}

TEST(SvgMap, TheFrameHoldsEveryPointOnWholeGridSteps) {
  std::vector<MapPlanet> planets = {{1, 1000, 1000, ""}, {2, 2999, 2950, ""}};
  ReportContents report;
  report.DirectJumps.push_back({{500, 3100}, {510, 3120}, {520, 3140}});
  const MapFrame f = FrameFor(planets, report);
  EXPECT_EQ(f.GridStep, 100);
  EXPECT_EQ(f.MinX, 400);  // 500 lies on a line: one step more
  EXPECT_EQ(f.MinY, 900);
  EXPECT_EQ(f.MaxX, 3000);
  EXPECT_EQ(f.MaxY, 3200);
  EXPECT_DOUBLE_EQ(f.PixelX(400), f.Margin);
  EXPECT_DOUBLE_EQ(f.PixelY(3200), f.Margin);
  EXPECT_GT(f.PixelY(1000), f.PixelY(2000));  // Y grows upwards
}

}  // namespace
