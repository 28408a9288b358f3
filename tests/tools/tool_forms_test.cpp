// The tool forms: their frames and values, the field entry with its keys,
// the planet pick inside a form, and the field loop.
#include <gtest/gtest.h>

#include "tools_fixture.h"
#include "universe/planet_selection.h"
#include "support/course.h"

namespace {

class ToolFormsTest : public ToolsTest {
 protected:
  ToolForm Form = ToolForm::DirectJump;  // the form the last Open...Form drew
  // The Direct Jump form as the tool draws it, then the cursor on a field.
  void OpenDirectForm(const std::string& keys, int column, int row) {
    StartMainPanel(keys);
    Form = ToolForm::DirectJump;
    DrawWorkFrame();
    DrawDirectJumpFrame();
    ShowDirectJumpValues(Course);
    MoveCursor(column, row);
  }
  void OpenTargetForm(const std::string& keys, int column, int row) {
    StartMainPanel(keys);
    Form = ToolForm::TowardsTarget;
    DrawWorkFrame();
    DrawTowardsTargetFrame();
    ShowTowardsTargetValues(Course);
    MoveCursor(column, row);
  }
};

TEST_F(ToolFormsTest, DirectJumpFrameAndValues) {
  Course.LocationX = 1234;
  Course.LocationY = 56;
  Course.WaypointX = -7;
  Course.WaypointY = 3199;
  OpenDirectForm("", 1, 1);
  EXPECT_EQ(WorkRow(1), "                Direct Jump                 ");
  EXPECT_EQ(WorkRow(2), std::string(44, ' '));
  EXPECT_EQ(WorkRow(3), "      Current Location: X= 1234 Y=   56     ");
  EXPECT_EQ(WorkRow(4), "      Current Waypoint: X=   -7 Y= 3199     ");
  EXPECT_EQ(WorkRow(5), "      Destination:      X=    0 Y=    0     ");
  EXPECT_EQ(WorkRow(6), std::string(44, ' '));
  EXPECT_EQ(WorkRow(7), "    F1 - select planet      ESC - go back   ");
  // Yellow on blue throughout, and the frame around the window.
  EXPECT_EQ(TextColourAt(30, 11), 14);
  EXPECT_EQ(BackgroundAt(30, 11), 1);
  // Code page 437's double-line corners, upper left and lower right. They enclose columns 4-47 and
  // rows 9-15, the 44 by 7 cells that WorkRow reads.
  EXPECT_EQ(ScreenCells(3, 8, 1), "\xC9");
  EXPECT_EQ(ScreenCells(48, 16, 1), "\xBC");
}

TEST_F(ToolFormsTest, TowardsTargetFrameAndValues) {
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Course.DestinationX = 1300;
  Course.DestinationY = 1400;
  Course.WaypointX = 99;  // not shown before a computation
  Course.Distance = 500;
  OpenTargetForm("", 1, 1);
  EXPECT_EQ(WorkRow(1), "            Jump Towards Target             ");
  EXPECT_EQ(WorkRow(2), "      Current Location: X= 1000 Y= 1000     ");
  EXPECT_EQ(WorkRow(3), "      Target:           X= 1300 Y= 1400     ");
  EXPECT_EQ(WorkRow(4), "      Way Point:        X=    0 Y=    0     ");
  EXPECT_EQ(WorkRow(5), "      Destination:      X=    0 Y=    0     ");
  EXPECT_EQ(WorkRow(6), "        Distance to target:  500.0          ");
  EXPECT_EQ(WorkRow(7), "    F1 - select planet      ESC - go back   ");
}

// One key script with the value before it and what must follow: the value returned, the text left
// in the field, and whether the tool is to be left.
struct EntryCase {
  const char* Name;
  std::string Keys;
  int16_t Old;
  int16_t Result;
  std::string Field;  // columns 28-32 of row 3 afterwards
  bool Leave;
};

TEST_F(ToolFormsTest, FieldEntryKeys) {
  const std::string err = "x";
  const EntryCase cases[] = {
      {"four digits end the entry", "1234", 5, 1234, "1234 ", false},
      {"a digit reaching 3200 is dropped", "3200", 5, 320, " 320 ", false},
      {"leading zeros count as digits", "0075", 5, 75, "  75 ", false},
      {"Enter first keeps the value", "\r", 55, 55, "  55 ", false},
      {"Tab first keeps the value", "\t", 55, 55, "  55 ", false},
      {"Enter after digits", "50\r", 55, 50, "  50 ", false},
      {"Backspace clears the whole field", "12\b9\r", 55, 9, "   9 ", false},
      {"Backspace then Enter keeps the value", "12\b\r", 55, 55, "  55 ", false},
      {"a wrong key starts over", "1" + err + "\r", 55, 55, "  55 ", false},
      {"after a wrong key typing starts anew", "1" + err + "42\r", 55, 42, "  42 ", false},
      {"Esc keeps the value, right-aligned", "12\x1b", 5, 5, "   5 ", true},
      {"other extended keys are ignored",
       F(2) + F(3) + F(4) + F(10) + ExtendedKey(ScanUp) + ExtendedKey(ScanEnd) + "7\r", 5, 7,
       "   7 ", false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Context = {};
    OpenDirectForm(c.Keys, 31, 3);
    const FieldOutcome outcome = EditFieldValue(Course, Form, 1, c.Old);
    EXPECT_EQ(outcome.Value, c.Result);
    EXPECT_EQ(WorkCells(28, 3, 5), c.Field);
    EXPECT_EQ(outcome.Leave, c.Leave);
    EXPECT_FALSE(outcome.Picked);
    EXPECT_TRUE(Script().Keys.empty()) << "the entry ends at its last key";
  }
}

TEST_F(ToolFormsTest, WrongKeyShowsTheMessageInRowSix) {
  OpenDirectForm(" \r", 39, 4);
  EXPECT_EQ(EditFieldValue(Course, Form, 4, 77).Value, 77);
  EXPECT_EQ(WorkRow(6), "      Error! Please reenter or press ESC!   ");
  // The 45th character falls on column 1 of row 7, a blank.
  EXPECT_EQ(WorkRow(7), "    F1 - select planet      ESC - go back   ");
  EXPECT_EQ(WorkCells(36, 4, 4), "  77");
}

TEST_F(ToolFormsTest, CursorWaitsOnTheFieldsLastColumn) {
  OpenDirectForm("12", 39, 4);
  try {
    EditFieldValue(Course, Form, 4, 0);
  } catch (const ProgramEnded&) {
  }
  EXPECT_EQ(WorkCells(36, 4, 4), "  12");
  EXPECT_EQ(CursorColumn(), 39);
  EXPECT_EQ(CursorRow(), 4);
}

TEST_F(ToolFormsTest, PlanetPickInTheDirectJumpForm) {
  PlanetTable[7] = {2030, 2040, {}};
  Course.LocationX = 2000;
  Course.LocationY = 2000;
  Course.WaypointX = 2000;
  Course.WaypointY = 2000;
  OpenDirectForm(F(1) + "7\r", 31, 4);
  const FieldOutcome outcome = EditFieldValue(Course, Form, 3, 2000);
  EXPECT_EQ(outcome.Value, 2030);
  EXPECT_EQ(Course.WaypointX, 2030);
  EXPECT_EQ(Course.WaypointY, 2040);
  EXPECT_EQ(Course.DestinationX, 2030);
  EXPECT_EQ(Course.DestinationY, 2040);
  EXPECT_TRUE(outcome.Picked);
  EXPECT_FALSE(outcome.Leave);
  // The form is redrawn with the picked waypoint in its row.
  EXPECT_EQ(WorkRow(1), "                Direct Jump                 ");
  EXPECT_EQ(WorkRow(4), "      Current Waypoint: X= 2030 Y= 2040     ");
  EXPECT_EQ(WorkRow(5), "      Destination:      X=    0 Y=    0     ");
}

TEST_F(ToolFormsTest, AbandonedPlanetPickKeepsThePreviousValue) {
  Course.LocationX = 1500;
  Course.LocationY = 1600;
  OpenDirectForm(F(1) + "12\x1b", 39, 3);
  const FieldOutcome outcome = EditFieldValue(Course, Form, 2, 1600);
  EXPECT_EQ(outcome.Value, 1600);
  EXPECT_EQ(Course.LocationX, 1500);
  EXPECT_TRUE(outcome.Picked);
  EXPECT_FALSE(outcome.Leave) << "Esc in the planet screen does not leave the tool";
  EXPECT_EQ(WorkRow(3), "      Current Location: X= 1500 Y= 1600     ");
}

TEST_F(ToolFormsTest, PlanetPickInTheTargetFormTakesTheDestination) {
  PlanetTable[12] = {800, 900, {}};
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Course.DestinationX = 1100;
  Course.DestinationY = 1200;
  Course.Distance = 223.6L;
  OpenTargetForm(F(1) + "12\r", 39, 3);
  const FieldOutcome outcome = EditFieldValue(Course, Form, 4, 1200);
  EXPECT_EQ(outcome.Value, 900);
  EXPECT_EQ(Course.DestinationX, 800);
  EXPECT_EQ(Course.DestinationY, 900);
  EXPECT_TRUE(outcome.Picked);
  EXPECT_EQ(WorkRow(1), "            Jump Towards Target             ");
  EXPECT_EQ(WorkRow(3), "      Target:           X=  800 Y=  900     ");
  EXPECT_EQ(WorkRow(6), "        Distance to target:  223.6          ");
}

// An abandoned pick returns the variable of the field being edited in the
// current form: the waypoint on the Direct Jump form, the destination
// on the Jump Towards Target form.
TEST_F(ToolFormsTest, AbandonedPickReturnsTheFormsOwnVariable) {
  for (bool targetForm : {false, true}) {
    SCOPED_TRACE(targetForm ? "target form" : "direct form");
    Course = {};
    Course.DestinationX = 1100;
    Course.WaypointX = 5;
    if (targetForm) {
      OpenTargetForm(F(1) + "\x1b", 31, 3);
    } else {
      OpenDirectForm(F(1) + "\x1b", 31, 4);
    }
    // The tools always pass that same variable; a different oldValue shows
    // which one the pick falls back on, while the field shows oldValue.
    const FieldOutcome outcome = EditFieldValue(Course, Form, 3, 1234);
    EXPECT_EQ(outcome.Value, targetForm ? 1100 : 5);
    EXPECT_EQ(WorkCells(28, targetForm ? 3 : 4, 4), "1234");
    EXPECT_TRUE(outcome.Picked);
  }
}

// The loop's field arithmetic, seen through which field each key sequence
// lands in.
int CountCalls = 0;
// The loop's two steps are passed as plain functions, so their counts are kept in globals, which
// each test must set to zero before its run.
void CountAfterField() { ++CountCalls; }
int Computations = 0;
void CountComputation() { ++Computations; }

TEST_F(ToolFormsTest, FieldLoopWalksTheFieldsAndComputesAfterTheFourth) {
  const ToolField fields[4] = {{31, 3, &Course.LocationX},
                               {39, 3, &Course.LocationY},
                               {31, 4, &Course.WaypointX},
                               {39, 4, &Course.WaypointY}};
  CountCalls = Computations = 0;
  OpenDirectForm("1111" "2222" "3111" "3122" "5\r" "\x1b", 1, 1);
  RunToolFields(Course, Form, 1, fields, CountAfterField, CountComputation);
  EXPECT_EQ(Course.LocationX, 5);
  EXPECT_EQ(Course.LocationY, 2222);
  EXPECT_EQ(Course.WaypointX, 3111);
  EXPECT_EQ(Course.WaypointY, 3122);
  EXPECT_EQ(Computations, 1);
  // Fields 1, 2, 3, 1 and 2 (after Esc too) run their after-field step.
  EXPECT_EQ(CountCalls, 5);
  EXPECT_TRUE(Script().Keys.empty()) << "the loop ends at the Esc";
}

TEST_F(ToolFormsTest, PlanetPickInFieldOneSkipsFieldTwo) {
  PlanetTable[3] = {111, 222, {}};
  const ToolField fields[4] = {{31, 3, &Course.LocationX},
                               {39, 3, &Course.LocationY},
                               {31, 4, &Course.WaypointX},
                               {39, 4, &Course.WaypointY}};
  CountCalls = Computations = 0;
  // F1 in field 1, then the next keys go to field 3.
  OpenDirectForm(F(1) + "3\r" + "3111" + "\x1b", 1, 1);
  RunToolFields(Course, Form, 1, fields, CountAfterField, CountComputation);
  EXPECT_EQ(Course.LocationX, 111);
  EXPECT_EQ(Course.LocationY, 222);
  EXPECT_EQ(Course.WaypointX, 3111);
  EXPECT_EQ(Course.WaypointY, 0);
  EXPECT_EQ(Computations, 1) << "Esc in field 4 still computes";
}

}  // namespace
