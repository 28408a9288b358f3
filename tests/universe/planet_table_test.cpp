// LoadPlanetTable against fixture files: the exact sizes, longer files,
// names byte for byte, and the fatal I/O errors of short or vanished files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "support/run_program.h"
#include "support/script_backend.h"
#include "universe/planet_table.h"
#include "universe_fixture.h"

namespace {

class PlanetTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartConsole();
    for (auto& planet : PlanetTable) planet = PlanetRecord{};
    folder_ = MakeTempFolder();
    PlanetCoordinateFilePath = folder_ + "/xyplan.dat";
    PlanetNameFilePath = folder_ + "/planet.nm";
  }
  void TearDown() override {
    std::remove(PlanetCoordinateFilePath.c_str());
    std::remove(PlanetNameFilePath.c_str());
    std::remove(folder_.c_str());
  }

  void WriteUniverse(const std::string& coordinates, const std::string& names) {
    WriteFile(PlanetCoordinateFilePath, coordinates);
    WriteFile(PlanetNameFilePath, names);
  }

  // Runs the loader; returns the exit status of a fatal error, or -1.
  int LoadStatus() {
    try {
      LoadPlanetTable();
    } catch (const ProgramEnded& end) {
      return end.Status;
    }
    return -1;
  }

  void ExpectFixtureTable() {
    for (int k = 1; k <= PlanetCount; ++k) {
      FixturePlanet p = FixturePlanetOf(k);
      ASSERT_EQ(PlanetTable[k].X, p.X) << "planet " << k;
      ASSERT_EQ(PlanetTable[k].Y, p.Y) << "planet " << k;
      ASSERT_EQ(PlanetName(k), p.Name) << "planet " << k;
    }
  }

  std::string folder_;
};

TEST_F(PlanetTableTest, ExactSizesLoadEveryPlanet) {
  WriteUniverse(FixtureCoordinateBytes(), FixtureNameBytes());
  ASSERT_EQ(FixtureCoordinateBytes().size(), 3000u);
  ASSERT_EQ(FixtureNameBytes().size(), 10000u);
  EXPECT_EQ(LoadStatus(), -1);
  ExpectFixtureTable();
  // Spot checks that read the raw record layout independently.
  EXPECT_EQ(PlanetTable[250].X, -1234);
  EXPECT_EQ(PlanetTable[250].Y, 32767);
  EXPECT_EQ(PlanetTable[500].X, 3199);
}

TEST_F(PlanetTableTest, NamesAreKeptByteForByte) {
  WriteUniverse(FixtureCoordinateBytes(), FixtureNameBytes());
  ASSERT_EQ(LoadStatus(), -1);
  EXPECT_EQ(PlanetName(1), "Alpha               ");  // 15 trailing blanks kept
  EXPECT_EQ(PlanetName(2), std::string("Ze\0ro               ", 20));
  EXPECT_EQ(PlanetName(2)[2], '\0');
  EXPECT_EQ(PlanetName(3), "Bell\a Esc\x1b[2J       ");
  EXPECT_EQ(PlanetName(4), "\xb0\xdb\xcd Glyphs          ");
}

TEST_F(PlanetTableTest, LongerFilesLoadTheSameTable) {
  WriteUniverse(FixtureCoordinateBytes() + std::string(600, '\x55'),
                FixtureNameBytes() + "Extra name past the end" + std::string(20, '\0'));
  EXPECT_EQ(LoadStatus(), -1);
  ExpectFixtureTable();
}

TEST_F(PlanetTableTest, TheThirdValueHasNoEffect) {
  for (int16_t third : {int16_t{0}, int16_t{-1}, int16_t{0x1234}, int16_t{-32768}}) {
    SCOPED_TRACE(third);
    for (auto& planet : PlanetTable) planet = PlanetRecord{};
    WriteUniverse(FixtureCoordinateBytes(third), FixtureNameBytes());
    EXPECT_EQ(LoadStatus(), -1);
    ExpectFixtureTable();
  }
}

TEST_F(PlanetTableTest, ShortCoordinateFileIsAReadPastTheEnd) {
  WriteUniverse(FixtureCoordinateBytes().substr(0, 2999), FixtureNameBytes());
  EXPECT_EQ(LoadStatus(), 100);
  EXPECT_EQ(Script().Shutdowns, 1);  // the console was handed back first
}

TEST_F(PlanetTableTest, EmptyCoordinateFileIsAReadPastTheEnd) {
  WriteUniverse("", FixtureNameBytes());
  EXPECT_EQ(LoadStatus(), 100);
}

TEST_F(PlanetTableTest, ShortNameFileFailsAfterTheCoordinatesWereRead) {
  WriteUniverse(FixtureCoordinateBytes(), FixtureNameBytes().substr(0, 9999));
  EXPECT_EQ(LoadStatus(), 100);
  // The coordinates come first, in full; the last name is the one cut short.
  EXPECT_EQ(PlanetTable[500].X, 3199);
  EXPECT_EQ(PlanetName(499), FixturePlanetOf(499).Name);
}

TEST_F(PlanetTableTest, VanishedFilesFailAtTheirOpen) {
  // Both files are opened before anything is read: a missing name file
  // ends the program with no coordinate read.
  WriteFile(PlanetCoordinateFilePath, FixtureCoordinateBytes());
  EXPECT_EQ(LoadStatus(), ENOENT);
  EXPECT_EQ(PlanetTable[1].X, 0);

#ifdef _WIN32
  // The end above left the coordinates open (a test's end is no process
  // end), and Windows removes an open file's name only when it is closed.
  GTEST_SKIP() << "Windows cannot remove the coordinate file this test left open";
#endif
  std::remove(PlanetCoordinateFilePath.c_str());
  WriteFile(PlanetNameFilePath, FixtureNameBytes());
  EXPECT_EQ(LoadStatus(), ENOENT);
}

}  // namespace
