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
  static const std::string folder = [] {
    const std::string f = MakeTempFolder();
    MakeDataFiles(f);
    return f;
  }();
  return folder;
}

struct RouteRun {
  const char* what;
  const char* keys;
  std::vector<std::string> rows;  // main window rows 6 to 14
};

TEST(NavigationEndToEnd, MainRoutesOnTheMainScreen) {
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
  EXPECT_EQ(waiting.Status, 0) << waiting.Errors;
  const ProgramRun run = RunProgram(folder, "1000100010001500");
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
  records.insert(records.begin() + static_cast<long>(records.size() / 2), JumpVectorRecord{});
  WriteFile(folder + "/catsclaw.dat", EncodeJumpTable(records));
  const ProgramRun vertical = RunProgram(folder, "1000100010001500");
  EXPECT_EQ(vertical.Status, 0) << vertical.Errors;
  EXPECT_EQ(vertical.Row(9), PanelRow("       Jump Point 1:   X= 1000   Y= 1150"));
  // The same diagonal route as with the sound table.
  const ProgramRun broken = RunProgram(folder, "1000100016001450");
  const ProgramRun sound = RunProgram(DataFolder(), "1000100016001450");
  EXPECT_EQ(broken.Status, 0) << broken.Errors;
  for (int row = 7; row <= 14; ++row) EXPECT_EQ(broken.Row(row), sound.Row(row));
}

}  // namespace
