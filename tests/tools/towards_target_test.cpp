// The jump towards a target: the table jump with the course's signs, the
// distance row, the start field, and the report entry.
#include <gtest/gtest.h>

#include "tools_fixture.h"
#include "tools/towards_target.h"
#include "support/course.h"

namespace {

class TowardsTargetTest : public ToolsTest {
 protected:
  // Opens the tool on field 1 with location and target taken over from the
  // main screen, finishes the four fields with Enter and leaves with Esc.
  void RunJump(int lx, int ly, int tx, int ty) {
    Course.LocationX = static_cast<int16_t>(lx);
    Course.LocationY = static_cast<int16_t>(ly);
    Course.DestinationX = static_cast<int16_t>(tx);
    Course.DestinationY = static_cast<int16_t>(ty);
    Context.ActiveField = 1;
    Context.Report.Enabled = true;
    StartMainPanel("\r\r\r\r\x1b");
    ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
  }
};

// Location, target, expected waypoint and expected landing point, then the distance from landing
// point to target as text with one decimal.
struct TargetCase {
  const char* Name;
  int Lx, Ly, Tx, Ty;
  int Wx, Wy, Jx, Jy;
  const char* Remaining;
};

TEST_F(TowardsTargetTest, TableJumpsWithTheCoursesSigns) {
  const TargetCase cases[] = {
      {"a target closer than one jump is overshot", 1000, 1000, 1100, 1000, 1021, 1000, 1350,
       1000, "250.0"},
      {"lower left subtracts on both axes", 2000, 2000, 1440, 1580, 1980, 1985, 1720, 1790,
       "350.0"},
      {"lower right subtracts on Y only", 2000, 2000, 2560, 1580, 2020, 1985, 2280, 1790,
       "350.0"},
      {"upper left subtracts on X only", 2000, 2000, 1720, 2210, 1980, 2015, 1720, 2210, "0.0"},
      {"straight above takes the vertical record", 1000, 1000, 1000, 1300, 1000, 1050, 1000,
       1350, "50.0"},
      {"straight below goes along -Y", 1000, 1000, 1000, 700, 1000, 950, 1000, 650, "50.0"},
      {"the location itself takes the vertical record", 1000, 1000, 1000, 1000, 1000, 1050,
       1000, 1350, "350.0"},
      {"steeper than the table's steepest record", 1000, 1000, 1010, 1300, 1000, 1050, 1000,
       1350, "51.0"},
      // 4/3 is stored rounded up, so its record stops the scan without being
      // equal and the steeper one before it is taken.
      {"a slope stored above its record's ratio", 2000, 2000, 1790, 2280, 1982, 2030, 1820,
       2300, "36.1"},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetState();
    RunJump(c.Lx, c.Ly, c.Tx, c.Ty);
    EXPECT_EQ(WorkCells(28, 4, 12), Int4(c.Wx) + " Y= " + Int4(c.Wy));
    EXPECT_EQ(WorkCells(28, 5, 12), Int4(c.Jx) + " Y= " + Int4(c.Jy));
    EXPECT_EQ(Course.JumpPointX, c.Jx);
    EXPECT_EQ(Course.JumpPointY, c.Jy);
    EXPECT_EQ(WorkRow(6), "        Distance to target:  " + PadLeft(c.Remaining, 4) +
                              std::string(44 - 29 - std::max<size_t>(4, strlen(c.Remaining)), ' '));
    EXPECT_EQ(Report(), "*Hyperjump in the direction of (" + Int4(c.Tx) + ";" + Int4(c.Ty) +
                            "):\r\n     position: (" + Int4(c.Lx) + ";" + Int4(c.Ly) +
                            ") way point: (" + Int4(c.Wx) + ";" + Int4(c.Wy) +
                            ") destination: (" + Int4(c.Jx) + ";" + Int4(c.Jy) +
                            ")\r\n     distance to target: " + PadLeft(c.Remaining, 4) +
                            " LY\r\n\r\n");
  }
}

TEST_F(TowardsTargetTest, FormBeforeTheFirstComputation) {
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Course.DestinationX = 1300;
  Course.DestinationY = 1400;
  Course.WaypointX = 17;
  StartMainPanel("\x1b");
  ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
  EXPECT_EQ(WorkRow(1), "            Jump Towards Target             ");
  EXPECT_EQ(WorkRow(2), "      Current Location: X= 1000 Y= 1000     ");
  EXPECT_EQ(WorkRow(3), "      Target:           X= 1300 Y= 1400     ");
  EXPECT_EQ(WorkRow(4), "      Way Point:        X=    0 Y=    0     ");
  EXPECT_EQ(WorkRow(6), "        Distance to target:  500.0          ");
  // The waypoint starts on the location.
  EXPECT_EQ(Course.WaypointX, 1000);
  EXPECT_EQ(Report(), "");
}

TEST_F(TowardsTargetTest, StartsOnTheFieldActiveFieldNames) {
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Context.ActiveField = 3;  // the main screen's destination X field
  Context.Report.Enabled = true;
  StartMainPanel("1100" "1000" "\x1b");
  ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
  EXPECT_EQ(Course.DestinationX, 1100);
  EXPECT_EQ(Course.DestinationY, 1000);
  EXPECT_EQ(Course.LocationX, 1000);
  EXPECT_EQ(WorkCells(28, 5, 12), "1350 Y= 1000");
  EXPECT_EQ(WorkRow(6), "        Distance to target:  250.0          ");
  EXPECT_NE(Report().find("position: (1000;1000) way point: (1021;1000)"), std::string::npos);
}

TEST_F(TowardsTargetTest, DistanceRowIsRewrittenAfterEachFieldButNotRecomputed) {
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Course.DestinationX = 1300;
  Course.DestinationY = 1400;
  // A wrong key in field 1, then a new target in field 3, then Esc in field 4.
  StartMainPanel("x\r" "\r" "2000");
  try {
    ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
  } catch (const ProgramEnded&) {
  }
  // Still the distance of the start, though the target changed since.
  EXPECT_EQ(WorkRow(6), "        Distance to target:  500.0          ");
  EXPECT_EQ(Course.DestinationX, 2000);
  EXPECT_EQ(WorkRow(5), "      Destination:      X=    0 Y=    0     ");
}

TEST_F(TowardsTargetTest, EscInFieldFourStillComputesAndReports) {
  Course.LocationX = 1000;
  Course.LocationY = 1000;
  Course.DestinationX = 1100;
  Course.DestinationY = 1000;
  Context.ActiveField = 4;
  Context.Report.Enabled = true;
  StartMainPanel("\x1b");
  ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
  EXPECT_EQ(WorkCells(28, 5, 12), "1350 Y= 1000");
  EXPECT_NE(Report().find("distance to target: 250.0 LY"), std::string::npos);
}

TEST_F(TowardsTargetTest, EscInTheFirstThreeFieldsDoesNotCompute) {
  for (int field = 1; field <= 3; ++field) {
    SCOPED_TRACE(field);
    ResetState();
    Course.LocationX = 1000;
    Course.DestinationX = 1100;
    Context.ActiveField = static_cast<int16_t>(field);
    Context.Report.Enabled = true;
    StartMainPanel("\x1b");
    ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
    EXPECT_EQ(WorkRow(5), "      Destination:      X=    0 Y=    0     ");
    EXPECT_EQ(Report(), "");
  }
}

TEST_F(TowardsTargetTest, PlanetPickInFieldThreeMakesItTheTarget) {
  PlanetTable[42] = {1440, 1580, {}};
  Course.LocationX = 2000;
  Course.LocationY = 2000;
  Context.ActiveField = 3;
  Context.Report.Enabled = true;
  StartMainPanel(F(1) + "42\r" + "\r" + "\x1b");
  ComputeJumpTowardsTarget(Course, Context.ActiveField, Context.Report);
  EXPECT_EQ(Course.DestinationX, 1440);
  EXPECT_EQ(Course.DestinationY, 1580);
  EXPECT_EQ(WorkRow(3), "      Target:           X= 1440 Y= 1580     ");
  EXPECT_EQ(WorkCells(28, 5, 12), "1720 Y= 1790");
  EXPECT_NE(Report().find("*Hyperjump in the direction of (1440;1580):"), std::string::npos);
}

}  // namespace
