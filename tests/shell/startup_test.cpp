// Start-up, the data-file check, the main loop and the end of the program.
#include <gtest/gtest.h>

#include <filesystem>

#include "screen/console.h"
#include "screen/backend.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/run_program.h"
#include "universe/planet_table.h"

namespace {

using StartupTest = ShellTest;

// Notes where the cursor stood when the program waited for its first key,
// then ends the program.
struct CursorRecorder final : ConsoleBackend {
  // Each call overwrites the last, so the final position presented before the end is what remains.
  // Both values count from zero, one less than the screen column and row.
  void Present(const ScreenBuffer&, int column, int row) override {
    Column = column;
    Row = row;
  }
  // With no code to give, the first wait for a key ends the program, with status 0 as the test
  // expects.
  int ReadCode() override { return -1; }
  bool CodeAvailable() override { return false; }
  void Shutdown(const ScreenBuffer&, int, int) override {}
  // Throwing meets the noreturn promise and unwinds to the test's catch, where a real exit would
  // end the whole test program.
  [[noreturn]] void Exit(int status) override { throw ProgramEnded{status}; }
  int Column = -1, Row = -1;
};

// The high four bits hold the background and the low four the text colour: 0x1E is blue 1 under
// yellow 14.
constexpr uint8_t YellowOnBlue = 0x1E;
constexpr uint8_t LightGreyOnBlack = 0x07;

// Blank rows are not enough: all 2000 cells must also have the end colours. The ASSERT leaves this
// helper at the first wrong cell, which avoids a flood of failures, but the calling test goes on.
void ExpectOnlyRowOne(const std::string& text) {
  EXPECT_EQ(ScreenRowText(1), text);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(ScreenRowText(row), "") << "row " << row;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(AttrAt(column, row), LightGreyOnBlack) << column << "," << row;
}

TEST_F(StartupTest, WithoutDataFilesOnlyTheMissingLineIsShown) {
  EXPECT_EQ(RunShell(""), 2);
  ExpectOnlyRowOne("One or more datafiles are missing!");
  EXPECT_TRUE(Session.FilesMissing);
}

TEST_F(StartupTest, AnyOneMissingFileEndsTheStartAndTheOthersAreStillBound) {
  for (const char* missing : {"xyplan.dat", "catsclaw.dat", "planet.nm"}) {
    SCOPED_TRACE(missing);
    WriteDataFiles();
    std::filesystem::remove(PathOf(missing));
    PlanetCoordinateFilePath.clear();
    PlanetNameFilePath.clear();
    JumpVectorFilePath.clear();
    EXPECT_EQ(RunShell("1234"), 2);
    ExpectOnlyRowOne("One or more datafiles are missing!");
    // Every file is tested, also after a missing one.
    const std::string want[3] = {"xyplan.dat", "catsclaw.dat", "planet.nm"};
    const std::string* bound[3] = {&PlanetCoordinateFilePath, &JumpVectorFilePath,
                                   &PlanetNameFilePath};
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(*bound[k], want[k] == missing ? "" : PathOf(want[k])) << want[k];
  }
}

TEST_F(StartupTest, TheMainScreenWithNoKeys) {
  WriteDataFiles();
  EXPECT_EQ(RunShell(""), 0);
  EXPECT_EQ(ScreenRowText(1), "╔" + [] { std::string s; for (int i = 0; i < 47; ++i) s += "═"; return s; }() + "╗");
  for (int row = 1; row <= 15; ++row)
    EXPECT_EQ(ScreenRowText(row + 1), PanelRow(MainWindowRows[row - 1])) << "window row " << row;
  EXPECT_EQ(ScreenRowText(17), "╚" + [] { std::string s; for (int i = 0; i < 47; ++i) s += "═"; return s; }() + "╝");
  for (int row = 18; row <= 25; ++row) EXPECT_EQ(ScreenRowText(row), "") << "row " << row;

  // The four values right-aligned in window columns 29-32 and 37-40.
  EXPECT_EQ(WindowCells(29, 4, 4), "   0");
  EXPECT_EQ(WindowCells(37, 4, 4), "   0");
  EXPECT_EQ(WindowCells(29, 5, 4), "   0");
  EXPECT_EQ(WindowCells(37, 5, 4), "   0");

  // Yellow on blue inside the panel, black around it (cleared before the
  // text colour turned yellow).
  for (int row = 1; row <= 17; ++row)
    for (int column = 1; column <= 49; ++column)
      ASSERT_EQ(AttrAt(column, row), YellowOnBlue) << column << "," << row;
  // The panel covers columns 1 to 49 and rows 1 to 17, so row 18 and column 60 both lie outside
  // it.
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(BackgroundAt(column, 18), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(BackgroundAt(60, row), 0);
  EXPECT_EQ(AttrAt(60, 10), LightGreyOnBlack);

  // Planet paths bound absolute.
  EXPECT_EQ(PlanetCoordinateFilePath, PathOf("xyplan.dat"));
  EXPECT_EQ(PlanetNameFilePath, PathOf("planet.nm"));
  EXPECT_EQ(JumpVectorFilePath, PathOf("catsclaw.dat"));
}

TEST_F(StartupTest, TheFirstEntryWaitsOnTheLastColumnOfLocationX) {
  WriteDataFiles();
  StartConsole("");
  CursorRecorder recorder;
  InstallBackend(&recorder);
  char program[] = "catsclaw";
  char* argv[] = {program, nullptr};
  try {
    RunProgramWithConsole(1, argv);
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.Status, 0);
  }
  // Main window column 32, row 4 is screen column 33, row 5.
  EXPECT_EQ(recorder.Column, 32);
  EXPECT_EQ(recorder.Row, 4);
  EXPECT_EQ(Session.ActiveField, 1);
}

TEST_F(StartupTest, FieldsAreEditedInTurnAndTheRouteKeyStartsFieldOne) {
  WriteDataFiles();
  // Four fields, then the key that ends the route display (7) is the first
  // digit of field 1.
  EXPECT_EQ(RunShell("1\r2\t3\r4\r7\r"), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{7, 2, 3, 4}));
  EXPECT_EQ(Session.ActiveField, 2);
  EXPECT_EQ(WindowCells(29, 4, 12), "   7 Y=    2");
  EXPECT_EQ(WindowCells(29, 5, 12), "   3 Y=    4");
}

TEST_F(StartupTest, EscOnFieldsOneToThreeEndsAtOnceWithThePictureKept) {
  const std::string before[3] = {"", "12\r", "12\r34\r"};
  for (int field = 1; field <= 3; ++field) {
    SCOPED_TRACE(field);
    WriteDataFiles();
    Course = CourseState{};
    EXPECT_EQ(RunShell(before[field - 1] + "\x1b" + "99"), 0);
    EXPECT_EQ(Session.ActiveField, field + 1);
    EXPECT_TRUE(Session.Leave);
    EXPECT_EQ(Script().Keys.size(), 2u) << "keys after Esc must stay unread";
    for (int row = 1; row <= 15; ++row) {
      if (row == 4 || row == 5) continue;
      EXPECT_EQ(ScreenRowText(row + 1), PanelRow(MainWindowRows[row - 1])) << row;
    }
    EXPECT_EQ(AttrAt(2, 2), YellowOnBlue);
  }
}

TEST_F(StartupTest, EscOnFieldFourStillShowsTheRouteAndEndsAfterTheNextKey) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("100010001000\x1b" "56"), 0);
  EXPECT_EQ(Session.ActiveField, 1);
  // The key that ended the route display is left unread; the main screen is
  // drawn again, then the program ends.
  EXPECT_EQ(Script().Keys.size(), 1u);
  EXPECT_EQ(WindowRowText(4), "       Current Location: X= 1000 Y= 1000");
  EXPECT_EQ(WindowRowText(5), "       Destination:      X= 1000 Y=    0");
  EXPECT_EQ(WindowRowText(8), "       Jump Point 1:   X=        Y=");
}

TEST_F(StartupTest, TheEndSetsTheWholeScreenLightGreyOnBlack) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("\x1b"), 0);
  // The window must be the full 80 by 25 screen again, not the main window the screens write in.
  EXPECT_EQ(WindowLeft(), 1);
  EXPECT_EQ(WindowTop(), 1);
  EXPECT_EQ(WindowRight(), 80);
  EXPECT_EQ(WindowBottom(), 25);
  EXPECT_EQ(TextColour(), 7);
  EXPECT_EQ(Background(), 0);
  EXPECT_EQ(Script().Shutdowns, 1);
}

}  // namespace
