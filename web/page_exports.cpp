// What the page asks the program's module besides running it: the route
// map of the game folder (catsclaw-map's drawing) and the code page 437
// glyphs the screen is drawn with.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "map/map_planets.h"
#include "map/svg_map.h"
#include "services/report_entries.h"

namespace {

constexpr const char* MapReportPath = "/page/report.txt";

// The file's bytes; empty when it is absent.
std::string FileText(const char* path) {
  std::string text;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
  }
  return text;
}

}  // namespace

extern "C" {

// The SVG of the planets in the current folder and of every entry of the
// report the page keeps, which it puts in MapReportPath first (without one
// the planets alone). On a planet file that cannot be read: the text
// "error: " and why.
EMSCRIPTEN_KEEPALIVE const char* catsclaw_route_map() {
  static std::string svg;
  std::vector<MapPlanet> planets;
  std::string error;
  if (!ReadMapPlanets("xyplan.dat", "planet.nm", &planets, &error)) {
    svg = "error: " + error;
    return svg.c_str();
  }
  const ReportContents entries = ReadReport(FileText(MapReportPath));
  svg = RenderSvgMap(planets, entries, FrameFor(planets, entries));
  return svg.c_str();
}

// The Unicode code point the screen shows for byte b.
EMSCRIPTEN_KEEPALIVE int catsclaw_cp437_code_point(int b) {
  return static_cast<int>(Cp437ToUnicode(static_cast<uint8_t>(b)));
}

}  // extern "C"
