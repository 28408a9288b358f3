#include "universe/planet_table.h"

#include <algorithm>
#include <cstring>

#include "os/files.h"
#include "os/program_end.h"

PlanetRecord PlanetTable[PlanetCount + 1];
std::string PlanetCoordinateFilePath;
std::string PlanetNameFilePath;

namespace {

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

  // Each file in one read: record by record it took a thousand system calls,
  // a good part of a whole run. What a short file holds is taken as the
  // record reads took it, then the read past its end fails as theirs did.
  SeekTo(coordinates, 0);
  unsigned char records[PlanetCount][CoordinateRecordSize];
  const std::size_t coordinateBytes = ReadAvailable(coordinates, records, sizeof records);
  for (std::size_t k = 1; k <= coordinateBytes / CoordinateRecordSize; ++k) {
    PlanetTable[k].X = ReadInt16(records[k - 1]);
    PlanetTable[k].Y = ReadInt16(records[k - 1] + 2);
    // The third value of the record has no use here.
  }
  if (coordinateBytes < sizeof records) FatalIoError(ReadPastEndError, coordinates.Path);
  CloseFile(coordinates);

  SeekTo(names, 0);
  char nameBytes[PlanetCount * PlanetNameLength];
  const std::size_t nameByteCount = ReadAvailable(names, nameBytes, sizeof nameBytes);
  for (std::size_t at = 0; at < nameByteCount; at += PlanetNameLength)
    std::memcpy(PlanetTable[at / PlanetNameLength + 1].Name, nameBytes + at,
                std::min<std::size_t>(PlanetNameLength, nameByteCount - at));  // bytes as stored
  if (nameByteCount < sizeof nameBytes) FatalIoError(ReadPastEndError, names.Path);
  CloseFile(names);
}
