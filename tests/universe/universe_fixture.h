// A small fixture universe for the planet tests: coordinates that cover
// negative and wide values, and names with trailing blanks and the bytes 0,
// 7 and 27.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "universe/planet_table.h"

struct FixturePlanet {
  int16_t X;
  int16_t Y;
  std::string Name;  // exactly 20 bytes
};

// Planet k of the fixture universe (1..500).
inline FixturePlanet FixturePlanetOf(int k) {
  FixturePlanet p;
  p.X = static_cast<int16_t>(k * 7 - 300);
  p.Y = static_cast<int16_t>(3300 - k * 5);
  char name[32];
  std::snprintf(name, sizeof name, "World %03d", k);
  p.Name = name;
  switch (k) {
    case 1: p.Name = "Alpha"; break;                                  // trailing blanks
    case 2: p.Name = std::string("Ze\0ro", 5); break;                 // byte 0 inside
    case 3: p.Name = std::string("Bell\a Esc\x1b[2J"); break;    // BEL and ESC
    case 4: p.Name = std::string("\xb0\xdb\xcd Glyphs", 10); break;   // high bytes
    case 250: p.X = -1234; p.Y = 32767; break;                        // wider than 4 columns
    case 500: p.Name = "Omega Last Planet!!!"; p.X = 3199; break;
  }
  p.Name.resize(PlanetNameLength, ' ');
  return p;
}

// xyplan.dat of the fixture: 500 records X, Y, third value (little-endian).
inline std::string FixtureCoordinateBytes(int16_t thirdValue = 0x7A5B) {
  std::string bytes;
  auto put = [&bytes](int16_t v) {
    bytes += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    bytes += static_cast<char>(static_cast<uint16_t>(v) >> 8);
  };
  for (int k = 1; k <= PlanetCount; ++k) {
    FixturePlanet p = FixturePlanetOf(k);
    put(p.X);
    put(p.Y);
    put(static_cast<int16_t>(thirdValue + k));
  }
  return bytes;
}

// planet.nm of the fixture: 500 names of 20 bytes.
inline std::string FixtureNameBytes() {
  std::string bytes;
  for (int k = 1; k <= PlanetCount; ++k) bytes += FixturePlanetOf(k).Name;
  return bytes;
}

// Fills PlanetTable with the fixture directly, without files.
inline void LoadFixtureTable() {
  for (int k = 1; k <= PlanetCount; ++k) {
    FixturePlanet p = FixturePlanetOf(k);
    PlanetTable[k].X = p.X;
    PlanetTable[k].Y = p.Y;
    p.Name.copy(PlanetTable[k].Name, PlanetNameLength);
  }
}
