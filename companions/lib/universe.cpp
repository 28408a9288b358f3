/*
 * Builds a reproducible made-up universe and turns planets into the bytes of two fixed-record
 * files. Options go through UniverseOptionsProblem before GenerateUniverse, whose loop can end
 * only when the map has room for 500 distinct points. One Generator, started from the seed, feeds
 * points, names and third values in turn, so adding, dropping or reordering a draw changes what is
 * generated after it. UniverseFileBytes lays out the records in memory, and WriteUniverseFiles
 * stores them.
 */
#include "lib/universe.h"

#include <cstdio>
#include <set>
#include <utility>

#include "lib/jump_table.h"

namespace {

// SplitMix64: small, fast and the same on every platform and library.
struct Generator {
  uint64_t State;
  // Unsigned arithmetic wraps, so the sequence is well defined for every seed, 0 included.
  uint64_t Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. range - 1; the modulo bias is far below anything a map shows.
  uint64_t Below(uint64_t range) { return Next() % range; }
};

const char* const Onsets[] = {"b",  "c",  "d",  "f",  "g",  "h",  "k",  "l",  "m",
                              "n",  "p",  "r",  "s",  "t",  "v",  "z",  "br", "dr",
                              "kr", "st", "th", "sh", "tr", "gl", "j",  "w"};
const char* const Vowels[] = {"a", "e", "i", "o", "u", "ai", "ea", "ou", "y"};
const char* const Codas[] = {"", "", "", "n", "r", "s", "l", "x", "m"};

template <typename T, size_t N>
const char* Pick(Generator& g, T (&list)[N]) {
  return list[g.Below(N)];
}

// The longest name stays below the 20-byte field, so names that differ here still differ once
// padded.
std::string MakeName(Generator& g) {
  const int syllables = 2 + static_cast<int>(g.Below(2));  // 2 or 3
  std::string name;
  for (int i = 0; i < syllables; ++i) {
    name += Pick(g, Onsets);
    name += Pick(g, Vowels);
    // The || skips the one-in-three draw on the last syllable; swapping its sides would shift the
    // sequence and change later names.
    if (i == syllables - 1 || g.Below(3) == 0) name += Pick(g, Codas);
  }
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;  // at most 3 x (2 + 2 + 1) = 15 letters
}

// Low byte first: 1000 (0x03E8) becomes E8 03, and -1 becomes FF FF.
void Put16(std::string& out, int16_t value) {
  const auto raw = static_cast<uint16_t>(value);
  out.push_back(static_cast<char>(raw & 0xFF));
  out.push_back(static_cast<char>(raw >> 8));
}

}  // namespace

std::string UniverseOptionsProblem(const UniverseOptions& o) {
  if (o.Width < 1 || o.Height < 1) return "the map needs a width and height of 1 or more";
  if (static_cast<long long>(o.Width) * o.Height < UniversePlanetCount)
    return "the map has fewer than 500 points";
  // Widened before adding, as int could overflow. An origin of 32000 with width 768 ends at 32767
  // and fits; width 769 does not.
  const long long lastX = static_cast<long long>(o.OriginX) + o.Width - 1;
  const long long lastY = static_cast<long long>(o.OriginY) + o.Height - 1;
  if (o.OriginX < INT16_MIN || o.OriginY < INT16_MIN || lastX > INT16_MAX || lastY > INT16_MAX)
    return "the map does not fit in signed 16-bit coordinates (-32768..32767)";
  return "";
}

std::vector<UniversePlanet> GenerateUniverse(const UniverseOptions& o) {
  Generator g{o.Seed};
  std::vector<UniversePlanet> planets;
  std::set<std::pair<int, int>> points;
  std::set<std::string> names;
  while (static_cast<int>(planets.size()) < UniversePlanetCount) {
    UniversePlanet p;
    const int x = o.OriginX + static_cast<int>(g.Below(static_cast<uint64_t>(o.Width)));
    const int y = o.OriginY + static_cast<int>(g.Below(static_cast<uint64_t>(o.Height)));
    if (!points.insert({x, y}).second) continue;  // one planet per point
    std::string name = MakeName(g);
    while (!names.insert(name).second) name = MakeName(g);
    p.X = static_cast<int16_t>(x);
    p.Y = static_cast<int16_t>(y);
    p.Third = static_cast<int16_t>(g.Below(1000));
    p.Name = name;
    planets.push_back(p);
  }
  return planets;
}

std::string PaddedPlanetName(const std::string& name) {
  std::string padded = name.substr(0, UniverseNameLength);
  padded.resize(UniverseNameLength, ' ');
  return padded;
}

bool UniverseFileBytes(const std::vector<UniversePlanet>& planets, std::string* coordinates,
                       std::string* names, std::string* error) {
  coordinates->clear();
  names->clear();
  for (size_t i = 0; i < planets.size(); ++i) {
    const UniversePlanet& p = planets[i];
    // Checked before this planet appends anything, as PaddedPlanetName would cut the name
    // silently. On failure both outputs hold the planets before it.
    if (p.Name.size() > UniverseNameLength) {
      if (error) *error = "planet " + std::to_string(i + 1) + ": name longer than 20 bytes";
      return false;
    }
    Put16(*coordinates, p.X);
    Put16(*coordinates, p.Y);
    Put16(*coordinates, p.Third);
    *names += PaddedPlanetName(p.Name);
  }
  return true;
}

bool WriteUniverseFiles(const std::string& folder, const std::vector<UniversePlanet>& planets,
                        std::string* error) {
  std::string coordinates, names;
  // The && chain writes nothing when a name is too long, and leaves the coordinate file written
  // when only the name file fails.
  return UniverseFileBytes(planets, &coordinates, &names, error) &&
         WriteFileBytes(folder + "/xyplan.dat", coordinates, error) &&
         WriteFileBytes(folder + "/planet.nm", names, error);
}
