#include "map/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "screen/cp437.h"

namespace {

constexpr double LegendWidth = 330;

// One colour and one jump-line width per kind of entry. The kinds are drawn
// widest first, so that a route drawn over another one along the same
// course leaves the wider line showing on both sides of it.
struct Style {
  const char* Name;    // class prefix and marker id
  const char* Colour;
  double Width;        // of its jump lines
};
const Style ExactStyle = {"exact", "#ff5fd2", 7};
const Style DirectStyle = {"direct", "#3fd0ff", 5.5};
const Style TowardsStyle = {"towards", "#ff9f3f", 4.5};
const Style DoubleStyle = {"double", "#5fe37a", 3.5};
const Style MirrorStyle = {"mirror", "#b5f5c0", 3.5};
const Style MainRouteStyle = {"main", "#ffd23f", 2.5};
const Style EnhancedStyle = {"enhanced", "#b48cff", 1.5};
const Style ReverseStyle = {"reverse", "#ff9fe6", 1};
const Style EnhancedTargetStyle = {"target", "#8f79c9", 1};

// Rounds to one decimal and drops it when it is zero: 12.04 gives 12, 5.5 stays 5.5. A small
// negative such as -0.04 prints as -0.0, is cut to -0 and ends as 0.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s == "-0") s = "0";
  return s;
}

// Fits element text and quoted attributes alike. Each input byte is looked at once, so an
// ampersand added here is not escaped again; text that is already escaped must not be passed in,
// or the entities would show up literally. The bytes of multi-byte UTF-8 characters match no case
// and pass through.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string PointText(const MapPoint& p) { return "(" + std::to_string(p.X) + ";" + std::to_string(p.Y) + ")"; }
std::string DataPoint(const MapPoint& p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// Appends report elements to one string. Marks take map points and convert them through the frame,
// while radii and line widths are already in picture units and do not grow with the scale. The
// frame is held by reference, so it must outlive the writer. BeginEntry and EndEntry must be
// paired, or the groups no longer nest.
class SvgWriter {
 public:
  explicit SvgWriter(const MapFrame& frame) : frame_(frame) {}
  std::string& Out() { return out_; }

  // The width is passed apart from the style, as an entry's helper lines are thinner than its
  // jumps: a main route uses 2.5 for jumps but 0.8 and 1.2 for the rest. The data attributes carry
  // map coordinates, the x and y ones pixels.
  void Line(const std::string& cls, const MapPoint& from, const MapPoint& to, const Style& style,
            double width, const char* dashes = nullptr, bool arrow = false) {
    out_ += "<line class=\"" + cls + "\" data-from=\"" + DataPoint(from) + "\" data-to=\"" +
            DataPoint(to) + "\" x1=\"" + Number(frame_.PixelX(from.X)) + "\" y1=\"" +
            Number(frame_.PixelY(from.Y)) + "\" x2=\"" + Number(frame_.PixelX(to.X)) + "\" y2=\"" +
            Number(frame_.PixelY(to.Y)) + "\" stroke=\"" + style.Colour + "\" stroke-width=\"" +
            Number(width) + "\"";
    if (dashes) out_ += std::string(" stroke-dasharray=\"") + dashes + "\"";
    // Only a style listed in DrawMarkers has a marker with this id. EnhancedTargetStyle is not
    // among them, so its lines are drawn without an arrow.
    if (arrow) out_ += std::string(" marker-end=\"url(#arrow-") + style.Name + ")\"";
    out_ += "/>\n";
  }
  // A waypoint: a small cross.
  void Cross(const std::string& cls, const MapPoint& p, const Style& style) {
    // Two diagonals crossing at the point: at pixel 100,50 they run from 96.5,46.5 to 103.5,53.5
    // and from 96.5,53.5 to 103.5,46.5.
    const double x = frame_.PixelX(p.X), y = frame_.PixelY(p.Y), r = 3.5;
    out_ += "<path class=\"" + cls + "\" data-at=\"" + DataPoint(p) + "\" d=\"M" + Number(x - r) +
            " " + Number(y - r) + "L" + Number(x + r) + " " + Number(y + r) + "M" + Number(x - r) +
            " " + Number(y + r) + "L" + Number(x + r) + " " + Number(y - r) + "\" stroke=\"" +
            style.Colour + "\" stroke-width=\"1.5\"/>\n";
  }
  // An unfilled ring leaves what lies under it visible, so a location (radius 5) and a jump point
  // (radius 3) can share one spot.
  void Ring(const std::string& cls, const MapPoint& p, const Style& style, double r, bool filled) {
    out_ += "<circle class=\"" + cls + "\" data-at=\"" + DataPoint(p) + "\" cx=\"" +
            Number(frame_.PixelX(p.X)) + "\" cy=\"" + Number(frame_.PixelY(p.Y)) + "\" r=\"" +
            Number(r) + "\" fill=\"" + (filled ? style.Colour : "none") + "\" stroke=\"" +
            style.Colour + "\" stroke-width=\"1.5\"/>\n";
  }
  void Diamond(const std::string& cls, const MapPoint& p, const Style& style) {
    const double x = frame_.PixelX(p.X), y = frame_.PixelY(p.Y), r = 5;
    out_ += "<path class=\"" + cls + "\" data-at=\"" + DataPoint(p) + "\" d=\"M" + Number(x) + " " +
            Number(y - r) + "L" + Number(x + r) + " " + Number(y) + "L" + Number(x) + " " +
            Number(y + r) + "L" + Number(x - r) + " " + Number(y) + "Z\" fill=\"" + style.Colour +
            "\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
  }
  void Square(const std::string& cls, const MapPoint& p, const Style& style) {
    const double x = frame_.PixelX(p.X), y = frame_.PixelY(p.Y), r = 4;
    out_ += "<rect class=\"" + cls + "\" data-at=\"" + DataPoint(p) + "\" x=\"" + Number(x - r) +
            "\" y=\"" + Number(y - r) + "\" width=\"" + Number(2 * r) + "\" height=\"" +
            Number(2 * r) + "\" fill=\"none\" stroke=\"" + style.Colour + "\" stroke-width=\"1.5\"/>\n";
  }
  // Opens the group that EndEntry closes. Browsers show the title when the pointer rests on a mark
  // of the group. It is escaped here, so callers pass plain text, such as PlanetLabel and not
  // PlanetTitle.
  void BeginEntry(const std::string& cls, const std::string& title) {
    out_ += "<g class=\"entry " + cls + "\"><title>" + Escaped(title) + "</title>\n";
  }
  void EndEntry() { out_ += "</g>\n"; }

 private:
  const MapFrame& frame_;
  std::string out_;
};

// Tests both ends for each point, so the first one sets all four bounds when they start inverted,
// as they do in FrameFor.
void IncludePoint(const MapPoint& p, int* minX, int* minY, int* maxX, int* maxY) {
  *minX = std::min(*minX, p.X);
  *minY = std::min(*minY, p.Y);
  *maxX = std::max(*maxX, p.X);
  *maxY = std::max(*maxY, p.Y);
}

// Every point an entry names, for the frame.
std::vector<MapPoint> ReportPoints(const ReportContents& r) {
  std::vector<MapPoint> points;
  for (const auto& e : r.MainRoutes) {
    points.insert(points.end(), {e.Location, e.Destination});
    for (const auto& j : e.Jumps) points.insert(points.end(), {j.JumpPoint, j.Waypoint});
  }
  for (const auto& e : r.DirectJumps) points.insert(points.end(), {e.Location, e.Waypoint, e.Landing});
  for (const auto& e : r.TowardsTargets)
    points.insert(points.end(), {e.Location, e.Waypoint, e.Landing, e.Target});
  for (const auto& e : r.DoubleJumps)
    points.insert(points.end(), {e.Location, e.Destination, e.Mirror.FirstWaypoint,
                                 e.Mirror.Intermediate, e.Mirror.SecondWaypoint,
                                 e.Found.FirstWaypoint, e.Found.Intermediate,
                                 e.Found.SecondWaypoint});
  for (const auto& e : r.ExactJumps) points.insert(points.end(), {e.Location, e.Destination, e.Waypoint});
  // The planets reached are held by id and add no point here; FrameFor covers them through the
  // planet list.
  for (const auto& e : r.ReachablePlanets) points.insert(points.end(), {e.Location, e.Waypoint});
  for (const auto& e : r.IntermediatePoints) {
    points.insert(points.end(), {e.Location, e.Destination, e.Approach, e.Point});
    for (const auto& t : e.Targets) points.push_back(t.Waypoint);
  }
  return points;
}

// Rounds down for negative values too: -5 with step 10 gives -10, where integer division would
// give 0.
int FloorTo(int v, int step) { return static_cast<int>(std::floor(static_cast<double>(v) / step)) * step; }
int CeilTo(int v, int step) { return static_cast<int>(std::ceil(static_cast<double>(v) / step)) * step; }

MapPoint PlanetPoint(const MapPlanet& p) { return {p.X, p.Y}; }

// FrameFor makes the limits multiples of the step, so stepping from the minimum ends exactly on
// the maximum and the outer lines close the border.
void DrawGrid(std::string& out, const MapFrame& f) {
  out += "<g id=\"grid\" stroke=\"#243047\" stroke-width=\"1\">\n";
  for (int x = f.MinX; x <= f.MaxX; x += f.GridStep)
    out += "<line class=\"grid-x\" data-x=\"" + std::to_string(x) + "\" x1=\"" + Number(f.PixelX(x)) +
           "\" y1=\"" + Number(f.PixelY(f.MaxY)) + "\" x2=\"" + Number(f.PixelX(x)) + "\" y2=\"" +
           Number(f.PixelY(f.MinY)) + "\"/>\n";
  for (int y = f.MinY; y <= f.MaxY; y += f.GridStep)
    out += "<line class=\"grid-y\" data-y=\"" + std::to_string(y) + "\" x1=\"" + Number(f.PixelX(f.MinX)) +
           "\" y1=\"" + Number(f.PixelY(y)) + "\" x2=\"" + Number(f.PixelX(f.MaxX)) + "\" y2=\"" +
           Number(f.PixelY(y)) + "\"/>\n";
  out += "</g>\n";
  // Labels on every line, or every other one where they would crowd.
  const int every = f.GridStep * f.Scale < 36 ? 2 : 1;
  out += "<g id=\"grid-labels\" fill=\"#7f8db0\" font-family=\"sans-serif\" font-size=\"11\">\n";
  // The count starts at the edge, so the lowest coordinate keeps its label when labels are
  // thinned. With a step of 100 and a scale of 0.3 the lines are 30 apart, below 36, and every
  // second one is labelled.
  for (int x = f.MinX, n = 0; x <= f.MaxX; x += f.GridStep, ++n)
    if (n % every == 0)
      out += "<text x=\"" + Number(f.PixelX(x)) + "\" y=\"" + Number(f.PixelY(f.MinY) + 16) +
             "\" text-anchor=\"middle\">" + std::to_string(x) + "</text>\n";
  // Right-aligned 5 left of the grid and moved down 4, because SVG places text by its baseline.
  for (int y = f.MinY, n = 0; y <= f.MaxY; y += f.GridStep, ++n)
    if (n % every == 0)
      out += "<text x=\"" + Number(f.PixelX(f.MinX) - 5) + "\" y=\"" + Number(f.PixelY(y) + 4) +
             "\" text-anchor=\"end\">" + std::to_string(y) + "</text>\n";
  out += "</g>\n";
}

// PlanetTitle is already escaped, so it goes in as it is. The data-id value is the number
// FindPlanet takes.
void DrawPlanets(std::string& out, const std::vector<MapPlanet>& planets, const MapFrame& f) {
  out += "<g id=\"planets\" fill=\"#c8d0e0\">\n";
  for (const MapPlanet& p : planets)
    out += "<circle class=\"planet\" data-id=\"" + std::to_string(p.Id) + "\" cx=\"" +
           Number(f.PixelX(p.X)) + "\" cy=\"" + Number(f.PixelY(p.Y)) +
           "\" r=\"2.5\"><title>" + PlanetTitle(p) + "</title></circle>\n";
  out += "</g>\n";
}

// Needs at least one jump in each entry, since the approach line ends at the first jump point.
void DrawMainRoutes(SvgWriter& w, const ReportContents& r) {
  const Style& s = MainRouteStyle;
  for (const auto& e : r.MainRoutes) {
    w.BeginEntry("main-route", "Main route from " + PointText(e.Location) + " to " +
                                   PointText(e.Destination) + ", " +
                                   std::to_string(e.Jumps.size()) + " jump(s)");
    w.Line("main-approach", e.Location, e.Jumps.front().JumpPoint, s, 1.2, "4 3");
    for (size_t i = 0; i < e.Jumps.size(); ++i) {
      // A jump lands on the next jump point, the last one on the destination: with three jumps, 0
      // leads to point 1, 1 to point 2, and 2 to the destination.
      const MapPoint to = i + 1 < e.Jumps.size() ? e.Jumps[i + 1].JumpPoint : e.Destination;
      w.Line("main-waypoint-line", e.Jumps[i].JumpPoint, e.Jumps[i].Waypoint, s, 0.8, "1 2");
      w.Line("main-jump", e.Jumps[i].JumpPoint, to, s, s.Width, nullptr, true);
      w.Cross("main-waypoint", e.Jumps[i].Waypoint, s);
      w.Ring("main-jump-point", e.Jumps[i].JumpPoint, s, 3, false);
    }
    w.Ring("main-location", e.Location, s, 5, false);
    w.Ring("main-destination", e.Destination, s, 4, true);
    w.EndEntry();
  }
}

void DrawDirectJumps(SvgWriter& w, const ReportContents& r) {
  const Style& s = DirectStyle;
  for (const auto& e : r.DirectJumps) {
    w.BeginEntry("direct-jump", "Direct jump from " + PointText(e.Location) + " with waypoint " +
                                    PointText(e.Waypoint) + " lands at " + PointText(e.Landing));
    // The arrow ends where the jump lands; the waypoint is a separate point and gets only its
    // cross.
    w.Line("direct-jump-line", e.Location, e.Landing, s, s.Width, nullptr, true);
    w.Cross("direct-waypoint", e.Waypoint, s);
    w.Ring("direct-location", e.Location, s, 5, false);
    w.EndEntry();
  }
}

void DrawTowardsTargets(SvgWriter& w, const ReportContents& r) {
  const Style& s = TowardsStyle;
  for (const auto& e : r.TowardsTargets) {
    w.BeginEntry("towards-target", "Jump from " + PointText(e.Location) + " towards " +
                                       PointText(e.Target) + " lands at " + PointText(e.Landing));
    w.Line("towards-jump", e.Location, e.Landing, s, s.Width, nullptr, true);
    // Dashed and without an arrow, as this stretch is not part of the jump. It has no length when
    // the jump lands on the target.
    w.Line("towards-rest", e.Landing, e.Target, s, 1.2, "4 3");
    w.Cross("towards-waypoint", e.Waypoint, s);
    w.Ring("towards-location", e.Location, s, 5, false);
    w.Square("towards-target-mark", e.Target, s);
    w.EndEntry();
  }
}

void DrawDoubleJumps(SvgWriter& w, const ReportContents& r) {
  for (const auto& e : r.DoubleJumps) {
    w.BeginEntry("double-jump", "Double jump from " + PointText(e.Location) + " to " +
                                    PointText(e.Destination) + " via " +
                                    PointText(e.Found.Intermediate) + " or " +
                                    PointText(e.Mirror.Intermediate));
    // Draws one of the two routes. Both share the entry's ends and differ in the intermediate
    // point and the waypoints; the class prefix keeps them apart for the legend.
    const auto route = [&](const DoubleJumpRoute& d, const Style& s, const char* dashes,
                           const std::string& cls) {
      w.Line(cls + "-jump", e.Location, d.Intermediate, s, s.Width, dashes, true);
      w.Line(cls + "-jump", d.Intermediate, e.Destination, s, s.Width, dashes, true);
      w.Cross(cls + "-waypoint", d.FirstWaypoint, s);
      w.Cross(cls + "-waypoint", d.SecondWaypoint, s);
      w.Diamond(cls + "-intermediate", d.Intermediate, s);
    };
    // Mirror first, so that the solid route lies over the dashed one where they meet; the end
    // rings follow and cover both.
    route(e.Mirror, MirrorStyle, "6 4", "mirror");
    route(e.Found, DoubleStyle, nullptr, "double");
    w.Ring("double-location", e.Location, DoubleStyle, 5, false);
    w.Ring("double-destination", e.Destination, DoubleStyle, 4, true);
    w.EndEntry();
  }
}

void DrawExactJumps(SvgWriter& w, const ReportContents& r) {
  const Style& s = ExactStyle;
  for (const auto& e : r.ExactJumps) {
    w.BeginEntry("exact-jump", "Exact jump from " + PointText(e.Location) + " to " +
                                   PointText(e.Destination) + " with waypoint " +
                                   PointText(e.Waypoint));
    // The arrow goes straight to the destination, as that is where an exact jump lands. The
    // location gets no ring, and the legend's list of location classes has no exact one either.
    w.Line("exact-jump-line", e.Location, e.Destination, s, s.Width, nullptr, true);
    w.Cross("exact-waypoint", e.Waypoint, s);
    w.Ring("exact-destination", e.Destination, s, 4, true);
    w.EndEntry();
  }
}

void DrawReachablePlanets(SvgWriter& w, const ReportContents& r,
                          const std::vector<MapPlanet>& planets) {
  const Style& s = ReverseStyle;
  for (const auto& e : r.ReachablePlanets) {
    // Looked up before BeginEntry, so a planet that is not in the list leaves no empty group
    // behind.
    const MapPlanet* p = FindPlanet(planets, e.PlanetId);
    if (!p) continue;  // counted by the caller
    w.BeginEntry("reachable-planet", "Planet " + PlanetLabel(*p) + " reachable from " +
                                         PointText(e.Location) + " with waypoint " +
                                         PointText(e.Waypoint));
    w.Line("reachable-line", e.Location, PlanetPoint(*p), s, s.Width, nullptr, true);
    w.Ring("reachable-planet-mark", PlanetPoint(*p), s, 5, false);
    w.Ring("reachable-location", e.Location, s, 5, false);
    w.EndEntry();
  }
}

void DrawIntermediatePoints(SvgWriter& w, const ReportContents& r,
                            const std::vector<MapPlanet>& planets) {
  for (const auto& e : r.IntermediatePoints) {
    w.BeginEntry("intermediate-point", "Intermediate point " + PointText(e.Point) + " from " +
                                           PointText(e.Location) + " to " +
                                           PointText(e.Destination) + ", " +
                                           std::to_string(e.Targets.size()) + " target(s)");
    w.Line("enhanced-jump", e.Location, e.Point, EnhancedStyle, EnhancedStyle.Width, nullptr, true);
    w.Line("enhanced-jump", e.Point, e.Destination, EnhancedStyle, EnhancedStyle.Width, nullptr,
           true);
    // Targets fan out from the point as thin dotted lines. The count in the title is of all the
    // targets in the report, drawn or not.
    for (const auto& t : e.Targets) {
      const MapPlanet* p = FindPlanet(planets, t.PlanetId);
      if (!p) continue;
      w.Line("enhanced-target-line", e.Point, PlanetPoint(*p), EnhancedTargetStyle,
             EnhancedTargetStyle.Width, "2 3");
      w.Ring("enhanced-target", PlanetPoint(*p), EnhancedTargetStyle, 4.5, false);
    }
    // Comes after the target lines, so that the diamond covers the spot where they start.
    w.Cross("enhanced-waypoint", e.Approach, EnhancedStyle);
    w.Diamond("enhanced-intermediate", e.Point, EnhancedStyle);
    w.EndEntry();
  }
}

// Each marker has its style's colour, and orient turns it along the line. The view box of 10 is
// shown 11 wide, so refX 9 puts the tip 1.1 units past the line's end.
void DrawMarkers(std::string& out) {
  out += "<defs>\n";
  // One size for every line width, so that an arrowhead never hides its line.
  for (const Style* s : {&ExactStyle, &DirectStyle, &TowardsStyle, &DoubleStyle, &MirrorStyle,
                         &MainRouteStyle, &EnhancedStyle, &ReverseStyle})
    out += std::string("<marker id=\"arrow-") + s->Name +
           "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerUnits=\"userSpaceOnUse\" "
           "markerWidth=\"11\" markerHeight=\"11\" orient=\"auto\"><path d=\"M0 0L10 5L0 10Z\" "
           "fill=\"" + s->Colour + "\"/></marker>\n";
  out += "</defs>\n";
}

// The legend's writer: its column, the row it writes next, and the shapes
// its items show. Each item is a sample and its label on one row.
struct LegendWriter {
  std::string& Out;
  double X, Y;
  double SampleCentre() const { return X + 12; }

  void Text(double at, const std::string& t) {
    Out += "<text x=\"" + Number(at) + "\" y=\"" + Number(Y) + "\">" + Escaped(t) + "</text>\n";
  }
  void Item(const char* marks, const std::string& sample, const std::string& label) {
    Out += "<g class=\"legend-item\" data-marks=\"" + std::string(marks) + "\">" + sample;
    Text(X + 32, label);
    Out += "</g>\n";
    Y += 18;
  }
  std::string LineSample(const Style& s, const char* dashes, bool arrow) const {
    std::string l = "<line x1=\"" + Number(X) + "\" y1=\"" + Number(Y - 4) + "\" x2=\"" +
                    Number(X + 24) + "\" y2=\"" + Number(Y - 4) + "\" stroke=\"" + s.Colour +
                    "\" stroke-width=\"" + Number(std::max(s.Width, 1.0)) + "\"";
    if (dashes) l += std::string(" stroke-dasharray=\"") + dashes + "\"";
    if (arrow) l += std::string(" marker-end=\"url(#arrow-") + s.Name + ")\"";
    return l + "/>";
  }
  std::string Ring(double r, bool filled, const std::string& colour) const {
    return "<circle cx=\"" + Number(SampleCentre()) + "\" cy=\"" + Number(Y - 4) + "\" r=\"" +
           Number(r) + "\" fill=\"" + (filled ? colour : "none") + "\" stroke=\"" + colour +
           "\" stroke-width=\"1.5\"/>";
  }
};

const std::string LegendGrey = "#c8d0e0";

// " ×3 entries": how many of a kind the report holds.
std::string LegendCount(size_t n, const char* one, const char* many) {
  return " \xC3\x97" + std::to_string(n) + " " + (n == 1 ? one : many);
}

// The title, the planet count and grid, the axes.
void LegendHeading(LegendWriter& w, const MapFrame& f, size_t planetCount) {
  w.Out += "<text x=\"" + Number(w.X) + "\" y=\"" + Number(w.Y) +
           "\" font-size=\"15\" font-weight=\"bold\">Cat&apos;s-Claw route map</text>\n";
  w.Y += 22;
  w.Text(w.X, std::to_string(planetCount) + " planets; grid every " + std::to_string(f.GridStep) +
                  " LY");
  w.Y += 17;
  w.Text(w.X, "X grows to the right, Y upwards");
  w.Y += 25;
}

// A planet, then a line for each kind of route with how many the report holds.
void LegendRoutes(LegendWriter& w, const ReportContents& r) {
  const double cx = w.SampleCentre();
  w.Item("planet", "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(w.Y - 4) +
                       "\" r=\"2.5\" fill=\"" + LegendGrey + "\"/>",
         "planet (hover: id and name)");
  w.Y += 6;
  w.Item("main-jump", w.LineSample(MainRouteStyle, nullptr, false),
         "main route" + LegendCount(r.MainRoutes.size(), "entry", "entries"));
  w.Item("main-approach", w.LineSample({"main", MainRouteStyle.Colour, 1.2}, "4 3", false),
         "  approach to jump point 1 (dashed)");
  w.Item("main-waypoint-line", w.LineSample({"main", MainRouteStyle.Colour, 0.8}, "1 2", false),
         "  jump point to its waypoint (dotted)");
  w.Item("direct-jump-line", w.LineSample(DirectStyle, nullptr, false),
         "direct jump (F3)" + LegendCount(r.DirectJumps.size(), "entry", "entries"));
  w.Item("towards-jump", w.LineSample(TowardsStyle, nullptr, false),
         "jump towards target (F4)" + LegendCount(r.TowardsTargets.size(), "entry", "entries"));
  w.Item("towards-rest", w.LineSample({"towards", TowardsStyle.Colour, 1.2}, "4 3", false),
         "  what remains to the target (dashed)");
  w.Item("double-jump", w.LineSample(DoubleStyle, nullptr, false),
         "double jump (F2)" + LegendCount(r.DoubleJumps.size(), "entry", "entries"));
  w.Item("mirror-jump", w.LineSample(MirrorStyle, "6 4", false), "  its mirror route (dashed)");
  w.Item("exact-jump-line", w.LineSample(ExactStyle, nullptr, false),
         "reverse check (F5): exact jump" + LegendCount(r.ExactJumps.size(), "entry", "entries"));
  w.Item("reachable-line", w.LineSample(ReverseStyle, nullptr, false),
         "reverse check (F5): reachable" +
             LegendCount(r.ReachablePlanets.size(), "planet", "planets"));
  w.Item("enhanced-jump", w.LineSample(EnhancedStyle, nullptr, false),
         "enhanced search (F6)" + LegendCount(r.EnhancedSearches.size(), "search", "searches") +
             "," + LegendCount(r.IntermediatePoints.size(), "point", "points"));
  w.Item("enhanced-target-line", w.LineSample(EnhancedTargetStyle, "2 3", false),
         "  planets one jump on (dotted)");
  w.Y += 6;
}

// The marks the routes carry: the arrowhead, the waypoint cross, the rings,
// dot, square and diamond of the points.
void LegendMarks(LegendWriter& w) {
  const double cx = w.SampleCentre(), x = w.X;
  const std::string& grey = LegendGrey;
  w.Item("arrow", w.LineSample({"main", grey.c_str(), 1}, nullptr, false) +
                      "<path d=\"M" + Number(x + 14) + " " + Number(w.Y - 9) + "L" +
                      Number(x + 24) + " " + Number(w.Y - 4) + "L" + Number(x + 14) + " " +
                      Number(w.Y + 1) + "Z\" fill=\"" + grey + "\"/>",
         "arrowhead: where a jump lands");
  w.Item("main-waypoint direct-waypoint towards-waypoint double-waypoint mirror-waypoint "
         "exact-waypoint enhanced-waypoint",
         "<path d=\"M" + Number(cx - 3.5) + " " + Number(w.Y - 7.5) + "L" + Number(cx + 3.5) +
             " " + Number(w.Y - 0.5) + "M" + Number(cx - 3.5) + " " + Number(w.Y - 0.5) + "L" +
             Number(cx + 3.5) + " " + Number(w.Y - 7.5) + "\" stroke=\"" + grey +
             "\" stroke-width=\"1.5\"/>",
         "waypoint to set");
  w.Item("main-location direct-location towards-location double-location reachable-location",
         w.Ring(5, false, grey), "location (large ring)");
  w.Item("main-jump-point", w.Ring(3, false, grey), "jump point (small ring)");
  w.Item("main-destination double-destination exact-destination", w.Ring(4, true, grey),
         "destination (filled dot)");
  w.Item("towards-target-mark",
         "<rect x=\"" + Number(cx - 4) + "\" y=\"" + Number(w.Y - 8) +
             "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"" + TowardsStyle.Colour +
             "\" stroke-width=\"1.5\"/>",
         "target of F4 (square)");
  w.Item("double-intermediate mirror-intermediate enhanced-intermediate",
         "<path d=\"M" + Number(cx) + " " + Number(w.Y - 9) + "L" + Number(cx + 5) + " " +
             Number(w.Y - 4) + "L" + Number(cx) + " " + Number(w.Y + 1) + "L" + Number(cx - 5) +
             " " + Number(w.Y - 4) + "Z\" fill=\"" + grey +
             "\" stroke=\"#ffffff\" stroke-width=\"1\"/>",
         "intermediate point (diamond)");
  w.Item("reachable-planet-mark enhanced-target", w.Ring(4.5, false, grey),
         "planet reached (ring around it)");
}

// The legend: every line and mark the report's part of the map can draw,
// each item naming the classes it explains (data-marks), and the entries
// counted as the report holds them.
// Returns the row below its last item.
double DrawLegend(std::string& out, const MapFrame& f, const std::vector<MapPlanet>& planets,
                  const ReportContents& r) {
  LegendWriter w{out, f.MapWidth() + 10, f.Margin};
  out += "<g id=\"legend\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#dfe6f5\">\n";
  LegendHeading(w, f, planets.size());
  LegendRoutes(w, r);
  LegendMarks(w);
  out += "</g>\n";
  return w.Y;
}

}  // namespace

// Converts each stored byte from code page 437 to UTF-8, then strips the blanks at the end; blanks
// inside the name stay. A name of blanks alone leaves the id and one space. The result is not
// escaped.
std::string PlanetLabel(const MapPlanet& planet) {
  std::string name;
  for (char c : planet.Name) name += Cp437ToUtf8(static_cast<uint8_t>(c));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return std::to_string(planet.Id) + " " + name;
}

std::string PlanetTitle(const MapPlanet& planet) { return Escaped(PlanetLabel(planet)); }

// For example, x from 1000 to 2999 as the longer side gives a step of 100 and rounds to
// 1000..3000. A point lies on the lower edge, so that moves out to 900, while the upper edge stays
// at 3000.
MapFrame FrameFor(const std::vector<MapPlanet>& planets, const ReportContents& report,
                  double longestSide) {
  int minX = 32767, minY = 32767, maxX = -32768, maxY = -32768;
  for (const MapPlanet& p : planets) IncludePoint(PlanetPoint(p), &minX, &minY, &maxX, &maxY);
  for (const MapPoint& p : ReportPoints(report)) IncludePoint(p, &minX, &minY, &maxX, &maxY);
  // Without a single point the start values are still inverted. Zeros then give a span of 0, a
  // step of 10 and a frame from -10 to 10 on both axes.
  if (minX > maxX) minX = maxX = minY = maxY = 0;
  MapFrame f;
  const int span = std::max(maxX - minX, maxY - minY);
  // The longer side decides: a span of 1999 gets a step of 100, about 20 lines, while 1500 still
  // gets 50.
  f.GridStep = span > 4000 ? 500 : span > 1500 ? 100 : span > 300 ? 50 : 10;
  f.MinX = FloorTo(minX, f.GridStep);
  f.MinY = FloorTo(minY, f.GridStep);
  // At least one cell wide and high, so the scale below does not divide by zero.
  f.MaxX = std::max(CeilTo(maxX, f.GridStep), f.MinX + f.GridStep);
  f.MaxY = std::max(CeilTo(maxY, f.GridStep), f.MinY + f.GridStep);
  // Points on the border keep their marks inside the grid.
  if (f.MinX == minX) f.MinX -= f.GridStep;
  if (f.MinY == minY) f.MinY -= f.GridStep;
  if (f.MaxX == maxX) f.MaxX += f.GridStep;
  if (f.MaxY == maxY) f.MaxY += f.GridStep;
  // One scale for both axes keeps directions and distances true. A longer side of 2100 drawn on
  // 1050 units gives 0.5.
  f.Scale = longestSide / std::max(f.MaxX - f.MinX, f.MaxY - f.MinY);
  return f;
}

std::string RenderSvgMap(const std::vector<MapPlanet>& planets, const ReportContents& report,
                         const MapFrame& frame) {
  const double width = frame.MapWidth() + LegendWidth;
  std::string legend;
  const double legendBottom = DrawLegend(legend, frame, planets, report);
  const double height = std::max(frame.MapHeight(), legendBottom + frame.Margin);
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // No fixed size: the picture scales to the window that shows it.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(width) + " " +
         Number(height) + "\">\n";
  out += "<title>Cat&apos;s-Claw route map</title>\n";
  DrawMarkers(out);
  out += "<rect id=\"background\" x=\"0\" y=\"0\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" fill=\"#0b1021\"/>\n";
  DrawGrid(out, frame);
  DrawPlanets(out, planets, frame);
  out += "<g id=\"report\" fill=\"none\">\n" + RenderReportMarks(planets, report, frame) + "</g>\n";
  out += legend;
  out += "</svg>\n";
  return out;
}

std::string RenderReportMarks(const std::vector<MapPlanet>& planets, const ReportContents& report,
                              const MapFrame& frame) {
  SvgWriter w(frame);
  // Widest jump lines first (see Style).
  DrawExactJumps(w, report);
  DrawDirectJumps(w, report);
  DrawTowardsTargets(w, report);
  DrawDoubleJumps(w, report);
  DrawMainRoutes(w, report);
  DrawIntermediatePoints(w, report, planets);
  DrawReachablePlanets(w, report, planets);
  return std::move(w.Out());
}

std::string RenderLegend(const std::vector<MapPlanet>& planets, const ReportContents& report,
                         const MapFrame& frame) {
  std::string legend;
  DrawLegend(legend, frame, planets, report);
  return legend;
}
