// What the page asks the program's module besides running it: the route
// map of the game folder (catsclaw-map's drawing), the code page 437
// glyphs the screen is drawn with, and the key table's codes for the keys
// it sends.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "screen/key_table.h"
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

// The keys of the table the page sends (those with a browser name).
const std::vector<const KeyEntry*>& PageKeys() {
  static const std::vector<const KeyEntry*> keys = [] {
    std::vector<const KeyEntry*> named;
    for (const KeyEntry& key : KeyTable())
      if (key.BrowserName) named.push_back(&key);
    return named;
  }();
  return keys;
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

// The other way, for a typed character: the byte 128..255 whose glyph the
// code point is, 0 when code page 437 has none (the page then sends "?").
EMSCRIPTEN_KEEPALIVE int catsclaw_cp437_byte_of(int codePoint) {
  return Cp437ByteOf(static_cast<char32_t>(codePoint));
}

// The key table every front end shares, for the keys the page sends: the
// page reads it once (count, then each key's browser name, whether it is
// the key with Ctrl held, and its codes). A code below 256 is that one code
// (Enter 13), 256 + s the extended key 0, s (F1 is 256 + 59).
EMSCRIPTEN_KEEPALIVE int catsclaw_key_count() { return static_cast<int>(PageKeys().size()); }
EMSCRIPTEN_KEEPALIVE const char* catsclaw_key_name(int i) { return PageKeys()[i]->BrowserName; }
EMSCRIPTEN_KEEPALIVE int catsclaw_key_with_ctrl(int i) {
  return PageKeys()[i]->Group == KeyGroup::Modified ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int catsclaw_key_code(int i) {
  const KeyEntry& key = *PageKeys()[i];
  return key.CodeCount == 1 ? key.Codes[0] : 256 + key.Codes[1];
}

}  // extern "C"
