// The synthetic universe: deterministic for a seed, 500 distinct points and
// names on the requested map, the game's two file layouts, and the writer
// that other tests use for fixture universes.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/universe.h"
#include "run_tool.h"
#include "support/run_program.h"

namespace {

// Name holds the full 20 bytes of the field, padding included, so it compares with a padded name
// and not with the bare one.
struct FilePlanet {
  int X, Y;
  std::string Name;
};

// Both files as the program reads them: 6-byte records, 20-byte names.
std::vector<FilePlanet> ReadUniverse(const std::string& folder) {
  const std::string xy = ReadFile(folder + "/xyplan.dat");
  const std::string nm = ReadFile(folder + "/planet.nm");
  std::vector<FilePlanet> planets;
  // Stops at the shorter of the two files and leaves out an incomplete record at the end, so a
  // damaged file shows up as a wrong planet count.
  for (size_t k = 0; 6 * (k + 1) <= xy.size() && 20 * (k + 1) <= nm.size(); ++k) {
    // The cast comes before the shifting and joining: where char is signed, a byte such as 0xFF
    // would otherwise spread its sign over the high byte.
    const auto at = [&](size_t i) { return static_cast<uint8_t>(xy[6 * k + i]); };
    // The low byte comes first, and the cast to int16_t brings back the sign: FF FF is 65535 and
    // becomes -1. Bytes 4 and 5 of the record are not read here.
    planets.push_back({static_cast<int16_t>(at(0) | at(1) << 8),
                       static_cast<int16_t>(at(2) | at(3) << 8), nm.substr(20 * k, 20)});
  }
  return planets;
}

// The upper bounds are exclusive, so a map of width 700 from origin 1000 ends at 1699. A failed
// ASSERT leaves only this function; the calling test goes on.
void ExpectSoundUniverse(const std::vector<UniversePlanet>& planets, const UniverseOptions& o) {
  ASSERT_EQ(500u, planets.size());
  std::set<std::pair<int, int>> points;
  std::set<std::string> names;
  for (const UniversePlanet& p : planets) {
    EXPECT_GE(p.X, o.OriginX);
    EXPECT_LT(p.X, o.OriginX + o.Width);
    EXPECT_GE(p.Y, o.OriginY);
    EXPECT_LT(p.Y, o.OriginY + o.Height);
    points.insert({p.X, p.Y});
    names.insert(p.Name);
    // A capital, then small letters; vowels in it to say it by.
    ASSERT_GE(p.Name.size(), 2u);
    ASSERT_LE(p.Name.size(), 20u);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(p.Name[0]))) << p.Name;
    for (size_t i = 1; i < p.Name.size(); ++i)
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(p.Name[i]))) << p.Name;
    EXPECT_NE(std::string::npos, p.Name.find_first_of("aeiouy")) << p.Name;
  }
  // A set drops duplicates, so 500 entries mean that no two planets share a point or a name.
  EXPECT_EQ(500u, points.size());
  EXPECT_EQ(500u, names.size());
}

// Also compares Third, which ExpectSoundUniverse leaves unchecked, so a change of that field
// between two runs would be noticed.
bool SamePlanets(const std::vector<UniversePlanet>& a, const std::vector<UniversePlanet>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Third != b[i].Third || a[i].Name != b[i].Name)
      return false;
  return true;
}

}  // namespace

TEST(Universe, DefaultMapAndDeterminism) {
  const UniverseOptions o;
  const auto planets = GenerateUniverse(o);
  ExpectSoundUniverse(planets, o);
  // Spread over the whole 2000 x 2000 map, not a corner of it.
  int minX = 32767, maxX = -32768, minY = 32767, maxY = -32768;
  // The minima start at the highest 16-bit value and the maxima at the lowest, so the first planet
  // replaces all four.
  for (const auto& p : planets) {
    minX = std::min<int>(minX, p.X), maxX = std::max<int>(maxX, p.X);
    minY = std::min<int>(minY, p.Y), maxY = std::max<int>(maxY, p.Y);
  }
  // The default map runs from 1000 to 2999 on each axis, so some planet has to lie within about
  // 100 of every edge.
  EXPECT_LT(minX, 1100);
  EXPECT_GT(maxX, 2900);
  EXPECT_LT(minY, 1100);
  EXPECT_GT(maxY, 2900);

  EXPECT_TRUE(SamePlanets(planets, GenerateUniverse(o)));
  UniverseOptions other;
  other.Seed = 2;
  EXPECT_FALSE(SamePlanets(planets, GenerateUniverse(other)));
}

TEST(Universe, MapOptionsAreHonoured) {
  // The second map has 25 * 20 = 500 points, exactly one for each planet. The last one ends at
  // 31768 + 999 and 32718 + 49, both 32767, the highest value that a 16-bit field can hold.
  const struct {
    uint64_t Seed;
    int Width, Height, OriginX, OriginY;
  } cases[] = {
      {1, 700, 700, 1000, 1000},     // dense: 500 planets on 700 x 700 LY
      {3, 25, 20, 1000, 1000},       // every point of the map taken
      {4, 300, 100, -200, -32768},   // negative origin, the lowest coordinate
      {5, 1000, 50, 31768, 32718},   // up to the highest coordinate
  };
  for (const auto& c : cases) {
    UniverseOptions o;
    o.Seed = c.Seed, o.Width = c.Width, o.Height = c.Height, o.OriginX = c.OriginX,
    o.OriginY = c.OriginY;
    SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
    // An empty string means that the options are usable; this is settled before they are given to
    // the generator.
    ASSERT_EQ("", UniverseOptionsProblem(o));
    ExpectSoundUniverse(GenerateUniverse(o), o);
  }
  UniverseOptions o;
  o.Width = 24, o.Height = 20;
  EXPECT_NE("", UniverseOptionsProblem(o));  // 480 points for 500 planets
  // Resets all options, so that each check fails for its own reason alone.
  o = {};
  o.Width = 0;
  EXPECT_NE("", UniverseOptionsProblem(o));
  o = {};
  // An origin of 30768 would still fit, as 30768 + 1999 is exactly 32767.
  o.OriginX = 30769;  // 30769 + 1999 is beyond 32767
  EXPECT_NE("", UniverseOptionsProblem(o));
}

TEST(UniverseFiles, WriterKeepsEveryNameByte) {
  const std::string folder = MakeTempFolder();
  std::vector<UniversePlanet> planets(3);
  planets[0] = {-1, 32767, 5, "Abc"};
  // The explicit length of 5 keeps the zero byte inside the name; without it the string would end
  // after "A". The three trailing spaces merge with the padding, giving 5 bytes and 15 spaces in
  // the file.
  planets[1] = {300, -32768, 0, std::string("A\0B\x07\x1b", 5) + "   "};
  planets[2] = {2, 3, -1, std::string("12345678901234567890")};
  std::string error;
  ASSERT_TRUE(WriteUniverseFiles(folder, planets, &error)) << error;
  const std::string xy = ReadFile(folder + "/xyplan.dat");
  const std::string nm = ReadFile(folder + "/planet.nm");
  // Three little-endian values per planet: 32767 is FF 7F, 300 is 2C 01 and -32768 is 00 80. The
  // length 18 is needed because the text contains zero bytes.
  EXPECT_EQ(std::string("\xff\xff\xff\x7f\x05\x00"
                        "\x2c\x01\x00\x80\x00\x00"
                        "\x02\x00\x03\x00\xff\xff", 18), xy);
  EXPECT_EQ(std::string("Abc                 ") + std::string("A\0B\x07\x1b", 5) +
                std::string(15, ' ') + "12345678901234567890",
            nm);

  // One byte more than the field holds must be refused, not cut off.
  planets[0].Name = std::string(21, 'x');
  EXPECT_FALSE(WriteUniverseFiles(folder, planets, &error));
  EXPECT_FALSE(WriteUniverseFiles(folder + "/no/such/folder", {}, &error));
}

TEST(UniverseTool, WritesTheGeneratedUniverse) {
  const struct {
    std::string Options;
    // The options that the command line should amount to, in the order seed, width, height and
    // origin. A single number after --size means a square map.
    UniverseOptions Expected;
  } cases[] = {
      {"", {}},
      {"--seed 42 --size 700", {42, 700, 700, 1000, 1000}},
      {"--size 40x30 --origin -100,200 --seed 0", {0, 40, 30, -100, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
    const std::string folder = MakeTempFolder();
    const ToolRun run = RunTool("catsclaw-universe", "--out " + Quoted(folder) + " " + c.Options);
    ASSERT_EQ(0, run.Status) << run.Output;
    // 500 planets at 6 bytes each; the names below take 20 bytes each.
    EXPECT_EQ(3000u, ReadFile(folder + "/xyplan.dat").size());
    EXPECT_EQ(10000u, ReadFile(folder + "/planet.nm").size());
    const auto fromFiles = ReadUniverse(folder);
    // Calling the generator directly with the same options ties the tool's files to the library's
    // result, planet by planet and in the same order.
    const auto expected = GenerateUniverse(c.Expected);
    ASSERT_EQ(expected.size(), fromFiles.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      ASSERT_EQ(expected[k].X, fromFiles[k].X) << k;
      ASSERT_EQ(expected[k].Y, fromFiles[k].Y) << k;
      ASSERT_EQ(PaddedPlanetName(expected[k].Name), fromFiles[k].Name) << k;
    }
  }
}

TEST(UniverseTool, BadOptionsGiveUsage) {
  // The folder exists and can be written, so what fails below is the rest of the command line.
  const std::string folder = Quoted(MakeTempFolder());
  // Some values are well formed but impossible: --size 22 offers only 484 points, and 31000 + 1999
  // goes beyond 32767.
  for (const std::string& args : std::vector<std::string>{
           "", "--seed 3", "--out", "--out " + folder + " --size", "--out " + folder + " --size 0",
           "--out " + folder + " --size 22", "--out " + folder + " --size 30xq",
           "--out " + folder + " --size 2000 --origin 31000,0", "--out " + folder + " --origin 5",
           "--out " + folder + " --seed -1", "--out " + folder + " --seed 1.5",
           "--out " + folder + " --colour red"}) {
    const ToolRun run = RunTool("catsclaw-universe", args);
    EXPECT_EQ(2, run.Status) << "args: " << args;
    EXPECT_NE(std::string::npos, run.Output.find("usage: catsclaw-universe")) << "args: " << args;
  }
  // The command line itself is in order here and only the folder is missing, so the test asks for
  // a failure but not for status 2.
  const ToolRun run = RunTool("catsclaw-universe", "--out " + Quoted("/nonexistent/folder"));
  EXPECT_NE(0, run.Status);
}
