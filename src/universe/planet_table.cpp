#include "universe/planet_table.h"

#include "console/files.h"

PlanetRecord PlanetTable[PlanetCount + 1];
std::string PlanetCoordinateFilePath;
std::string PlanetNameFilePath;

namespace {

constexpr int CoordinateRecordSize = 6;

// A little-endian signed 16-bit value.
int16_t ReadInt16(const unsigned char* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

}  // namespace

// Reads the first 500 coordinate records and the first 10,000 name bytes;
// anything beyond them is never looked at. Any failure (a short file is a
// read past the end) ends the program through the file operations, so the
// coordinates are read, and a short name file fails, before anything else.
void LoadPlanetTable() {
  FileHandle coordinates = OpenExisting(PlanetCoordinateFilePath);
  FileHandle names = OpenExisting(PlanetNameFilePath);

  SeekTo(coordinates, 0);
  for (int k = 1; k <= PlanetCount; ++k) {
    unsigned char record[CoordinateRecordSize];
    ReadExact(coordinates, record, sizeof record);
    PlanetTable[k].X = ReadInt16(record);
    PlanetTable[k].Y = ReadInt16(record + 2);
    // The third value of the record has no use here.
  }
  CloseFile(coordinates);

  SeekTo(names, 0);
  for (int k = 1; k <= PlanetCount; ++k)
    ReadExact(names, PlanetTable[k].Name, PlanetNameLength);  // bytes as stored
  CloseFile(names);
}
