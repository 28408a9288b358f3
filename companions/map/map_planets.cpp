/*
 * Reads the leading records of the coordinate and name files, checks both lengths, then joins
 * record k of each into the planet with id k + 1. FindPlanet relies on that order and turns an id
 * straight into an index.
 */
#include "map/map_planets.h"

#include "info/tool_files.h"

namespace {

constexpr size_t CoordinateRecordSize = 6;

// Bytes 18 FC give 0xFC18, which is -1000; the uint8_t casts stop a signed char from filling the
// high bits.
int16_t LittleEndian16(const std::string& bytes, size_t at) {
  const auto lo = static_cast<uint8_t>(bytes[at]);
  const auto hi = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace

bool ReadMapPlanets(const std::string& coordinatePath, const std::string& namePath,
                    std::vector<MapPlanet>* planets, std::string* error, int* status) {
  // As the program does: the first 500 records of each file, the rest unread.
  const size_t count = MapPlanetCount;
  std::string coordinates, names;
  FileFailure failure;
  if (!ReadInputFile(coordinatePath, "", count * CoordinateRecordSize, true,
                     &coordinates, &failure) ||
      !ReadInputFile(namePath, "", count * MapNameLength, true, &names, &failure)) {
    *error = failure.Message;
    if (status) *status = failure.Status;
    return false;
  }
  // From here on a failure means a short file. The value also stays after success, so it counts
  // only with a false result.
  if (status) *status = FailedStatus;
  if (coordinates.size() < count * CoordinateRecordSize) {
    *error = ShownPath(coordinatePath) + " is too short for " + std::to_string(count) + " planets";
    return false;
  }
  if (names.size() < count * MapNameLength) {
    *error = ShownPath(namePath) + " is too short for " + std::to_string(count) + " names";
    return false;
  }
  // The caller's list is emptied only once both files have passed.
  planets->clear();
  for (size_t k = 0; k < count; ++k) {
    MapPlanet p;
    p.Id = static_cast<int>(k + 1);
    p.X = LittleEndian16(coordinates, k * CoordinateRecordSize);
    p.Y = LittleEndian16(coordinates, k * CoordinateRecordSize + 2);
    p.Name = names.substr(k * MapNameLength, MapNameLength);
    planets->push_back(p);
  }
  return true;
}

const MapPlanet* FindPlanet(const std::vector<MapPlanet>& planets, int id) {
  if (id < 1 || static_cast<size_t>(id) > planets.size()) return nullptr;
  return &planets[static_cast<size_t>(id - 1)];
}
