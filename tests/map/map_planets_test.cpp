// The map's planet files: the first 500 records of each, like the program,
// and a clear error for a file that is missing or too short.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "map/map_planets.h"
#include "support/run_program.h"

namespace {

// Each record is three 16-bit values, low byte first: X = 1000 + k, Y = -k and a constant 7, so
// record 500 holds 1500 and -500.
std::string Coordinates(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    const int16_t x = static_cast<int16_t>(1000 + k), y = static_cast<int16_t>(-k);
    // A plain 7 would be an int, leaving the braced list without one element type to deduce.
    for (int16_t v : {x, y, int16_t{7}}) {
      bytes += static_cast<char>(v & 0xFF);
      // The mask drops the sign bits that promotion to int adds: -500 is 0xFE0C, written as 0C,
      // then FE.
      bytes += static_cast<char>((v >> 8) & 0xFF);
    }
  }
  return bytes;
}

std::string Names(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    std::string name = "Name " + std::to_string(k);
    // Pads to the fixed record length, since no separator divides the names.
    name.resize(MapNameLength, ' ');
    bytes += name;
  }
  return bytes;
}

TEST(MapPlanets, TheFirst500RecordsOfEachFile) {
  struct Case {
    int Coordinates, Names;
    std::string Error;  // what the message names; "" when read
  };
  // Surplus records are accepted and ignored; a single missing one, 499, is refused.
  const Case cases[] = {{500, 500, ""}, {510, 503, ""}, {499, 500, "xyplan.dat is too short"},
                        {500, 0, "planet.nm is too short"}};
  const std::string folder = MakeTempFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Coordinates) + " " + std::to_string(c.Names));
    WriteFile(folder + "/xyplan.dat", Coordinates(c.Coordinates));
    WriteFile(folder + "/planet.nm", Names(c.Names));
    std::vector<MapPlanet> planets;
    std::string error;
    const bool read = ReadMapPlanets(folder + "/xyplan.dat", folder + "/planet.nm", &planets, &error);
    EXPECT_EQ(read, c.Error.empty());
    if (!read) {
      EXPECT_NE(error.find(c.Error), std::string::npos) << error;
      continue;
    }
    // Stops here on a wrong size, because index 499 below would be out of range.
    ASSERT_EQ(planets.size(), 500u);
    EXPECT_EQ(planets[499].Id, 500);
    EXPECT_EQ(planets[499].X, 1500);
    EXPECT_EQ(planets[499].Y, -500);
    EXPECT_EQ(planets[0].Name, "Name 1" + std::string(14, ' '));
    // Ids run from 1 to 500, so 501 and 0 are the nearest misses.
    EXPECT_EQ(FindPlanet(planets, 501), nullptr);
    EXPECT_EQ(FindPlanet(planets, 0), nullptr);
  }
  std::vector<MapPlanet> planets;
  std::string error;
  EXPECT_FALSE(ReadMapPlanets(folder + "/none.dat", folder + "/planet.nm", &planets, &error));
  // The last case left planet.nm empty, so the message must name the missing coordinates file
  // instead.
  EXPECT_NE(error.find("cannot read " + folder + "/none.dat"), std::string::npos) << error;
  std::remove((folder + "/xyplan.dat").c_str());
  std::remove((folder + "/planet.nm").c_str());
  // On POSIX a folder can be removed only once empty, hence the files first.
  std::remove(folder.c_str());
}

}  // namespace
