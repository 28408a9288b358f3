// What the page asks the program's module besides running it: what the
// program holds that the page needs too (the key codes, the game files'
// names, the code page 437 glyphs), the checks of a universe's files, and
// the route map (catsclaw-map's drawing) of the universe and the results.
// The page keeps one instance of the module that never runs the program
// for these; the files they read are in that instance's folders.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "info/tool_files.h"
#include "lib/jump_table.h"
#include "map/map_planets.h"
#include "map/svg_map.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/key_table.h"
#include "services/report_entries.h"
#include "shell/command_line.h"
#include "universe/planet_table.h"

namespace {

// The file's bytes; empty when it is absent.
std::string FileText(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
  }
  return text;
}

long FileSize(const std::string& path) {
  long size = -1;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::fclose(file);
  }
  return size;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A browser key (KeyboardEvent.key) and the codes the program reads for it.
struct PageKey {
  const char* Name;
  std::vector<int> Codes;
};

// The keys of the key table the page sends (those the browser names), with
// Ctrl (the two the result pages read) or without.
std::vector<PageKey> PageKeys(bool ctrl) {
  std::vector<PageKey> keys;
  for (const KeyEntry& key : KeyTable())
    if (key.BrowserName && (key.Group == KeyGroup::Modified) == ctrl)
      keys.push_back({key.BrowserName, {key.Codes, key.Codes + key.CodeCount}});
  return keys;
}

std::string KeysJson(const std::vector<PageKey>& keys) {
  std::string out = "{";
  for (const PageKey& key : keys) {
    if (out.size() > 1) out += ",";
    out += Quoted(key.Name) + ":[";
    for (size_t i = 0; i < key.Codes.size(); ++i) out += (i ? "," : "") + std::to_string(key.Codes[i]);
    out += "]";
  }
  return out + "}";
}

std::string Thousands(long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ",";
    out += digits[i];
  }
  return out;
}

// What makes a jump-vector table file of `size` bytes one of the wrong size
// (the file rules of catsclaw-table --check): empty, cut inside a record,
// or no record after the placeholder. Empty when the size is sound.
std::string TableSizeProblem(long size) {
  if (size == 0) return "catsclaw.dat is empty";
  if (size % JumpRecordSize != 0)
    return "catsclaw.dat is " + Thousands(size) + " bytes long, not a whole number of " +
           std::to_string(JumpRecordSize) + "-byte jump vectors: it is cut or is no jump-vector table";
  if (size < 2 * JumpRecordSize) return "catsclaw.dat holds no jump vector after its first record";
  return "";
}

// The route map as the page last drew it, and what it holds.
struct ShownMap {
  std::vector<MapPlanet> Planets;
  ReportContents Entries;
  MapFrame Frame;
  bool Drawn = false;
};
ShownMap Shown;

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
}
void Append(ReportContents& to, const ReportContents& from) {
  Append(to.MainRoutes, from.MainRoutes);
  Append(to.DirectJumps, from.DirectJumps);
  Append(to.TowardsTargets, from.TowardsTargets);
  Append(to.DoubleJumps, from.DoubleJumps);
  Append(to.ExactJumps, from.ExactJumps);
  Append(to.ReachablePlanets, from.ReachablePlanets);
  Append(to.EnhancedSearches, from.EnhancedSearches);
  Append(to.IntermediatePoints, from.IntermediatePoints);
  to.UnknownLines += from.UnknownLines;
}

bool Inside(const MapFrame& inner, const MapFrame& outer) {
  return inner.MinX >= outer.MinX && inner.MinY >= outer.MinY && inner.MaxX <= outer.MaxX &&
         inner.MaxY <= outer.MaxY;
}

constexpr char PartSeparator = '\x1e';

// The frame's numbers (MinX MinY MaxX MaxY Scale Margin GridStep), the
// separator and the whole SVG.
std::string WholeMap() {
  const MapFrame& f = Shown.Frame = FrameFor(Shown.Planets, Shown.Entries);
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%d %d %d %d %.17g %.17g %d", f.MinX, f.MinY, f.MaxX, f.MaxY,
                f.Scale, f.Margin, f.GridStep);
  return numbers + std::string(1, PartSeparator) + RenderSvgMap(Shown.Planets, Shown.Entries, f);
}

}  // namespace

extern "C" {

// The page's facts, as JSON: {"gameFiles": [...], "reportName": ...,
// "keys": {KeyboardEvent.key: [codes]}, "ctrlKeys": {...}}.
EMSCRIPTEN_KEEPALIVE const char* catsclaw_page_facts() {
  static std::string json;
  json = "{\"gameFiles\":[";
  for (size_t i = 0; i < std::size(GameFileNames); ++i)
    json += (i ? "," : "") + Quoted(GameFileNames[i]);
  json += "],\"reportName\":" + Quoted(DefaultReportName);
  json += ",\"keys\":" + KeysJson(PageKeys(false)) + ",\"ctrlKeys\":" + KeysJson(PageKeys(true)) + "}";
  return json.c_str();
}

// The Unicode code point the screen shows for byte b.
EMSCRIPTEN_KEEPALIVE int catsclaw_cp437_code_point(int b) {
  return static_cast<int>(Cp437ToUnicode(static_cast<uint8_t>(b)));
}

// The other way, for a typed character: the byte 128..255 whose glyph the
// code point is, 0 when code page 437 has none (the program's "?" then).
EMSCRIPTEN_KEEPALIVE int catsclaw_cp437_byte_of(int codePoint) {
  return Cp437ByteOf(static_cast<char32_t>(codePoint));
}

// Why the game files in `folder` are no universe the program can use, in a
// player's words, one line each; empty when their sizes are sound. The
// program itself ends at its start on a planet file that is too short, and
// on a table of the wrong size only at its first route (error 100); the
// page says these before it starts the program on them.
EMSCRIPTEN_KEEPALIVE const char* catsclaw_universe_problems(const char* folder) {
  static std::string problems;
  problems.clear();
  const std::string at = std::string(folder) + "/";
  const auto tooShort = [&](const char* name, long need, const char* holds) {
    const long size = FileSize(at + name);
    if (size < 0)
      problems += std::string(name) + " is missing\n";
    else if (size < need)
      problems += std::string(name) + " is too short (" + Thousands(size) + " bytes; " + holds +
                  " holds " + Thousands(need) + ")\n";
  };
  tooShort(GameFileNames[0], long{PlanetCount} * CoordinateRecordSize, "a planet file");
  tooShort(GameFileNames[1], long{PlanetCount} * PlanetNameLength, "a planet name file");
  const long tableSize = FileSize(at + GameFileNames[2]);
  if (tableSize < 0)
    problems += std::string(GameFileNames[2]) + " is missing\n";
  else if (const std::string problem = TableSizeProblem(tableSize); !problem.empty())
    problems += problem + "\n";
  return problems.c_str();
}

// The whole route map of the universe in `folder` and the report text in
// the file `report`: its frame and SVG (see WholeMap); on a planet file that cannot be read the text
// "error: " and why. The map is kept for catsclaw_route_map_add.
EMSCRIPTEN_KEEPALIVE const char* catsclaw_route_map(const char* folder, const char* report) {
  static std::string svg;
  const std::string at = std::string(folder) + "/";
  Shown = ShownMap();
  std::string error;
  if (!ReadMapPlanets(at + GameFileNames[0], at + GameFileNames[1], &Shown.Planets, &error)) {
    svg = "error: " + error;
    return svg.c_str();
  }
  Shown.Entries = ReadReport(FileText(report));
  Shown.Drawn = true;
  svg = WholeMap();
  return svg.c_str();
}

// The entries of the report text in the file `report` added to the map
// drawn last: "A", the SVG of their marks and the new legend, separated by
// the byte 0x1e, while they fit its frame; otherwise "W" and the whole map
// anew. Empty when there is no map.
EMSCRIPTEN_KEEPALIVE const char* catsclaw_route_map_add(const char* report) {
  static std::string out;
  out.clear();
  if (!Shown.Drawn) return out.c_str();
  const ReportContents added = ReadReport(FileText(report));
  Append(Shown.Entries, added);
  if (!Inside(FrameFor(Shown.Planets, added), Shown.Frame)) {
    out = "W" + WholeMap();
    return out.c_str();
  }
  out = "A" + RenderReportMarks(Shown.Planets, added, Shown.Frame) + PartSeparator +
        RenderLegend(Shown.Planets, Shown.Entries, Shown.Frame);
  return out.c_str();
}

}  // extern "C"
