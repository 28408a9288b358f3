// catsclaw-map: the route map of a game folder. Reads xyplan.dat and
// planet.nm of the current folder and a report file, writes one SVG.
//   catsclaw-map [--report FILE] [--out FILE.svg]
//   catsclaw-map --help | --version
#include <cstdio>
#include <string>

#include "info/tool_files.h"
#include "info/tool_info.h"
#include "map/map_planets.h"
#include "services/report_entries.h"
#include "map/svg_map.h"

namespace {

const ToolInfo Tool = {
    "catsclaw-map",
    "usage: catsclaw-map [--report FILE] [--out FILE.svg]\n"
    "       catsclaw-map --help | --version\n"
    "Run in a game folder: reads xyplan.dat and planet.nm there and the report\n"
    "file that catsclaw -f writes, and draws every planet and every reported\n"
    "route into one SVG picture.\n"
    "  --report FILE  the report to draw (default Catsclaw.txt)\n"
    "  --out FILE     the picture to write (default catsclaw-map.svg), whole or\n"
    "                 not at all; never a file it reads nor a game file\n"};

// The largest report the map reads (its reading takes time in proportion
// to its size: 2 MB in a few tens of milliseconds). The picture of a larger
// one would be too crowded to read anyway, and reading stays well within
// 64 MB of memory whatever the report holds.
constexpr size_t ReportLimit = 8 << 20;

int Fail(int status, const std::string& message) { return ToolFailure(Tool, status, message); }

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (WriteToolInfo(Tool, argc, argv, &status)) return status;
  std::string reportPath = "Catsclaw.txt", outPath = "catsclaw-map.svg";
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option != "--report" && option != "--out")
      return ToolUsageError(Tool, (option.size() > 1 && option[0] == '-' ? "unknown option "
                                                                          : "unexpected parameter ") +
                                      option);
    if (i + 1 >= argc) return ToolUsageError(Tool, "missing value after " + option);
    (option == "--report" ? reportPath : outPath) = argv[++i];
  }

  std::vector<MapPlanet> planets;
  std::string error;
  if (!ReadMapPlanets("xyplan.dat", "planet.nm", &planets, &error, &status))
    return Fail(status, error);
  std::string text;
  FileFailure failure;
  if (!ReadInputFile(reportPath, "the report", ReportLimit, false, &text, &failure))
    return Fail(failure.Status, failure.Message);
  const ReportContents report = ReadReport(text);
  text = std::string();

  int unknownPlanets = 0;
  for (const auto& e : report.ReachablePlanets) unknownPlanets += !FindPlanet(planets, e.PlanetId);
  for (const auto& e : report.IntermediatePoints)
    for (const auto& t : e.Targets) unknownPlanets += !FindPlanet(planets, t.PlanetId);
  if (report.UnknownLines > 0)
    std::fprintf(stderr, "catsclaw-map: %s: %d line%s not understood, skipped\n",
                 ShownPath(reportPath).c_str(), report.UnknownLines, report.UnknownLines == 1 ? "" : "s");
  if (unknownPlanets > 0)
    std::fprintf(stderr, "catsclaw-map: %s: %d planet id%s not in planet.nm, not drawn\n",
                 ShownPath(reportPath).c_str(), unknownPlanets, unknownPlanets == 1 ? "" : "s");

  const std::string svg = RenderSvgMap(planets, report, FrameFor(planets, report));
  OutputRules rules;  // the map writes no game file and never one it reads
  rules.Inputs = {{"the report", reportPath},
                  {"the planet file", "xyplan.dat"},
                  {"the planet file", "planet.nm"}};
  if (!WriteOutputs({{outPath, svg}}, rules, &failure)) return Fail(failure.Status, failure.Message);
  return 0;
}
