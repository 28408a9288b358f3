// The main route through the built program in stream mode, with the data
// files of our own tools, and what a broken jump-vector table does to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/jump_table.h"
#include "support/run_program.h"
#include "support/screen_text.h"

namespace {

const std::string& DataFolder() {
  // The static runs MakeDataFiles once, at the first call; later calls return the same folder.
  static const std::string folder = [] {
    const std::string f = MakeTempFolder();
    MakeDataFiles(f);
    return f;
  }();
  return folder;
}

// One course as it is typed. A field ends by itself after its fourth digit, while a shorter number
// such as 300 needs Enter.
struct RouteRun {
  const char* what;
  const char* keys;
  std::vector<std::string> rows;  // main window rows 6 to 14
};

// A jump covers 350 LY and the way point lies 50 LY past the jump point, towards the destination.
// For 500 LY the ship flies 150 to Y 1150 and jumps to 1500. For 250 LY it backs off 100 to Y 900
// and jumps to 1250. For 700 LY it jumps at once, from 1000 to 650 to 300. For 200 LY it flies all
// the way.
TEST(NavigationEndToEnd, MainRoutesOnTheMainScreen) {
  // The 1300 LY course takes four jumps and the window has rows for three, so the points stay
  // blank, the first-jump line is empty and the last row carries the message.
  const RouteRun runs[] = {
      {"500 LY", "1000100010001500",
       {"  Distance:  500.0  LY     Number of Jumps: 1",
        "    Distance to 1st Jump Point: 150.0 LY",
        "       Jump Point 1:   X= 1000   Y= 1150",
        "       Way Point 1 :   X= 1000   Y= 1200",
        "       Jump Point 2:   X=        Y=", "       Way Point 2 :   X=        Y=",
        "       Jump Point 3:   X=        Y=", "       Way Point 3 :   X=        Y=",
        "    Press ESC to exit or enter coordinates"}},
      {"700 LY", "100010001000300\r",
       {"  Distance:  700.0  LY     Number of Jumps: 2",
        "    Distance to 1st Jump Point:   0.0 LY",
        "       Jump Point 1:   X= 1000   Y= 1000",
        "       Way Point 1 :   X= 1000   Y= 950",
        "       Jump Point 2:   X= 1000   Y= 650",
        "       Way Point 2 :   X= 1000   Y= 600",
        "       Jump Point 3:   X=        Y=", "       Way Point 3 :   X=        Y=",
        "    Press ESC to exit or enter coordinates"}},
      {"200 LY", "1000100010001200",
       {"  Distance:  200.0  LY     Number of Jumps: 0",
        "    Distance to 1st Jump Point: 200.0 LY",
        "       Jump Point 1:   X=        Y=", "       Way Point 1 :   X=        Y=",
        "       Jump Point 2:   X=        Y=", "       Way Point 2 :   X=        Y=",
        "       Jump Point 3:   X=        Y=", "       Way Point 3 :   X=        Y=",
        "    Press ESC to exit or enter coordinates"}},
      {"250 LY", "1000100010001250",
       {"  Distance:  250.0  LY     Number of Jumps: 1",
        "    Distance to 1st Jump Point: 100.0 LY",
        "       Jump Point 1:   X= 1000   Y= 900",
        "       Way Point 1 :   X= 1000   Y= 950",
        "       Jump Point 2:   X=        Y=", "       Way Point 2 :   X=        Y=",
        "       Jump Point 3:   X=        Y=", "       Way Point 3 :   X=        Y=",
        "    Press ESC to exit or enter coordinates"}},
      {"1300 LY", "1000100010002300",
       {"  Distance:  1300.0 LY     Number of Jumps: 4", "",
        "       Jump Point 1:   X=        Y=", "       Way Point 1 :   X=        Y=",
        "       Jump Point 2:   X=        Y=", "       Way Point 2 :   X=        Y=",
        "       Jump Point 3:   X=        Y=", "       Way Point 3 :   X=        Y=",
        "                 Out of Range!"}},
  };
  for (const RouteRun& r : runs) {
    SCOPED_TRACE(r.what);
    const ProgramRun run = RunProgram(DataFolder(), r.keys);
    EXPECT_EQ(run.Status, 0) << run.Errors;
    for (size_t i = 0; i < r.rows.size(); ++i)
      EXPECT_EQ(run.Row(7 + static_cast<int>(i)), PanelRow(r.rows[i])) << "window row " << 6 + i;
  }
}

// The 700 LY course again, this time for its report, which -f without a name puts into
// Catsclaw.txt. Numbers are padded to four columns, so 300 is written with a leading blank, and
// lines end with CR LF.
TEST(NavigationEndToEnd, TheRouteIsReported) {
  const std::string folder = MakeTempFolder();
  MakeDataFiles(folder);
  const ProgramRun run = RunProgram(folder, "100010001000300\r", {"-f"});
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(ReadFile(folder + "/Catsclaw.txt"),
            "*Position: (1000;1000) Destination: (1000; 300) Distance: 700.0 LY\r\n"
            "  jump p.: (1000;1000)   way point: (1000; 950)\r\n"
            "  jump p.: (1000; 650)   way point: (1000; 600)\r\n"
            "\r\n");
}

TEST(NavigationEndToEnd, AnEmptyTableEndsWithTheReadErrorAtTheFirstLookup) {
  const std::string folder = MakeTempFolder();
  MakeDataFiles(folder);
  WriteFile(folder + "/catsclaw.dat", "");
  // Start-up only tests that the file opens; the screen comes up.
  const ProgramRun waiting = RunProgram(folder, "1000");
  // One filled field is no course yet, so no jump vector is looked up and the program ends
  // normally.
  EXPECT_EQ(waiting.Status, 0) << waiting.Errors;
  const ProgramRun run = RunProgram(folder, "1000100010001500");
  // The fourth field completes the course and the lookup reads the empty table. The error number
  // is the exit status and also stands in the message, beside the file's name.
  EXPECT_EQ(run.Status, 100);
  EXPECT_NE(run.Errors.find("100"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("catsclaw.dat"), std::string::npos) << run.Errors;
}

TEST(NavigationEndToEnd, RecordsWithoutXLandingAreHarmless) {
  const std::string folder = MakeTempFolder();
  MakeDataFiles(folder);
  // Our table with an all-zero record after the first and another one last.
  std::vector<JumpVectorRecord> records = BuildJumpTable();
  records.insert(records.begin() + 1, JumpVectorRecord{});
  // The size already counts the first blank record: with 100 records to begin with, it is 101 and
  // this one goes in at index 50.
  records.insert(records.begin() + static_cast<long>(records.size() / 2), JumpVectorRecord{});
  WriteFile(folder + "/catsclaw.dat", EncodeJumpTable(records));
  // The 500 LY course north has an X difference of 0, and its jump point must be the same as with
  // the unaltered table.
  const ProgramRun vertical = RunProgram(folder, "1000100010001500");
  EXPECT_EQ(vertical.Status, 0) << vertical.Errors;
  EXPECT_EQ(vertical.Row(9), PanelRow("       Jump Point 1:   X= 1000   Y= 1150"));
  // The same diagonal route as with the sound table.
  const ProgramRun broken = RunProgram(folder, "1000100016001450");
  const ProgramRun sound = RunProgram(DataFolder(), "1000100016001450");
  EXPECT_EQ(broken.Status, 0) << broken.Errors;
  // An offset of (600, 450) is 750 LY. Window rows 6 to 13 are compared with a run on the shared
  // folder instead of with literals, so the test holds whatever vectors the table offers.
  for (int row = 7; row <= 14; ++row) EXPECT_EQ(broken.Row(row), sound.Row(row));
}

// A universe whose planets 1 to 4 lie at the ends of the 16-bit range:
// (0, 100), (-32768, 100), (0, 0) and (-32768, -32768).
std::string WideUniverseFolder() {
  const std::string folder = NewFolderRemovedAtExit();
  MakeDataFiles(folder);
  // The whole file is read and written back, so the other planets and each record's last two bytes
  // keep their values.
  std::string coordinates = ReadFile(folder + "/xyplan.dat");
  const int16_t ends[4][2] = {{0, 100}, {-32768, 100}, {0, 0}, {-32768, -32768}};
  for (int k = 0; k < 4; ++k)
    for (int axis = 0; axis < 2; ++axis) {
      // Going through unsigned keeps the bit pattern and makes the shift below fill with zeros:
      // -32768 becomes 0x8000, stored low byte first as 00 80.
      const auto v = static_cast<uint16_t>(ends[k][axis]);
      coordinates[static_cast<size_t>(6 * k + 2 * axis)] = static_cast<char>(v & 0xFF);
      coordinates[static_cast<size_t>(6 * k + 2 * axis + 1)] = static_cast<char>(v >> 8);
    }
  WriteFile(folder + "/xyplan.dat", coordinates);
  return folder;
}

// A row of the work frame: the main panel's bar and blank, the frame, the 44
// cells of the work window, the two bars.
std::string WorkRow(std::string cells) {
  // Pads short text and cuts long text to 44. It counts bytes, so the cells must be ASCII.
  cells.resize(44, ' ');
  return "\xe2\x95\x91 \xe2\x95\x91" + cells + "\xe2\x95\x91\xe2\x95\x91";
}

TEST(NavigationEndToEnd, CoursesOverTheWholeCoordinateRangeAreMeasuredTrue) {
  // An X difference of -32768 has the magnitude 32768: the distance is never
  // negative, the jump count never wrong, and the longest course the planet
  // file can give (46341.0 LY) still fits its field.
  const std::string folder = WideUniverseFolder();
  // Built from single characters because a plain literal would end at its leading zero byte.
  const std::string F1 = std::string{'\0', ';'}, F2 = std::string{'\0', '<'},
                    F6 = std::string{'\0', '@'};
  // F1, a planet number, Enter and Tab fill in one position, so two such groups make a course. The
  // jump counts follow from 350 LY a jump: 32768 is 93 * 350 + 218, and 46341 is 132 * 350 + 141;
  // both remainders are flown. Planets 3 and 4 differ by 32768 on both axes, which gives 46340.95,
  // shown as 46341.0.
  const struct {
    const char* what;
    std::string keys;
    int row;
    std::string shown;
  } cases[] = {
      {"main route from (0, 100) to (-32768, 100)", F1 + "1\r\t" + F1 + "2\r\t", 7,
       PanelRow("  Distance:  32768.0LY     Number of Jumps: 93")},
      {"and out of range", F1 + "1\r\t" + F1 + "2\r\t", 15, PanelRow("                 Out of Range!")},
      {"the way back, 32768 wrapped to -32768", F1 + "2\r\t" + F1 + "1\r\t", 7,
       PanelRow("  Distance:  32768.0LY     Number of Jumps: 93")},
      {"the longest course", F1 + "3\r\t" + F1 + "4\r\t", 7,
       PanelRow("  Distance:  46341.0LY     Number of Jumps: 132")},
      {"no distance to the first jump point", F1 + "3\r\t" + F1 + "4\r\t", 8, PanelRow("")},
      {"F2", F1 + "1\r\t" + F1 + "2\r\t" + F2, 9, WorkRow("         Destination out of range!")},
      {"F6", F1 + "1\r\t" + F1 + "2\r\t" + F6, 9, WorkRow("         Destination out of range!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = RunProgram(folder, c.keys);
    EXPECT_EQ(run.Status, 0) << run.Errors;
    // Each case checks a single row, so the same keys appear twice where two rows matter.
    EXPECT_EQ(run.Row(c.row), c.shown) << run.Output;
  }
}

}  // namespace
