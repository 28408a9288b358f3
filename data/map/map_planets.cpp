/*
 * Loads two files of fixed-size records and joins them by position into one list of planets. Both
 * files are read and their lengths checked before the caller's list is touched, so a failure
 * leaves that list as it was and puts the reason in *error. Ids are the record positions counted
 * from 1, and FindPlanet relies on that order to index the list directly instead of searching it.
 */
#include "map/map_planets.h"

#include <fstream>
#include <iterator>

namespace {

// X and Y fill the first four bytes of a record; the last two are not used here.
constexpr size_t CoordinateRecordSize = 6;

bool ReadWhole(const std::string& path, std::string* bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  return true;
}

int16_t LittleEndian16(const std::string& bytes, size_t at) {
  // The casts to unsigned keep a byte of 0x80 or more from being sign-extended. The bytes FE FF
  // give 0xFFFE, which is -2 as a signed value.
  const auto lo = static_cast<uint8_t>(bytes[at]);
  const auto hi = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace

bool ReadMapPlanets(const std::string& coordinatePath, const std::string& namePath,
                    std::vector<MapPlanet>* planets, std::string* error) {
  std::string coordinates, names;
  if (!ReadWhole(coordinatePath, &coordinates, error) || !ReadWhole(namePath, &names, error))
    return false;
  // As the program does: the first 500 records of each file, the rest unread.
  const size_t count = MapPlanetCount;
  if (coordinates.size() < count * CoordinateRecordSize) {
    *error = coordinatePath + " is too short for " + std::to_string(count) + " planets";
    return false;
  }
  if (names.size() < count * MapNameLength) {
    *error = namePath + " is too short for " + std::to_string(count) + " names";
    return false;
  }
  planets->clear();
  for (size_t k = 0; k < count; ++k) {
    MapPlanet p;
    p.Id = static_cast<int>(k + 1);
    // For k = 2, planet 3, X comes from bytes 12 and 13 and Y from 14 and 15.
    p.X = LittleEndian16(coordinates, k * CoordinateRecordSize);
    p.Y = LittleEndian16(coordinates, k * CoordinateRecordSize + 2);
    p.Name = names.substr(k * MapNameLength, MapNameLength);
    planets->push_back(p);
  }
  return true;
}

const MapPlanet* FindPlanet(const std::vector<MapPlanet>& planets, int id) {
  // The test for id < 1 must come before the cast, which would turn a negative id into a huge
  // index. The pointer returned leads into the caller's vector and is good until that vector
  // changes.
  if (id < 1 || static_cast<size_t>(id) > planets.size()) return nullptr;
  return &planets[static_cast<size_t>(id - 1)];
}
