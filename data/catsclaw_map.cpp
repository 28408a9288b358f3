// catsclaw-map: the route map of a game folder. Reads xyplan.dat and
// planet.nm of the current folder and a report file, writes one SVG.
//   catsclaw-map [--report FILE] [--out FILE.svg]
//   catsclaw-map --help | --version
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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
    "  --out FILE     the picture to write (default catsclaw-map.svg)\n"};

bool ReadText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The bytes are taken unchanged because of the binary mode; carriage returns and a closing 0x1A
  // are left for ReadReport to strip.
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes beside the target and renames, so a failed run leaves no half map.
bool WriteText(const std::string& path, const std::string& text) {
  // The temporary name only appends to the target's path, so both lie in one folder and the rename
  // does not have to cross file systems.
  const std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so that the file is closed even after a short write, and because buffered
  // bytes may fail to reach the disk only at that point. The rename runs when both the write and
  // the close have succeeded; otherwise the part file is removed.
  if (std::fclose(f) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "catsclaw-map: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  // A true result means the call has dealt with the command line, and `status` is then the exit
  // code.
  if (WriteToolInfo(Tool, argc, argv, &status)) return status;
  std::string reportPath = "Catsclaw.txt", outPath = "catsclaw-map.svg";
  // Options come in pairs, so the body moves `i` over the value as well. When an option is
  // repeated, its last value wins.
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // The name is checked before the value, so an unknown option at the end of the line is
    // reported as unknown, not as lacking a value. A lone "-" counts as an unexpected parameter.
    if (option != "--report" && option != "--out")
      return ToolUsageError(Tool, (option.size() > 1 && option[0] == '-' ? "unknown option "
                                                                          : "unexpected parameter ") +
                                      option);
    if (i + 1 >= argc) return ToolUsageError(Tool, "missing value after " + option);
    (option == "--report" ? reportPath : outPath) = argv[++i];
  }

  std::vector<MapPlanet> planets;
  std::string error;
  if (!ReadMapPlanets("xyplan.dat", "planet.nm", &planets, &error)) return Fail(error);
  std::string text;
  if (!ReadText(reportPath, &text)) return Fail("cannot read the report " + reportPath);
  const ReportContents report = ReadReport(text);

  // Counts mentions, not distinct ids: a planet missing from the list that appears in two entries
  // adds 2. FindPlanet's null pointer turns into 1 through the `!`.
  int unknownPlanets = 0;
  for (const auto& e : report.ReachablePlanets) unknownPlanets += !FindPlanet(planets, e.PlanetId);
  for (const auto& e : report.IntermediatePoints)
    for (const auto& t : e.Targets) unknownPlanets += !FindPlanet(planets, t.PlanetId);
  // Both messages are warnings on stderr; the map is still drawn and the exit code stays 0 if the
  // picture can be written.
  if (report.UnknownLines > 0)
    std::fprintf(stderr, "catsclaw-map: %s: %d line%s not understood, skipped\n",
                 reportPath.c_str(), report.UnknownLines, report.UnknownLines == 1 ? "" : "s");
  if (unknownPlanets > 0)
    std::fprintf(stderr, "catsclaw-map: %s: %d planet id%s not in planet.nm, not drawn\n",
                 reportPath.c_str(), unknownPlanets, unknownPlanets == 1 ? "" : "s");

  const std::string svg = RenderSvgMap(planets, report, FrameFor(planets, report));
  if (!WriteText(outPath, svg)) return Fail("cannot write " + outPath);
  return 0;
}
