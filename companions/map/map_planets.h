// The planets as the map draws them, read from the game's two planet files:
// xyplan.dat (6-byte records: X, Y and a third value, little-endian signed
// 16-bit) and planet.nm (20-byte names). Ids count from 1 in file order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int MapNameLength = 20;
inline constexpr size_t MapPlanetCount = 500;

struct MapPlanet {
  int Id = 0;
  int16_t X = 0, Y = 0;
  std::string Name;  // the 20 bytes as stored
};

// The 500 planets, from the first 500 records of each file (the program
// reads no more). False with a message in *error and the tool's status in
// *status when a file cannot be read (2: it is no regular file) or is too
// short (1).
bool ReadMapPlanets(const std::string& coordinatePath, const std::string& namePath,
                    std::vector<MapPlanet>* planets, std::string* error, int* status = nullptr);

// The planet with this id, or nullptr.
const MapPlanet* FindPlanet(const std::vector<MapPlanet>& planets, int id);
