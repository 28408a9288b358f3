// What the page asks the program's module besides running it: the route
// map of the game folder (catsclaw-map's drawing) and the code page 437
// glyphs the screen is drawn with.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "lib/jump_table.h"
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

// What makes catsclaw.dat in the current folder a file of the wrong size
// for a jump-vector table (the file rules of catsclaw-table --check): empty,
// cut inside a record, or no record after the placeholder. The program
// itself finds these only at its first route, with error 100; the page
// refuses such a file before it replaces the player's table. Empty when
// the size is sound.
EMSCRIPTEN_KEEPALIVE const char* catsclaw_table_size_problem() {
  static std::string problem;
  const size_t size = FileText("catsclaw.dat").size();
  if (size == 0)
    problem = "the file is empty";
  else if (size % JumpRecordSize != 0)
    problem = "its length of " + std::to_string(size) + " bytes is not a multiple of " +
              std::to_string(JumpRecordSize) + " (the lookup would read past the end)";
  else if (size < 2 * JumpRecordSize)
    problem = "no record after the placeholder record 1";
  else
    problem.clear();
  return problem.c_str();
}

// The Unicode code point the screen shows for byte b.
EMSCRIPTEN_KEEPALIVE int catsclaw_cp437_code_point(int b) {
  return static_cast<int>(Cp437ToUnicode(static_cast<uint8_t>(b)));
}

}  // extern "C"
