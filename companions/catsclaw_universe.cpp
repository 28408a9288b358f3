// catsclaw-universe: writes a synthetic universe of 500 planets (xyplan.dat
// and planet.nm) into a folder.
//   catsclaw-universe --out DIR [--force] [--seed N] [--size W[xH]] [--origin X,Y]
//   catsclaw-universe --help | --version

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "info/tool_files.h"
#include "info/tool_info.h"
#include "lib/universe.h"
#include "os/platform.h"

namespace {

const ToolInfo Tool = {
    "catsclaw-universe",
    "usage: catsclaw-universe --out DIR [--force] [--seed N] [--size W[xH]] [--origin X,Y]\n"
    "       catsclaw-universe --help | --version\n"
    "Writes DIR/xyplan.dat and DIR/planet.nm: 500 planets on distinct points with\n"
    "distinct names, the same for the same seed. Both files are written whole\n"
    "or neither is.\n"
    "  --force        replace the two files when they exist (a real game's too)\n"
    "  --seed N       seed of the planets (default 1)\n"
    "  --size W[xH]   map of W x H LY (default 2000; H defaults to W)\n"
    "  --origin X,Y   smallest coordinates of the map (default 1000,1000)\n"};

int Usage(const std::string& problem) { return ToolUsageError(Tool, problem); }

// A whole decimal number filling `text` exactly (optionally signed).
bool ParseLong(const std::string& text, long long* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  // strtoll stops at the first character it cannot use, so the end test refuses "12x" and a lone
  // "-"; it also skips leading blanks, which the search for a space or tab refuses. errno catches
  // a value outside long long.
  return errno == 0 && *end == '\0' && text.find_first_of(" \t") == std::string::npos;
}

// The bound of one million either way is tested before the cast, so narrowing to int loses
// nothing. On failure *value keeps what it held.
bool ParseInt(const std::string& text, int* value) {
  long long v;
  if (!ParseLong(text, &v) || v < -1000000 || v > 1000000) return false;
  *value = static_cast<int>(v);
  return true;
}

// Splits at the first separator and parses each side on its own: "2000x1500" gives 2000 and 1500,
// while "2000x" fails on its empty second half. With secondOptional a lone "2000" gives 2000
// twice. *first may already be changed when the second half fails, so the results count only after
// true.
bool ParsePair(const std::string& text, char separator, int* first, int* second,
               bool secondOptional) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) {
    if (!secondOptional || !ParseInt(text, first)) return false;
    *second = *first;
    return true;
  }
  return ParseInt(text.substr(0, at), first) && ParseInt(text.substr(at + 1), second);
}

}  // namespace

int main(int argc, char** argv) {
  UniverseOptions options;
  std::string folder;
  int status = 0;
  if (WriteToolInfo(Tool, argc, argv, &status)) return status;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--force") {
      force = true;
      continue;
    }
    if (option != "--out" && option != "--seed" && option != "--size" && option != "--origin")
      return Usage("unknown option " + option);
    if (i + 1 >= argc) return Usage("missing value after " + option);
    const std::string value = argv[++i];
    if (option == "--out") {
      folder = value;
    } else if (option == "--seed") {
      long long seed;
      if (!ParseLong(value, &seed) || seed < 0) return Usage("--seed needs a whole number of 0 or more");
      options.Seed = static_cast<uint64_t>(seed);
    } else if (option == "--size") {
      if (!ParsePair(value, 'x', &options.Width, &options.Height, true))
        return Usage("--size needs W or WxH");
    } else if (option == "--origin") {
      if (!ParsePair(value, ',', &options.OriginX, &options.OriginY, false))
        return Usage("--origin needs X,Y");
    }
  }
  if (folder.empty()) return Usage("--out DIR is required");
  const std::string problem = UniverseOptionsProblem(options);
  if (!problem.empty()) return Usage(problem);
  std::string coordinates, names, error;
  if (!UniverseFileBytes(GenerateUniverse(options), &coordinates, &names, &error))
    return ToolFailure(Tool, FailedStatus, error);
  const FileLook out = LookAtPath(folder, true);
  if (out.Kind == FileKind::Missing)
    return ToolFailure(Tool, FailedStatus,
                       "--out " + ShownPath(folder) + ": " + std::strerror(out.Error));
  if (out.Kind != FileKind::Folder)
    return ToolFailure(Tool, RefusedStatus, "--out " + ShownPath(folder) + ": not a folder");
  OutputRules rules;
  rules.WritableGameFiles = {"xyplan.dat", "planet.nm"};
  rules.ReplaceExisting = force;
  FileFailure failure;
  if (!WriteOutputs({{folder + "/xyplan.dat", coordinates}, {folder + "/planet.nm", names}}, rules,
                    &failure))
    return ToolFailure(Tool, failure.Status, failure.Message);
  return 0;
}
