// The report's entries: each kind's bytes exactly as the program has always
// written them, and read back to the value they were made from, whatever
// bytes the planets' names hold.
#include "services/report_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name of the table's 20 bytes starting at `first`, each byte one more.
std::string NameFrom(int first) {
  // The mask wraps past 255 back to 0, so a start of 240 yields the bytes 240 to 255 followed by 0
  // to 3. The result is 20 bytes long for any start, which is the full width of a name in the
  // entries.
  std::string name;
  for (int i = 0; i < 20; ++i) name += static_cast<char>((first + i) & 0xFF);
  return name;
}

// Seven characters plus 13 blanks fill the 20 bytes of a name; the line end sits in the middle of
// them, where a reader that simply splits the text at line ends would cut the row in two.
const std::string Zygain = "Zyg\nain" + std::string(13, ' ');

// The literals fix blanks, rounding and line ends alike. 5.25 is a tie and goes up to 5.3,
// coordinates fill four columns but -1423 takes five, and the nine letters of Zaikrizas are padded
// on the left to 20. Planets of one reachable entry follow each other without a line end, so the
// second "*direct" stands right behind "(1462;2397)", and an empty list still gives one line end.
// In the enhanced search the second point has no targets and adds nothing but its dotted line.
TEST(ReportEntryText, EachKindHasItsBytes) {
  const struct {
    std::string Text, Expected;
  } cases[] = {
      {EntryText(MainRouteEntry{{1000, 1000}, {1600, -5}, 600.04L,
                                {{{900, 1000}, {922, 1000}}, {{1250, 1000}, {1272, 1000}}}}),
       "*Position: (1000;1000) Destination: (1600;  -5) Distance: 600.0 LY\r\n"
       "  jump p.: ( 900;1000)   way point: ( 922;1000)\r\n"
       "  jump p.: (1250;1000)   way point: (1272;1000)\r\n"
       "\r\n"},
      {EntryText(DirectJumpEntry{{2000, 2000}, {2030, 2040}, {2210, 2280}, 5.25L}),
       "* Hyperjump with given waypoint (2030;2040):\r\n"
       "     Position: (2000;2000) Destination: (2210;2280) Distance:  5.3 LY\r\n"
       "\r\n"},
      {EntryText(TowardsTargetEntry{{1200, 1300}, {1245, 1285}, {1535, 1188}, {1800, 1100}, 279.2L}),
       "*Hyperjump in the direction of (1800;1100):\r\n"
       "     position: (1200;1300) way point: (1245;1285) destination: (1535;1188)\r\n"
       "     distance to target: 279.2 LY\r\n"
       "\r\n"},
      {EntryText(DoubleJumpEntry{{1000, 1000}, {1600, 1000}, 600,
                                 {{1045, 1027}, {1303, 1182}, {1365, 1144}},
                                 {{1062, 962}, {1297, 818}, {1342, 845}}}),
       "*Double jump from (1000;1000) to (1600;1000) Distance: 600.0 LY\r\n"
       "   a) 1st WP: (1045;1027) via (1303;1182) 2nd WP: (1365;1144)\r\n"
       "   b) 1st WP: (1062; 962) via (1297; 818) 2nd WP: (1342; 845)\r\n"},
      {EntryText(ExactJumpEntry{{1474, 2427}, {1774, 2607}, {1504, 2445}}),
       "*Direct jump from (1474;2427) to (1774;2607) way point: (1504;2445) \r\n\r\n"},
      {EntryText(ReachablePlanetsEntry{{{{1474, 2427}, 121, "Zaikrizas", {1462, 2397}},
                                        {{1474, 2427}, 76, "Rikragla" + std::string(12, ' '),
                                         {-1423, 2464}}}}),
       "*direct jump from (1474;2427) to planet (121)            Zaikrizas\r\n"
       "    way point: (1462;2397)*direct jump from (1474;2427) to planet ( 76) Rikragla    "
       "        \r\n"
       "    way point: (-1423;2464)\r\n"},
      {EntryText(ReachablePlanetsEntry{}), "\r\n"},
      {EntryText(EnhancedSearchEntry{
           {1461, 1448},
           {2061, 1448},
           {{{}, {}, {1534, 1492}, {1762, 1629}, {{164, Zygain, {1821, 1732}}}},
            {{}, {}, {}, {}, {}}}}),
       " ---------------------------------------------------\r\n"
       "*Enhanced double jump from (1461;1448) to (2061;1448):\r\n"
       "  WP->int. p.  interm. point  WP->target  ID#  Name\r\n"
       " (1534;1492)   (1762;1629)   (1821;1732) 164 Zyg\nain             \r\n"
       "   ................................................\r\n"
       "   ................................................\r\n"
       "   ------------------------------------------------\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Text, c.Expected);
}

// value -> bytes -> value, for every kind; the names of the planets run
// through every byte 0-255 (a line end, a CR, an end-of-text mark, the text
// that starts an entry).
TEST(ReportEntryText, EveryKindReadsBackToItsValue) {
  // The distances in this test have at most one decimal, because the text holds just one: a value
  // such as 600.04 would come back as 600.0 and compare unequal.
  const MainRouteEntry route{{-5, 32767}, {-32768, 0}, 350.5L,
                             {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}, {{9, 10}, {11, 12}}}};
  const DirectJumpEntry direct{{2000, 2000}, {2030, 2040}, {2210, 2280}, 352.5L};
  const TowardsTargetEntry towards{{1200, 1300}, {1245, 1285}, {1535, 1188}, {1800, 1100}, 0};
  const DoubleJumpEntry doubleJump{{1000, 1000}, {1600, 1000}, 600,
                                   {{1045, 1027}, {1303, 1182}, {1365, 1144}},
                                   {{1062, 962}, {1297, 818}, {1342, 845}}};
  const ExactJumpEntry exact{{1474, 2427}, {1774, 2607}, {1504, 2445}};
  ReachablePlanetsEntry reachable;
  EnhancedSearchEntry search{{1461, 1448}, {2061, 1448}, {}};
  // Thirteen passes of 20 bytes cover 0 to 259, so each byte value occurs in the planets' names,
  // 0x1A included. The targets use shifted starts, which moves the same bytes to other places in
  // the name.
  for (int first = 0; first < 256; first += 20) {
    reachable.Planets.push_back({{1474, 2427}, first + 1, NameFrom(first), {first, -first}});
    // The target rows do not show the course, so the reader has to copy location and destination
    // from the search's heading into each point; the expected points are therefore built with
    // them.
    IntermediatePointEntry point{search.Location, search.Destination, {first, 1}, {2, first}, {}};
    point.Targets.push_back({first + 2, NameFrom(first + 10), {3, 3}});
    point.Targets.push_back({first + 3, NameFrom(255 - first), {4, -4}});
    search.Points.push_back(point);
  }
  // This name and the next are exactly 20 bytes long, so no padding alters them, and they imitate
  // the start of an entry and of its second line. They come back intact only if the reader takes a
  // name by its length and not by its content.
  reachable.Planets.push_back({{1, 1}, 500, "*direct jump from (1", {9, 9}});
  reachable.Planets.push_back({{1, 1}, 499, "\r\n    way point: (1;", {8, 8}});
  // The same trap for the enhanced search: the 20 bytes of this name look like the three
  // coordinate pairs of a target row.
  search.Points.push_back({search.Location, search.Destination, {5, 5}, {6, 6},
                           {{7, " (1;1)   (2;2)   (3;", {1, 1}}}});

  // All kinds go into one text, so each entry must end where the next one begins. The three 0x1A
  // bytes at the end must not count as an unknown line, although the same byte inside a name is
  // data.
  const std::string text = EntryText(route) + EntryText(direct) + EntryText(towards) +
                           EntryText(doubleJump) + EntryText(exact) + EntryText(reachable) +
                           EntryText(search) + std::string(3, '\x1a');
  const ReportContents r = ReadReport(text);
  EXPECT_EQ(r.UnknownLines, 0);
  EXPECT_EQ(r.MainRoutes, std::vector{route});
  EXPECT_EQ(r.DirectJumps, std::vector{direct});
  EXPECT_EQ(r.TowardsTargets, std::vector{towards});
  EXPECT_EQ(r.DoubleJumps, std::vector{doubleJump});
  EXPECT_EQ(r.ExactJumps, std::vector{exact});
  // Reachable planets come back as one flat list across entries, so the comparison is with the
  // planets and not with the entry.
  EXPECT_EQ(r.ReachablePlanets, reachable.Planets);
  EXPECT_EQ(r.EnhancedSearches, std::vector{search});
  // Each point here has at least one target, so the flat list of points equals the search's own
  // list.
  EXPECT_EQ(r.IntermediatePoints, search.Points);
}

// The map's case: an F6 entry whose planet name holds a line end keeps all
// its points, and a point without targets is kept in its search but has no
// place on a map.
TEST(ReportEntryText, ANameWithALineEndLosesNoPoint) {
  // Thirty points share one planet name but differ in k, so a lost, doubled or swapped point shows
  // up in the comparison.
  EnhancedSearchEntry search{{1461, 1448}, {2061, 1448}, {}};
  for (int k = 0; k < 30; ++k)
    search.Points.push_back(
        {search.Location, search.Destination, {k, k}, {k, -k}, {{164, Zygain, {k, 0}}}});
  search.Points.push_back({search.Location, search.Destination, {}, {}, {}});
  const ReportContents r = ReadReport(EntryText(search));
  EXPECT_EQ(r.UnknownLines, 0);
  EXPECT_EQ(r.EnhancedSearches, std::vector{search});
  // The search holds 31 points and this list 30, since the one without targets is left out. The
  // assertion stops the test before index 29 is read from a shorter list.
  ASSERT_EQ(r.IntermediatePoints.size(), 30u);
  EXPECT_EQ(r.IntermediatePoints[29].Targets[0].Name, Zygain);
}

}  // namespace
