// The map's legend and drawing order: every class of line or mark the map
// draws for a report has its legend item, the legend counts the entries as
// the report holds them, jump lines drawn over one another stay visible, and
// the picture has no fixed size.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "map/svg_map.h"
#include "services/report_entries.h"

namespace {

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Every kind of entry: two main routes, F3, F2, F4, one F5 with an exact
// jump and three reachable planets, one F6 search with two points that have
// targets.
const std::string Report = Crlf(
    "*Position: (1000;1000) Destination: (1600;1000) Distance: 600.0 LY\n"
    "  jump p.: ( 900;1000)   way point: ( 922;1000)\n"
    "  jump p.: (1250;1000)   way point: (1272;1000)\n"
    "\n"
    "*Position: (1474;2427) Destination: (1774;2607) Distance: 349.9 LY\n"
    "  jump p.: (1474;2427)   way point: (1504;2445)\n"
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
    "    way point: (1462;2397)*direct jump from (1474;2427) to planet ( 76) Rikragla            \n"
    "    way point: (1423;2464)*direct jump from (1474;2427) to planet (  3) Three               \n"
    "    way point: (1455;2469)\n"
    " ---------------------------------------------------\n"
    "*Enhanced double jump from (1461;1448) to (2061;1448):\n"
    "  WP->int. p.  interm. point  WP->target  ID#  Name\n"
    " (1534;1492)   (1762;1629)   (1821;1732) 164 Zygain              \n"
    " (1534;1492)   (1762;1629)   (1690;1587)   6 Fesha               \n"
    "   ................................................\n"
    " (1530;1400)   (1760;1270)   (1700;1200)   7 Seven               \n"
    "   ................................................\n"
    "   ------------------------------------------------\n");

std::vector<MapPlanet> Planets() {
  std::vector<MapPlanet> planets;
  for (int k = 1; k <= 500; ++k)
    planets.push_back({k, static_cast<int16_t>(1000 + k % 25 * 60),
                       static_cast<int16_t>(1000 + k / 25 * 60), "Planet"});
  return planets;
}

// The part of the document between `from` and the next `to`.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find(to, start) - start);
}

std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1]);
  return found;
}

class SvgLegend : public testing::Test {
 protected:
  void SetUp() override {
    report_ = ReadReport(Report);
    ASSERT_EQ(report_.UnknownLines, 0);
    svg_ = RenderSvgMap(Planets(), report_, FrameFor(Planets(), report_));
    drawn_ = Between(svg_, "<g id=\"report\"", "<g id=\"legend\"");
    legend_ = Between(svg_, "<g id=\"legend\"", "</svg>");
  }
  ReportContents report_;
  std::string svg_, drawn_, legend_;
};

TEST_F(SvgLegend, EveryMarkTheMapDrawsHasItsLegendItem) {
  std::set<std::string> explained;
  for (const std::string& marks : All(legend_, "data-marks=\"([^\"]*)\"")) {
    std::istringstream words(marks);
    for (std::string w; words >> w;) explained.insert(w);
  }
  std::set<std::string> classes;
  for (const std::string& c : All(drawn_, "class=\"([^\"]*)\""))
    if (c.rfind("entry ", 0) != 0) classes.insert(c);
  if (drawn_.find("marker-end=") != std::string::npos) classes.insert("arrow");
  classes.insert("planet");  // drawn outside the report's group
  // Every kind of mark is drawn here, so the two sets are the same: the
  // legend explains nothing that is never drawn.
  EXPECT_EQ(classes, explained);
  EXPECT_GE(classes.size(), 30u);
}

TEST_F(SvgLegend, TheLegendCountsTheEntriesAsTheReportHoldsThem) {
  const char* const counts[] = {
      "main route \xC3\x97" "2 entries",
      "direct jump (F3) \xC3\x97" "1 entry",
      "jump towards target (F4) \xC3\x97" "1 entry",
      "double jump (F2) \xC3\x97" "1 entry",
      "reverse check (F5): exact jump \xC3\x97" "1 entry",
      "reverse check (F5): reachable \xC3\x97" "3 planets",
      "enhanced search (F6) \xC3\x97" "1 search, \xC3\x97" "2 points",
  };
  for (const char* count : counts) EXPECT_NE(legend_.find(count), std::string::npos) << count;
}

TEST_F(SvgLegend, JumpLinesDrawnLaterAreNeverWider) {
  // A jump line (one with an arrowhead) over another along the same course
  // leaves the earlier one showing on both sides.
  const std::vector<std::string> widths =
      All(drawn_, "stroke-width=\"([0-9.]+)\"[^>]*marker-end=");
  ASSERT_GE(widths.size(), 10u);
  for (size_t k = 1; k < widths.size(); ++k)
    EXPECT_LE(std::stod(widths[k]), std::stod(widths[k - 1])) << "jump line " << k;
  // Arrowheads keep one size on every line width.
  for (const std::string& units : All(svg_, "<marker[^>]*markerUnits=\"([a-zA-Z]+)\""))
    EXPECT_EQ(units, "userSpaceOnUse");
}

TEST_F(SvgLegend, ThePictureScalesToItsWindow) {
  const std::string root = svg_.substr(svg_.find("<svg"), svg_.find('>', svg_.find("<svg")) -
                                                              svg_.find("<svg"));
  EXPECT_NE(root.find("viewBox=\"0 0 "), std::string::npos) << root;
  EXPECT_EQ(root.find(" width="), std::string::npos) << root;
  EXPECT_EQ(root.find(" height="), std::string::npos) << root;
}

}  // namespace
