// The planet selection screen: its layout and colours, every key, the digit
// rule above 500, and the choice into the location or destination pair.
#include "support/screen_text.h"
#include "support/script_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "screen/console.h"
#include "navigation/navigation.h"
#include "support/tool_context.h"
#include "universe/planet_selection.h"
#include "universe/planet_table.h"
#include "universe_fixture.h"
#include "support/course.h"

namespace {

// The coordinates a choice may set, compared in one assertion.
struct CourseCoordinates {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  int16_t WaypointX = 0, WaypointY = 0;
  bool operator==(const CourseCoordinates&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CourseCoordinates& c) {
  return out << "location (" << c.LocationX << ", " << c.LocationY << ") destination ("
             << c.DestinationX << ", " << c.DestinationY << ") waypoint (" << c.WaypointX << ", "
             << c.WaypointY << ")";
}

// A fresh course holding these coordinates.
void ResetCourse(const CourseCoordinates& c = {}) {
  Course = CourseState{};
  Course.LocationX = c.LocationX;
  Course.LocationY = c.LocationY;
  Course.DestinationX = c.DestinationX;
  Course.DestinationY = c.DestinationY;
  Course.WaypointX = c.WaypointX;
  Course.WaypointY = c.WaypointY;
}

CourseCoordinates CurrentCourse() {
  return {Course.LocationX,    Course.LocationY, Course.DestinationX,
          Course.DestinationY, Course.WaypointX, Course.WaypointY};
}

// The work window's top-left cell on the screen (absolute, 1-based).
constexpr int WindowColumn0 = 3;  // window column c is screen column c + 3
constexpr int WindowRow0 = 8;     // window row r is screen row r + 8
constexpr int WindowWidth = 44;

const std::string End = ExtendedKey(ScanEnd), Home = ExtendedKey(ScanHome),
                  PgDn = ExtendedKey(ScanPgDn), PgUp = ExtendedKey(ScanPgUp),
                  Down = ExtendedKey(ScanDown), Up = ExtendedKey(ScanUp);

// A window row (1..7) as its 44 code page 437 bytes.
std::string WindowRow(int row) { return WorkWindowRow(row); }
std::string WindowCells(int column, int row, int count) {
  return WorkWindowCells(column, row, count);
}
int WindowBackground(int column, int row) {
  return BackgroundAt(WindowColumn0 + column, WindowRow0 + row);
}
int WindowTextColour(int column, int row) {
  return TextColourAt(WindowColumn0 + column, WindowRow0 + row);
}

std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The three-column id the list and box show.
std::string Id3(int id) {
  char out[8];
  std::snprintf(out, sizeof out, "%3d", id);
  return out;
}
std::string Int4(int value) {
  char out[8];
  std::snprintf(out, sizeof out, "%4d", value);
  return out;
}

class PlanetSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadFixtureTable();
    ResetCourse();
    Context = {};
  }

  // Runs SelectPlanet on the keys in the caller's colours; the result, or
  // nothing when the keys ran out while the screen still waited.
  std::optional<int16_t> Select(const std::string& keys) {
    StartConsole(keys);
    SetBackground(1);
    SetTextColour(14);
    try {
      return SelectPlanet(Course, Context.ActiveField);
    } catch (const ProgramEnded&) {
      return std::nullopt;
    }
  }

  // What the id box shows.
  std::string IdBox() { return WindowCells(32, 2, 3); }
};

TEST_F(PlanetSelectionTest, OpensWithTheFixedTextsAndABlankIdBox) {
  EXPECT_FALSE(Select("").has_value());
  EXPECT_EQ(WindowRow(1), Pad("              Select Planet ID", 44));
  EXPECT_EQ(WindowRow(2), Pad(Pad("ID# Name       ", 27) + "ID:    ", 44));
  EXPECT_EQ(WindowRow(3), Pad(std::string(27, ' ') + "X= ", 44));
  EXPECT_EQ(WindowRow(4), Pad(std::string(27, ' ') + "Y= ", 44));
  EXPECT_EQ(WindowRow(5), std::string(44, ' '));
  EXPECT_EQ(WindowRow(6), std::string(44, ' '));
  EXPECT_EQ(WindowRow(7), Pad("   <CR> use coordinates <ESC> to go back", 44));
  // The work frame around it.
  EXPECT_EQ(ScreenRowText(8).substr(0, 2), "  ");
  EXPECT_EQ(ScreenCells(3, 8, 1), "\xc9");
  EXPECT_EQ(ScreenCells(48, 16, 1), "\xbc");
  // The id box is light grey, everything else blue, all text yellow.
  for (int row = 1; row <= 7; ++row)
    for (int column = 1; column <= WindowWidth; ++column) {
      bool box = row == 2 && column >= 32 && column <= 34;
      ASSERT_EQ(WindowBackground(column, row), box ? 7 : 1) << column << "," << row;
      ASSERT_EQ(WindowTextColour(column, row), 14) << column << "," << row;
    }
  // The cursor waits in the box's last cell (0-based absolute).
  EXPECT_EQ(AbsoluteCursorColumn(), WindowColumn0 + 34 - 1);
  EXPECT_EQ(AbsoluteCursorRow(), WindowRow0 + 2 - 1);
  // The work window stays the output window.
  EXPECT_EQ(WindowLeft(), 4);
  EXPECT_EQ(WindowTop(), 9);
  EXPECT_EQ(WindowRight(), 47);
  EXPECT_EQ(WindowBottom(), 15);
}

TEST_F(PlanetSelectionTest, ShowsThePlanetWithItsNeighboursAndCoordinates) {
  EXPECT_FALSE(Select("42").has_value());
  const FixturePlanet p41 = FixturePlanetOf(41), p42 = FixturePlanetOf(42),
                      p43 = FixturePlanetOf(43);
  EXPECT_EQ(WindowRow(2), Pad(Pad("ID# Name       ", 27) + "ID:  42", 44));
  EXPECT_EQ(WindowRow(3), Pad(" 41 " + p41.Name + "   X= " + Int4(p42.X), 44));
  EXPECT_EQ(WindowRow(4), Pad(" 42 " + p42.Name + "   Y= " + Int4(p42.Y), 44));
  EXPECT_EQ(WindowRow(5), Pad(" 43 " + p43.Name, 44));
  EXPECT_EQ(WindowRow(7), Pad("   <CR> use coordinates <ESC> to go back", 44));
  // Light grey: the id box and columns 1-24 of the shown row; blue elsewhere.
  for (int row = 1; row <= 7; ++row)
    for (int column = 1; column <= WindowWidth; ++column) {
      bool grey = (row == 2 && column >= 32 && column <= 34) || (row == 4 && column <= 24);
      ASSERT_EQ(WindowBackground(column, row), grey ? 7 : 1) << column << "," << row;
      ASSERT_EQ(WindowTextColour(column, row), 14) << column << "," << row;
    }
  EXPECT_EQ(AbsoluteCursorColumn(), WindowColumn0 + 34 - 1);
  EXPECT_EQ(AbsoluteCursorRow(), WindowRow0 + 2 - 1);
  EXPECT_EQ(Background(), 1);
  EXPECT_EQ(TextColour(), 14);
}

TEST_F(PlanetSelectionTest, FirstAndLastPlanetsHaveABlankNeighbourRow) {
  EXPECT_FALSE(Select(Home).has_value());
  EXPECT_EQ(WindowCells(1, 3, 24), std::string(24, ' '));
  EXPECT_EQ(WindowCells(1, 4, 24), "  1 " + FixturePlanetOf(1).Name);
  EXPECT_EQ(WindowCells(1, 5, 24), "  2 " + FixturePlanetOf(2).Name);

  // From 499 to 500 the next row is blanked again.
  EXPECT_FALSE(Select("499" + Down).has_value());
  EXPECT_EQ(WindowCells(1, 3, 24), "499 " + FixturePlanetOf(499).Name);
  EXPECT_EQ(WindowCells(1, 4, 24), "500 " + FixturePlanetOf(500).Name);
  EXPECT_EQ(WindowCells(1, 5, 24), std::string(24, ' '));
  EXPECT_EQ(WindowCells(31, 3, 4), "3199");
}

TEST_F(PlanetSelectionTest, WideCoordinatesAreShownWhole) {
  EXPECT_FALSE(Select("250").has_value());
  EXPECT_EQ(WindowCells(28, 3, 9), "X= -1234 ");
  EXPECT_EQ(WindowCells(28, 4, 9), "Y= 32767 ");
}

TEST_F(PlanetSelectionTest, NamesAreShownByteForByte) {
  // Planets 2, 3 and 4 hold the bytes 0, 7, 27 and high glyph bytes; each
  // lands in its cell unchanged, trailing blanks included.
  EXPECT_FALSE(Select("3").has_value());
  EXPECT_EQ(WindowCells(5, 3, 20), FixturePlanetOf(2).Name);
  EXPECT_EQ(WindowCells(5, 3, 20)[2], '\0');
  EXPECT_EQ(WindowCells(5, 4, 20), "Bell\a Esc\x1b[2J       ");
  EXPECT_EQ(WindowCells(5, 5, 20), FixturePlanetOf(4).Name);
  // A name writes only its own 20 cells: the X/Y column is untouched.
  EXPECT_EQ(WindowCells(25, 4, 10), "   Y= " + Int4(FixturePlanetOf(3).Y));
  EXPECT_EQ(WindowBackground(24, 4), 7);
  EXPECT_EQ(WindowBackground(25, 4), 1);
}

struct KeyCase {
  const char* Label;
  std::string Keys;
  int ShownId;  // what the box shows after the keys
};

TEST_F(PlanetSelectionTest, KeysMoveTheIdWithinItsLimits) {
  const KeyCase cases[] = {
      {"5,0,1 starts a new id at 501", "501", 1},
      {"4,9,9", "499", 499},
      {"4,9,9,7 starts a new id", "4997", 7},
      {"5,0,0", "500", 500},
      {"5,0,0,0 gives id 0, shown as 1", "5000", 1},
      {"5,0,0,0,7: from id 0 the 7 stands alone", "50007", 7},
      {"a lone 0 shows planet 1", "0", 1},
      {"0 then 5 gives 5", "05", 5},
      {"0,0,4,2", "0042", 42},
      {"End", End, 500},
      {"Home", "77" + Home, 1},
      {"PgUp at 12", "12" + PgUp, 2},
      {"PgUp at 11 stays", "11" + PgUp, 11},
      {"PgUp at 5 stays", "5" + PgUp, 5},
      {"PgUp as first key: id 0, shown as 1", PgUp, 1},
      {"PgDn at 490", "490" + PgDn, 500},
      {"PgDn at 491 stays", "491" + PgDn, 491},
      {"PgDn as first key", PgDn, 10},
      {"Down at 7", "7" + Down, 8},
      {"Down at 500 stays", End + Down, 500},
      {"Down as first key", Down, 1},
      {"Up at 7", "7" + Up, 6},
      {"Up at 1 stays", "1" + Up, 1},
      {"Up as first key: id 0, shown as 1", Up, 1},
      {"Up twice from 0 and Down: 0 -> 0 -> 1", Up + Up + Down, 1},
      {"Down after a lone 0", "0" + Down, 1},
      {"other keys leave the id: 5, a, F2, Left, 3", "5a" + F(2) + ExtendedKey(ScanLeft) + "3", 53},
      {"Backspace and Space are ignored", "4\b 2", 42},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_FALSE(Select(c.Keys).has_value());
    EXPECT_EQ(IdBox(), Id3(c.ShownId));
    EXPECT_EQ(WindowCells(1, 4, 24), Id3(c.ShownId) + " " + FixturePlanetOf(c.ShownId).Name);
  }
}

TEST_F(PlanetSelectionTest, TheIdBehindAShownOneStaysZero) {
  // After a lone 0 or Up as first key the screen shows 1 but the id is 0:
  // Down goes to 1 (not 2) and a digit starts from 0 (not from 1).
  EXPECT_FALSE(Select("0" + Down).has_value());
  EXPECT_EQ(IdBox(), "  1");
  EXPECT_FALSE(Select(Up + std::string("9")).has_value());
  EXPECT_EQ(IdBox(), "  9");
  EXPECT_FALSE(Select(PgUp + PgDn).has_value());
  EXPECT_EQ(IdBox(), " 10");
}

TEST_F(PlanetSelectionTest, UpAtTheFirstAndDownAtTheLastKeepTheId) {
  // The id itself stays put: a following digit continues from it.
  EXPECT_FALSE(Select("1" + Up + "2").has_value());
  EXPECT_EQ(IdBox(), " 12");
  EXPECT_FALSE(Select(End + Down + Down).has_value());
  EXPECT_EQ(IdBox(), "500");
  EXPECT_EQ(WindowCells(1, 3, 24), "499 " + FixturePlanetOf(499).Name);
  EXPECT_EQ(WindowCells(1, 5, 24), std::string(24, ' '));
  EXPECT_FALSE(Select(End + Down + "0").has_value());  // 5000 is over 500
  EXPECT_EQ(IdBox(), "  1");
}

struct ChoiceCase {
  const char* Label;
  std::string Keys;
  int16_t ActiveFieldBefore;
  int Planet;
  bool Location;  // else destination and waypoint
};

TEST_F(PlanetSelectionTest, EnterFillsTheFieldsPair) {
  const ChoiceCase cases[] = {
      {"End, Enter on field 1", End + "\r", 1, 500, true},
      {"Tab on field 2", "17\t", 2, 17, true},
      {"Enter on field 3", "250\r", 3, 250, false},
      {"Tab on field 4", "3\t", 4, 3, false},
      {"Enter after a lone 0 takes planet 1", "0\r", 1, 1, true},
      {"Enter after Up as first key takes planet 1", Up + "\r", 3, 1, false},
      {"Enter after PgUp as first key takes planet 1", PgUp + "\r", 2, 1, true},
      {"Enter after 5,0,0,0 takes planet 1", "5000\r", 4, 1, false},
      {"Enter with nothing shown waits for the next key", "\r\t" + F(5) + "x\r7\r", 1, 7, true},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const CourseCoordinates before{11, 12, 13, 14, 15, 16};
    ResetCourse(before);
    Context = {};
    Context.ActiveField = c.ActiveFieldBefore;
    const FixturePlanet p = FixturePlanetOf(c.Planet);

    std::optional<int16_t> result = Select(c.Keys);
    ASSERT_TRUE(result.has_value());
    const bool wantsX = c.ActiveFieldBefore == 1 || c.ActiveFieldBefore == 3;
    EXPECT_EQ(*result, wantsX ? p.X : p.Y);
    EXPECT_TRUE(Script().Keys.empty());  // nothing read after the choice
    CourseCoordinates expected = before;
    if (c.Location) {
      expected.LocationX = p.X;
      expected.LocationY = p.Y;
    } else {
      expected.DestinationX = expected.WaypointX = p.X;
      expected.DestinationY = expected.WaypointY = p.Y;
    }
    EXPECT_EQ(CurrentCourse(), expected);
    // The work frame and window stay for the caller to redraw over.
    EXPECT_EQ(WindowLeft(), 4);
    EXPECT_EQ(WindowBottom(), 15);
  }
}

TEST_F(PlanetSelectionTest, EnterWithNothingShownChangesNothing) {
  Context.ActiveField = 2;
  const CourseCoordinates before{5, 6, 7, 8, 9, 10};
  ResetCourse(before);
  EXPECT_FALSE(Select("\r\t").has_value());
  EXPECT_EQ(CurrentCourse(), before);
  EXPECT_EQ(IdBox(), "   ");
  EXPECT_EQ(WindowCells(1, 4, 24), std::string(24, ' '));
}

TEST_F(PlanetSelectionTest, EscChangesNothingAndReturnsZero) {
  for (int16_t field = 1; field <= 4; ++field) {
    SCOPED_TRACE(field);
    const CourseCoordinates before{1, 2, 3, 4, 5, 6};
    ResetCourse(before);
    Context = {};
    Context.ActiveField = field;
    std::optional<int16_t> result = Select("42" + End + "\x1b" + "\r");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 0);
    EXPECT_EQ(Script().Keys.size(), 1u);  // the Enter after Esc is left unread
    EXPECT_EQ(CurrentCourse(), before);
  }
}

TEST_F(PlanetSelectionTest, EveryCallStartsAfresh) {
  ASSERT_TRUE(Select("42\r").has_value());
  // A second call: id 0 again, nothing shown, 7 gives 7 (not 427).
  EXPECT_FALSE(Select("").has_value());
  EXPECT_EQ(IdBox(), "   ");
  EXPECT_EQ(Select("7\r").value(), FixturePlanetOf(7).X);
}

}  // namespace
