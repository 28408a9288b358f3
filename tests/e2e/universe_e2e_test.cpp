// The planet files and the planet selection screen through the built
// program: fatal errors of short planet files, F1 from the main screen, the
// selection keys, and names with control bytes shown as their glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "support/run_program.h"
#include "support/script_backend.h"
#include "universe/universe_fixture.h"

namespace {

const std::string F1 = F(1);
const std::string End = ExtendedKey(79), PgUp = ExtendedKey(73), PgDn = ExtendedKey(81),
                  Up = ExtendedKey(72), Down = ExtendedKey(80);

// Temporary folders of this file, removed when the test program ends.
struct FolderCleanup {
  std::vector<std::string> Folders;
  ~FolderCleanup() {
    std::error_code ignored;
    for (const auto& f : Folders) std::filesystem::remove_all(f, ignored);
  }
} Cleanup;

// Our jump-vector table, made once for all tests of this file.
const std::string& JumpVectorTable() {
  static const std::string bytes = [] {
    std::string folder = MakeTempFolder();
    Cleanup.Folders.push_back(folder);
    std::string path = folder + "/catsclaw.dat";
    std::string command = BuiltShellCommand("catsclaw-table") + " " + Quoted(path);
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "catsclaw-table failed";
    return ReadFile(path);
  }();
  return bytes;
}

// A folder with our jump-vector table and the given planet files.
std::string MakeUniverseFolder(const std::string& coordinates = FixtureCoordinateBytes(),
                               const std::string& names = FixtureNameBytes()) {
  std::string folder = MakeTempFolder();
  Cleanup.Folders.push_back(folder);
  WriteFile(folder + "/catsclaw.dat", JumpVectorTable());
  WriteFile(folder + "/xyplan.dat", coordinates);
  WriteFile(folder + "/planet.nm", names);
  return folder;
}

std::string Utf8(const std::string& cp437) {
  std::string out;
  for (char c : cp437) out += Cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

// A screen row that crosses the work frame: main panel bar, blank, work
// frame bar, the 44 cells of the work window, the two bars.
std::string WorkRow(const std::string& cells) {
  std::string padded = cells;
  padded.resize(44, ' ');
  return "\xe2\x95\x91 \xe2\x95\x91" + Utf8(padded) + "\xe2\x95\x91\xe2\x95\x91";
}

std::string Id3(int id) {
  char out[16];
  std::snprintf(out, sizeof out, "%3d", id);
  return out;
}
std::string Int4(int value) {
  char out[16];
  std::snprintf(out, sizeof out, "%4d", value);
  return out;
}

// The list rows 3-5 and the id box of the selection screen showing `id`.
void ExpectShown(const ProgramRun& run, int id) {
  const FixturePlanet p = FixturePlanetOf(id);
  std::string previous = id > 1 ? Id3(id - 1) + " " + FixturePlanetOf(id - 1).Name
                                : std::string(24, ' ');
  std::string next = id < 500 ? Id3(id + 1) + " " + FixturePlanetOf(id + 1).Name
                              : std::string(24, ' ');
  EXPECT_EQ(run.Row(10), WorkRow("ID# Name                   ID: " + Id3(id)));
  EXPECT_EQ(run.Row(11), WorkRow(previous + "   X= " + Int4(p.X)));
  EXPECT_EQ(run.Row(12), WorkRow(Id3(id) + " " + p.Name + "   Y= " + Int4(p.Y)));
  EXPECT_EQ(run.Row(13), WorkRow(next));
}

TEST(UniverseEndToEnd, ShortPlanetFilesEndTheProgramBeforeTheMainScreen) {
  struct Case {
    const char* Label;
    std::string Coordinates, Names, FileNamed;
  } cases[] = {
      {"xyplan.dat of 2,999 bytes", FixtureCoordinateBytes().substr(0, 2999),
       FixtureNameBytes(), "xyplan.dat"},
      {"planet.nm of 9,999 bytes", FixtureCoordinateBytes(),
       FixtureNameBytes().substr(0, 9999), "planet.nm"},
      {"empty planet.nm", FixtureCoordinateBytes(), "", "planet.nm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    std::string folder = MakeUniverseFolder(c.Coordinates, c.Names);
    ProgramRun run = RunProgram(folder, "1000100010001500");
    EXPECT_EQ(run.Status, 100);
    EXPECT_NE(run.Errors.find("100"), std::string::npos) << run.Errors;
    EXPECT_NE(run.Errors.find(c.FileNamed), std::string::npos) << run.Errors;
    // Nothing of the main panel was drawn: the screen stayed clear.
    EXPECT_EQ(run.Output.find_first_not_of('\n'), std::string::npos) << run.Output;
  }
}

TEST(UniverseEndToEnd, LongerPlanetFilesWork) {
  std::string folder = MakeUniverseFolder(FixtureCoordinateBytes() + "tail bytes",
                                          FixtureNameBytes() + "Past the last name!!");
  ProgramRun run = RunProgram(folder, F1 + End + "\r");
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Row(5).find("Current Location: X= 3199 Y=  800"), std::string::npos)
      << run.Output;
}

TEST(UniverseEndToEnd, EndThenEnterOnLocationXFillsTheLocationAndGoesOnWithY) {
  std::string folder = MakeUniverseFolder();
  // Planet 500 fills the location; the next field edited is LocationY, where
  // 12 and Enter replace only the Y.
  ProgramRun run = RunProgram(folder, F1 + End + "\r" + "12\r");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(5), "\xe2\x95\x91       Current Location: X= 3199 Y=   12       \xe2\x95\x91");
  EXPECT_EQ(run.Row(6), "\xe2\x95\x91       Destination:      X=    0 Y=    0       \xe2\x95\x91");
}

TEST(UniverseEndToEnd, F1OnTheDestinationFillsTheDestination) {
  std::string folder = MakeUniverseFolder();
  // Fields 1 and 2 keep 0; F1 on DestinationX picks planet 42, then Enter
  // with nothing shown first is ignored by the selection screen.
  ProgramRun run = RunProgram(folder, "\r\r" + F1 + "\r" + "42\r");
  const FixturePlanet p = FixturePlanetOf(42);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(5), "\xe2\x95\x91       Current Location: X=    0 Y=    0       \xe2\x95\x91");
  EXPECT_EQ(run.Row(6), "\xe2\x95\x91       Destination:      X= " + Int4(p.X) + " Y= " + Int4(p.Y) +
                            "       \xe2\x95\x91");
}

TEST(UniverseEndToEnd, EscInTheSelectionKeepsTheCoordinates) {
  std::string folder = MakeUniverseFolder();
  ProgramRun run = RunProgram(folder, "77\r" + F1 + "123" + "\x1b");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(5), "\xe2\x95\x91       Current Location: X=   77 Y=    0       \xe2\x95\x91");
}

TEST(UniverseEndToEnd, SelectionKeysAsTheScreenShowsThem) {
  std::string folder = MakeUniverseFolder();
  struct Case {
    const char* Label;
    std::string Keys;
    int Shown;
  } cases[] = {
      {"5,0,1", "501", 1},
      {"4,9,9,7", "4997", 7},
      {"a lone 0", "0", 1},
      {"0 then 5", "05", 5},
      {"PgUp at 12", "12" + PgUp, 2},
      {"PgUp at 11", "11" + PgUp, 11},
      {"PgDn at 490", "490" + PgDn, 500},
      {"PgDn at 491", "491" + PgDn, 491},
      {"Up at 1", "1" + Up, 1},
      {"Down at 500", End + Down, 500},
      {"names with bytes 0, 7 and 27 around planet 3", "3", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ProgramRun run = RunProgram(folder, F1 + c.Keys);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Row(9), WorkRow("              Select Planet ID"));
    ExpectShown(run, c.Shown);
    EXPECT_EQ(run.Row(15), WorkRow("   <CR> use coordinates <ESC> to go back"));
  }
}

TEST(UniverseEndToEnd, ControlBytesInNamesAreShownAsGlyphs) {
  std::string folder = MakeUniverseFolder();
  ProgramRun run = RunProgram(folder, F1 + "3");
  // BEL and ESC appear as their glyphs; no control byte reaches the output,
  // and byte 0 shows as a blank.
  EXPECT_NE(run.Row(12).find("Bell\xe2\x80\xa2 Esc\xe2\x86\x90[2J"), std::string::npos)
      << run.Row(12);
  EXPECT_NE(run.Row(11).find("  2 Ze ro"), std::string::npos) << run.Row(11);
  for (char c : run.Output)
    ASSERT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << int(c);
}

TEST(UniverseEndToEnd, NamesReachTheReportByteForByte) {
  // Planets 2, 3 and 4 (names with the bytes 0, 7, 27 and high bytes) lie one
  // straight jump of 350 LY from (1000, 1000), so the reverse check lists
  // them and reports each name.
  std::string coordinates = FixtureCoordinateBytes();
  auto place = [&coordinates](int id, int16_t x, int16_t y) {
    const size_t at = 6 * static_cast<size_t>(id - 1);
    coordinates[at] = static_cast<char>(x & 0xFF);
    coordinates[at + 1] = static_cast<char>((x >> 8) & 0xFF);
    coordinates[at + 2] = static_cast<char>(y & 0xFF);
    coordinates[at + 3] = static_cast<char>((y >> 8) & 0xFF);
  };
  place(2, 1350, 1000);
  place(3, 1000, 1350);
  place(4, 1000, 650);
  std::string folder = MakeUniverseFolder(coordinates);
  ProgramRun run = RunProgram(folder, "10001000\r\r" + F(5), {"-f"});
  EXPECT_EQ(run.Status, 0);
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  for (int id : {2, 3, 4}) {
    SCOPED_TRACE(id);
    EXPECT_NE(report.find(") to planet (" + Id3(id) + ") " + FixturePlanetOf(id).Name + "\r\n"),
              std::string::npos)
        << testing::PrintToString(report);
  }
  // On the screen the same names are glyphs only.
  EXPECT_NE(run.Output.find(Utf8(FixturePlanetOf(3).Name.substr(0, 14))), std::string::npos)
      << run.Output;
  for (char c : run.Output)
    ASSERT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << int(c);
}

}  // namespace
