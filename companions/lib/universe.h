// Synthetic universes in the game's two planet files: xyplan.dat (6-byte
// records: X, Y and a third value, each a little-endian signed 16-bit) and
// planet.nm (20-byte names without separators).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int UniversePlanetCount = 500;
constexpr int UniverseNameLength = 20;

struct UniversePlanet {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Third = 0;  // the coordinate file's third value; the program ignores it
  // Written as exactly 20 bytes: shorter names are padded with blanks, every
  // byte (0, 7, 27, ...) is kept as it is.
  std::string Name;
};

struct UniverseOptions {
  uint64_t Seed = 1;
  int Width = 2000, Height = 2000;     // the map, in LY
  int OriginX = 1000, OriginY = 1000;  // its smallest coordinates
};

// The options' map problem, or "" when 500 distinct points fit on it and
// every coordinate is a signed 16-bit value.
std::string UniverseOptionsProblem(const UniverseOptions& options);

// 500 planets on distinct points of the map, each with a distinct
// pronounceable name; the same options always give the same planets.
// Needs options without a problem.
std::vector<UniversePlanet> GenerateUniverse(const UniverseOptions& options);

// The bytes of xyplan.dat and planet.nm for `planets` in order (any number
// of planets); false with a message in *error when a name is longer than 20
// bytes.
bool UniverseFileBytes(const std::vector<UniversePlanet>& planets, std::string* coordinates,
                       std::string* names, std::string* error = nullptr);

// Writes `planets` in order to `folder`/xyplan.dat and `folder`/planet.nm
// in place, for test fixtures (the tool writes through tool_files.h). False with a message in *error when
// a name is longer than 20 bytes or a file cannot be written.
bool WriteUniverseFiles(const std::string& folder, const std::vector<UniversePlanet>& planets,
                        std::string* error = nullptr);

// The 20 bytes a name is written as.
std::string PaddedPlanetName(const std::string& name);
