// The 500 planets of the universe, read once from xyplan.dat and planet.nm.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int PlanetCount = 500;
inline constexpr int PlanetNameLength = 20;
// xyplan.dat: X, Y and a third value per planet, little-endian 16-bit each.
inline constexpr int CoordinateRecordSize = 6;

struct PlanetRecord {
  int16_t X = 0;
  int16_t Y = 0;
  char Name[PlanetNameLength] = {};  // every byte as stored, no terminator
};

// Ids 1..500; entry 0 is unused.
extern PlanetRecord PlanetTable[PlanetCount + 1];

// Full paths bound at start-up.
extern std::string PlanetCoordinateFilePath;
extern std::string PlanetNameFilePath;

void LoadPlanetTable();

// The planet's name as its 20 bytes.
inline std::string PlanetName(int id) {
  return std::string(PlanetTable[id].Name, PlanetNameLength);
}
