// catsclaw-universe: writes a synthetic universe of 500 planets (xyplan.dat
// and planet.nm) into a folder.
//   catsclaw-universe --out DIR [--seed N] [--size W[xH]] [--origin X,Y]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/universe.h"

namespace {

// With a null `problem` just the help text is printed. The result 2 is the exit code for a bad
// command line; --help ignores it and ends with 0.
int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "catsclaw-universe: %s\n", problem);
  std::fprintf(stderr,
               "usage: catsclaw-universe --out DIR [--seed N] [--size W[xH]] [--origin X,Y]\n"
               "Writes DIR/xyplan.dat and DIR/planet.nm: 500 planets on distinct points with\n"
               "distinct names, the same for the same seed.\n"
               "  --seed N       seed of the planets (default 1)\n"
               "  --size W[xH]   map of W x H LY (default 2000; H defaults to W)\n"
               "  --origin X,Y   smallest coordinates of the map (default 1000,1000)\n");
  return 2;
}

// A whole decimal number filling `text` exactly (optionally signed).
bool ParseLong(const std::string& text, long long* value) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise make a good number fail.
  errno = 0;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  // `end` must reach the terminator, which refuses "12x" and a lone "-". The search for blanks is
  // needed because strtoll itself skips leading ones.
  return errno == 0 && *end == '\0' && text.find_first_of(" \t") == std::string::npos;
}

bool ParseInt(const std::string& text, int* value) {
  long long v;
  // The bounds are tested on the long long, so the cast to int below cannot change the value.
  if (!ParseLong(text, &v) || v < -1000000 || v > 1000000) return false;
  *value = static_cast<int>(v);
  return true;
}

// With 'x' and an optional second part, "2000" gives 2000 and 2000, and "2000x1500" gives 2000 and
// 1500. *first may already be set when the second part fails, so callers must drop both on false.
bool ParsePair(const std::string& text, char separator, int* first, int* second,
               bool secondOptional) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) {
    if (!secondOptional || !ParseInt(text, first)) return false;
    *second = *first;
    return true;
  }
  // The split is at the first separator. A further one stays in the second part, where ParseInt
  // refuses it: "1x2x3" leaves "2x3".
  return ParseInt(text.substr(0, at), first) && ParseInt(text.substr(at + 1), second);
}

}  // namespace

int main(int argc, char** argv) {
  UniverseOptions options;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Help is tested before a value is fetched, since it takes none.
    if (option == "--help" || option == "-h") {
      Usage(nullptr);
      return 0;
    }
    // Every other option takes a value, so this test precedes the name test: an unknown option in
    // last place is reported as missing its value.
    if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
    const std::string value = argv[++i];
    if (option == "--out") {
      folder = value;
    } else if (option == "--seed") {
      long long seed;
      // A negative seed has to be refused before the cast, which would wrap it to a huge unsigned
      // number.
      if (!ParseLong(value, &seed) || seed < 0) return Usage("--seed needs a whole number of 0 or more");
      options.Seed = static_cast<uint64_t>(seed);
    } else if (option == "--size") {
      if (!ParsePair(value, 'x', &options.Width, &options.Height, true))
        return Usage("--size needs W or WxH");
    } else if (option == "--origin") {
      if (!ParsePair(value, ',', &options.OriginX, &options.OriginY, false))
        return Usage("--origin needs X,Y");
    } else {
      return Usage(("unknown option " + option).c_str());
    }
  }
  if (folder.empty()) return Usage("--out DIR is required");
  // The options are judged together after the loop, so the order in which they were given does not
  // matter.
  const std::string problem = UniverseOptionsProblem(options);
  if (!problem.empty()) return Usage(problem.c_str());
  std::string error;
  if (!WriteUniverseFiles(folder, GenerateUniverse(options), &error)) {
    std::fprintf(stderr, "catsclaw-universe: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
