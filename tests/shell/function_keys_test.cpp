// The function keys of the main-screen entry with the screens they open:
// the planet choice, the double jump, the two tool forms and the reverse
// check, and how each hands the entry back.
#include <gtest/gtest.h>

#include "screen/console.h"
#include "shell/session.h"
#include "shell_fixture.h"

namespace {

using FunctionKeyTest = ShellTest;

const std::string End = ExtendedKey(79);
const std::string Esc = "\x1b";

// Planet k of the fixture lies at (1000 + k, 2000 + k).

TEST_F(FunctionKeyTest, F1OnALocationFieldFillsThePairAndGoesOnWithLocationY) {
  for (const std::string& before : {std::string(), std::string("\r")}) {
    SCOPED_TRACE(before.empty() ? "on LocationX" : "on LocationY");
    WriteDataFiles();
    EXPECT_EQ(RunShell(before + F(1) + End + "\r"), 0);
    EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{1500, 2500, 0, 0}));
    // The entry on LocationY waits with the planet's Y shown.
    EXPECT_EQ(Session.ActiveField, 2);
    EXPECT_EQ(WindowRowText(4), "       Current Location: X= 1500 Y= 2500");
    EXPECT_EQ(WindowRowText(14), "    Press ESC to exit or enter coordinates");
  }
}

TEST_F(FunctionKeyTest, F1ThenEscKeepsTheValueAndEndsTheEntry) {
  WriteDataFiles();
  // The typed 12 is dropped: the field keeps its stored value.
  EXPECT_EQ(RunShell("12" + F(1) + Esc + "7\r"), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{0, 7, 0, 0}));
  EXPECT_FALSE(Session.Leave);
  EXPECT_EQ(Session.ActiveField, 3);
}

TEST_F(FunctionKeyTest, F1OnDestinationXGoesOnWithDestinationY) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("\r\r" + F(1) + "5\r"), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{0, 0, 1005, 2005}));
  EXPECT_EQ(Session.ActiveField, 4);
}

TEST_F(FunctionKeyTest, F1OnDestinationYStartsTheRouteAtOnce) {
  WriteDataFiles();
  EXPECT_EQ(RunShell("100010001000" + F(1) + "5\r"), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{1000, 1000, 1005, 2005}));
  // Ended while the route was shown: the distance row is filled.
  EXPECT_EQ(WindowRowText(6), "  Distance:  1005.0 LY     Number of Jumps: 3");
  EXPECT_EQ(Session.ActiveField, 1);

  // Esc in the selection keeps the field's value and still starts the route.
  WriteDataFiles();
  Course = CourseState{};
  EXPECT_EQ(RunShell("100010001000" + F(1) + Esc), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{1000, 1000, 1000, 0}));
  EXPECT_EQ(WindowRowText(6), "  Distance:  1000.0 LY     Number of Jumps: 3");
}

TEST_F(FunctionKeyTest, F2StoresTheTypedNumberBeforeTheDoubleJump) {
  WriteDataFiles();
  // The space closes the double jump's result.
  EXPECT_EQ(RunShell("15" + F(2) + " "), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{15, 0, 0, 0}));
  EXPECT_EQ(WindowRowText(4), "       Current Location: X=   15 Y=    0");
  EXPECT_EQ(WindowRowText(14), "    Press ESC to exit or enter coordinates");

  // The digits stay typed; on DestinationX the next field is LocationY.
  WriteDataFiles();
  EXPECT_EQ(RunShell("12\r34\r15" + F(2) + " " + "\r9\r"), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{12, 9, 15, 0}));
  EXPECT_EQ(Session.ActiveField, 3);
}

TEST_F(FunctionKeyTest, F3AndF4KeepTheCoordinatesAndRestartAtLocationY) {
  struct { int Key; const char* Name; } tools[] = {{3, "direct jump"}, {4, "towards target"}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.Name);
    WriteDataFiles();
    Course = CourseState{};
    // On DestinationX with 5 typed: the tool changes a field and is left
    // with Esc, the entry then ends with the 5.
    EXPECT_EQ(RunShell("12\r34\r5" + F(tool.Key) + "777\r" + Esc + "\r9\r"), 0);
    EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{12, 9, 5, 0}));
    EXPECT_EQ(Session.ActiveField, 3);
    EXPECT_FALSE(Session.Leave);
  }
}

TEST_F(FunctionKeyTest, F5AndF6KeepTheCoordinatesAndTheField) {
  // The reverse check waits for a key, and so does the enhanced search's
  // out-of-range message for a course this long.
  struct { int Key; std::string Closing; } tools[] = {{5, " "}, {6, " "}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.Key);
    WriteDataFiles();
    Course = CourseState{};
    // On DestinationX: after the screen the entry goes on, and ActiveField
    // still names DestinationX, so DestinationY follows.
    EXPECT_EQ(RunShell("300030005" + F(tool.Key) + tool.Closing + "\r9\r"), 0);
    EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{3000, 3000, 5, 9}));
    EXPECT_EQ(Session.ActiveField, 1);
  }
}

// F2, F3 and F4 move ActiveField to the location; a further F1 or F2 in the
// same entry still acts on the field the cursor is on.
TEST_F(FunctionKeyTest, ASecondF2InOneEntryStoresIntoTheFieldBeingEdited) {
  WriteDataFiles();
  // On DestinationY: 4, then the double jump twice (a space closes each).
  EXPECT_EQ(RunShell("\r\r\r4" + F(2) + " " + F(2) + " "), 0);
  EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{0, 0, 0, 4})) << "the location keeps 0";
  EXPECT_EQ(WindowRowText(4), "       Current Location: X=    0 Y=    0");
  EXPECT_EQ(WindowRowText(5), "       Destination:      X=    0 Y=    4");
}

TEST_F(FunctionKeyTest, F1AfterAToolFillsThePairOfTheFieldBeingEdited) {
  // On DestinationX: a tool, left with Esc, then planet 500 at (1500, 2500).
  for (int tool : {2, 3, 4}) {
    SCOPED_TRACE("F" + std::to_string(tool));
    WriteDataFiles();
    Course = CourseState{};
    const std::string leaveTool = tool == 2 ? " " : Esc;
    EXPECT_EQ(RunShell("\r\r" + F(tool) + leaveTool + F(1) + End + "\r"), 0);
    EXPECT_EQ(CurrentCoordinates(), (MainCoordinates{0, 0, 1500, 2500}));
    EXPECT_EQ(Session.ActiveField, 4) << "DestinationY follows";
    EXPECT_EQ(WindowRowText(4), "       Current Location: X=    0 Y=    0");
    EXPECT_EQ(WindowRowText(5), "       Destination:      X= 1500 Y= 2500");
  }
}

}  // namespace
