// The main-screen field entry: digits, Tab and Enter, Backspace, Esc, the
// error line and the function keys that open the screens.
#include <gtest/gtest.h>

#include <optional>

#include "screen/console.h"
#include "shell/main_screen.h"
#include "shell/session.h"
#include "shell_fixture.h"

namespace {

using MainScreenTest = ShellTest;

// 45 characters, enough to cover the 42 of the normal prompt on row 14, so the blanks at the end
// belong to the text.
const std::string ErrorLine = "      Error! Please reenter or press ESC!    ";

// Separates an entry that returned a value from one still waiting for a key, and tells how much of
// the script it consumed.
struct EntryResult {
  std::optional<int16_t> Value;  // empty when the keys ran out first
  size_t KeysLeft = 0;
};

// One entry on main field `field` with the keys; the field's variable holds
// `previous`.
EntryResult RunEntry(int field, int16_t previous, const std::string& keys) {
  // Console and course are renewed on each call, so one test can run several entries in a row
  // without leftovers.
  StartConsole(keys);
  Course = CourseState{};
  // Indexed by field number, which runs from 1 to 4; slot 0 is a null pointer, so `field` must
  // never be 0.
  int16_t* variables[5] = {nullptr, &Course.LocationX, &Course.LocationY, &Course.DestinationX,
                           &Course.DestinationY};
  *variables[field] = previous;
  // Comes after the variable is set, so that the screen is drawn with the previous value in the
  // field.
  ShowMainScreenAt(field);
  EntryResult result;
  try {
    result.Value = EditCoordinate(previous);
  } catch (const ProgramEnded&) {
  }
  result.KeysLeft = Script().Keys.size();
  return result;
}

// One key script for field 1 with the value it returns and what it leaves on the screen.
struct KeyCase {
  const char* Name;
  std::string Keys;
  int16_t Previous;
  int16_t Result;
  std::string Field;  // window columns 29-32 of row 4 afterwards
  bool Leave;
  bool ErrorShown;
};

TEST_F(MainScreenTest, KeyRulesOfTheFieldEntry) {
  const KeyCase cases[] = {
      {"four digits end the entry", "12349", 0, 1234, "1234", false, false},
      {"a digit reaching 3200 is dropped and ends it", "32009", 0, 320, " 320", false, false},
      {"4000 gives 400", "40009", 0, 400, " 400", false, false},
      {"3199 is the largest value", "31999", 0, 3199, "3199", false, false},
      {"leading zeros count as digits", "01239", 0, 123, " 123", false, false},
      {"a lone zero is a value", "0\r", 57, 0, "   0", false, false},
      {"Enter first keeps the previous value", "\r", 57, 57, "  57", false, false},
      {"Tab first keeps the previous value", "\t", 57, 57, "  57", false, false},
      {"Enter takes the typed digits", "12\r", 57, 12, "  12", false, false},
      {"Tab takes the typed digits", "12\t", 57, 12, "  12", false, false},
      {"Backspace then Enter keeps the previous value", "12\b\r", 57, 57, "  57", false, false},
      {"Backspace forgets the digits only", "12\b3\r", 57, 3, "   3", false, false},
      {"Esc keeps the previous value, written from c-3", "\x1b", 5, 5, "5  5", true, false},
      {"Esc after digits", "12\x1b", 5, 5, "5 12", true, false},
      {"Esc with a four-digit value", "\x1b", 1234, 1234, "1234", true, false},
      {"a letter restarts the field", "a\r", 57, 57, "  57", false, true},
      {"digits before an unknown key are forgotten", "1a2\r", 57, 2, "   2", false, true},
      {"Space is unknown", " \r", 57, 57, "  57", false, true},
      {"a control code is unknown", "\x01\r", 57, 57, "  57", false, true},
      {"DEL is unknown", "\x7f\r", 57, 57, "  57", false, true},
      {"a byte above 127 is unknown", "\xff\r", 57, 57, "  57", false, true},
      {"a multi-byte character is two unknown codes", "\xc3\xa9\r", 57, 57, "  57", false, true},
  };
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(k.Name);
    const EntryResult entry = RunEntry(1, k.Previous, k.Keys);
    ASSERT_TRUE(entry.Value.has_value());
    EXPECT_EQ(*entry.Value, k.Result);
    EXPECT_EQ(WindowCells(29, 4, 4), k.Field);
    EXPECT_EQ(Session.Leave, k.Leave);
    EXPECT_EQ(WindowCells(1, 14, 47), k.ErrorShown ? ErrorLine + "  " : std::string(MainWindowRows[13]) + "     ");
    // Only the keys up to the end of the entry are read.
    EXPECT_EQ(entry.KeysLeft, k.Keys.back() == '9' ? 1u : 0u);
  }
}

TEST_F(MainScreenTest, TheCursorAfterTheEntry) {
  // On the field after a digit or an unknown key, behind the number after
  // Enter.
  RunEntry(1, 0, "1234");
  EXPECT_EQ(CursorColumn(), 32);
  EXPECT_EQ(CursorRow(), 4);
  RunEntry(1, 0, "12\r");
  // One cell further right than after a digit, because writing the accepted number moves the
  // cursor past column 32.
  EXPECT_EQ(CursorColumn(), 33);
  RunEntry(4, 0, "x");
  EXPECT_EQ(CursorColumn(), 40);
  EXPECT_EQ(CursorRow(), 5);
}

TEST_F(MainScreenTest, BackspaceBlanksFiveCellsFromTheFieldStart) {
  // No key ends this entry, so the script runs out and the screen stays as Backspace left it,
  // before the previous 57 could be written back.
  EXPECT_FALSE(RunEntry(1, 57, "12\b").Value.has_value());
  EXPECT_EQ(WindowCells(29, 4, 5), "     ");
  // Column 34 is the first one behind the five blanked cells; a sixth blank would erase the label
  // of the Y field.
  EXPECT_EQ(WindowCells(34, 4, 3), "Y= ");
  EXPECT_EQ(CursorColumn(), 32);
}

// -1234 needs five cells and runs into column 33. For -5 the field shows "  -5", and Esc writes
// the value once more from the first cell, which gives "-5-5".
TEST_F(MainScreenTest, AWideValueIsWrittenWhole) {
  RunEntry(1, -1234, "\r");
  EXPECT_EQ(WindowCells(29, 4, 5), "-1234");
  RunEntry(3, -5, "\x1b");
  EXPECT_EQ(WindowCells(29, 5, 4), "-5-5");
}

TEST_F(MainScreenTest, TheOtherFieldsUseTheirOwnPlaces) {
  // X fields start at column 29 and Y fields at 37; the location is on row 4, the destination on
  // row 5.
  struct { int Field; int Column; int Row; } fields[] = {{2, 37, 4}, {3, 29, 5}, {4, 37, 5}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.Field);
    const EntryResult entry = RunEntry(f.Field, 0, "77\r");
    EXPECT_EQ(*entry.Value, 77);
    EXPECT_EQ(WindowCells(f.Column, f.Row, 4), "  77");
  }
}

// The key stands between 1 and 2, so the result 12 shows that the digits typed before it survive.
// Its second byte has to be consumed too: 65 read alone would be the letter A and bring up the
// error line.
TEST_F(MainScreenTest, OtherExtendedKeysAreIgnored) {
  for (uint8_t scan : {65, 66, 67, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 117, 0, 255}) {
    SCOPED_TRACE(static_cast<int>(scan));
    const EntryResult entry = RunEntry(1, 57, "1" + ExtendedKey(scan) + "2\r");
    EXPECT_EQ(*entry.Value, 12);
    EXPECT_EQ(WindowRowText(14), MainWindowRows[13]);
  }
}

TEST_F(MainScreenTest, AnExtendedKeyCutByTheEndOfInputEndsTheProgram) {
  // The zero byte announces a second byte that never comes, so the read ends the program and no
  // value is returned.
  EXPECT_FALSE(RunEntry(1, 57, "1" + std::string(1, '\0')).Value.has_value());
}

// One string for each of the 15 window rows; the blanks at the end of some are harmless, as the
// rows are padded before the comparison.
std::vector<std::string> HelpRows() {
  return {"         Cat's-Claw 2.2 Help Screen",
          "",
          " <F1> Select Planet ",
          " <F2> Calculate Double Jump from a given",
          "      location to a given target point.",
          " <F3> Calculate a hyperjump towards a target",
          "      (without necessarily reaching it).",
          " <F4> Calculate the destination point of a",
          "      jump for a given location and waypoint.",
          " <F5> Check for possible destination planets",
          "      and whether a given destination can be ",
          "      reached by direct jump",
          " <F6> Calculate all possible double jumps and ",
          "      print out those intermediate points",
          "      with additional target planets."};
}

TEST_F(MainScreenTest, F10ShowsTheHelpScreenInTheMainWindow) {
  // The script ends while the help screen waits for a key, which leaves it standing for the
  // checks.
  EXPECT_FALSE(RunEntry(1, 0, "12" + F(10)).Value.has_value());
  const auto rows = HelpRows();
  for (int row = 1; row <= 15; ++row) {
    std::string text = rows[row - 1];
    // Padding to the window's width also proves that nothing of the main screen remains to the
    // right of the help text.
    text.resize(47, ' ');
    EXPECT_EQ(WindowCells(1, row, 47), text) << "row " << row;
  }
  // The panel stays, nothing scrolled: the frame is intact.
  EXPECT_EQ(ScreenRowText(17).substr(0, 3), "╚");
  EXPECT_EQ(TextColourAt(10, 2), 14);
  EXPECT_EQ(BackgroundAt(10, 2), 1);
}

TEST_F(MainScreenTest, TheKeyThatClosesTheHelpScreenDoesNothingElse) {
  struct { const char* Name; std::string Closing; } closers[] = {
      {"F10", F(10)}, {"a digit", "5"}, {"Esc", "\x1b"}, {"a letter", "q"}, {"F1", F(1)}};
  for (const auto& k : closers) {
    SCOPED_TRACE(k.Name);
    // The typed digits survive the help screen; the closing key is not typed.
    const EntryResult entry = RunEntry(4, 0, "12" + F(10) + k.Closing + "3\r");
    ASSERT_TRUE(entry.Value.has_value());
    EXPECT_EQ(*entry.Value, 123);
    EXPECT_FALSE(Session.Leave);
    EXPECT_EQ(entry.KeysLeft, 0u);
    // The main screen is back, without an error line.
    for (int row = 1; row <= 15; ++row) {
      if (row == 5) continue;
      EXPECT_EQ(WindowRowText(row), MainWindowRows[row - 1]) << row;
    }
    EXPECT_EQ(WindowCells(37, 5, 4), " 123");
    EXPECT_EQ(Session.ActiveField, 4);
  }
}

TEST_F(MainScreenTest, TheHelpScreenKeepsTheCoordinates) {
  // The x closes the help screen and Enter then accepts the field with no digit typed, so the
  // stored 25 must still be there.
  RunEntry(3, 25, F(10) + "x\r");
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{0, 0, 25, 0}));
  EXPECT_EQ(WindowCells(29, 5, 4), "  25");
}

}  // namespace
