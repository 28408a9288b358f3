// The direct jump: the jump test with its limits, the landing rounded on
// the absolute coordinate, the landing distance and the report entry.
#include <gtest/gtest.h>

#include "numbers/jump_rules.h"
#include "tools_fixture.h"
#include "tools/direct_jump.h"
#include "support/course.h"

namespace {

class DirectJumpTest : public ToolsTest {
 protected:
  // Types location and waypoint into the four fields, lets the tool
  // compute, and leaves with Esc in field 1.
  void RunJump(int lx, int ly, int wx, int wy, const std::string& extra = "\x1b") {
    Context.Report.Enabled = true;
    StartMainPanel(Typed(lx) + Typed(ly) + Typed(wx) + Typed(wy) + extra);
    ComputeDirectJump(Course, Context.Report);
  }
};

struct JumpCase {
  int Lx, Ly, Wx, Wy;
  int LandingX, LandingY;
  const char* Distance;
};

TEST_F(DirectJumpTest, LandingPointsAndDistances) {
  const JumpCase cases[] = {
      {2000, 2000, 2030, 2040, 2210, 2280, "350.0"},
      // Ties go to the even absolute coordinate: 1017.5 -> 1018, 1018.5 -> 1018.
      {1000, 1000, 1002, 1040, 1018, 1350, "350.5"},
      {1001, 1000, 1003, 1040, 1018, 1350, "350.4"},
      // The sum of squares (34 600) lies above the 16-bit range.
      {1000, 1000, 1150, 1110, 1282, 1207, "349.8"},
      // The two limits differ: 160 along X, 140 along Y.
      {1000, 1000, 1160, 1000, 1350, 1000, "350.0"},
      {1000, 1000, 1161, 1000, 1000, 1000, "0.0"},
      {1000, 1000, 1000, 1140, 1000, 1350, "350.0"},
      {1000, 1000, 1000, 1141, 1000, 1000, "0.0"},
      {1000, 1000, 1000, 860, 1000, 650, "350.0"},
      {1000, 1000, 840, 1000, 650, 1000, "350.0"},
      {1000, 1000, 1000, 859, 1000, 1000, "0.0"},
      // Longer than 21 LY is needed.
      {1000, 1000, 1022, 1000, 1350, 1000, "350.0"},
      {1000, 1000, 1021, 1000, 1000, 1000, "0.0"},
      {1000, 1000, 1000, 1000, 1000, 1000, "0.0"},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from (" << c.Lx << "," << c.Ly << ") waypoint ("
                                    << c.Wx << "," << c.Wy << ")");
    ResetState();
    RunJump(c.Lx, c.Ly, c.Wx, c.Wy);
    EXPECT_EQ(WorkCells(28, 5, 4), Int4(c.LandingX));
    EXPECT_EQ(WorkCells(36, 5, 4), Int4(c.LandingY));
    EXPECT_EQ(Course.OffsetX, std::abs(c.LandingX - c.Lx));
    EXPECT_EQ(Course.OffsetY, std::abs(c.LandingY - c.Ly));
    EXPECT_EQ(Report(), "* Hyperjump with given waypoint (" + Int4(c.Wx) + ";" + Int4(c.Wy) +
                            "):\r\n     Position: (" + Int4(c.Lx) + ";" + Int4(c.Ly) +
                            ") Destination: (" + Int4(c.LandingX) + ";" + Int4(c.LandingY) +
                            ") Distance: " + PadLeft(c.Distance, 4) + " LY\r\n\r\n");
  }
}

TEST_F(DirectJumpTest, JumpFactorAndLandingRule) {
  // 350 / 40 is exact; 350 / 186 is stored as a real.
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(2, 40)), 8.75L);
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(150, 110)),
            static_cast<long double>(JumpFactor(186)));
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(21, 0)), 0.0L);
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(-160, 0)), 2.1875L);  // 350 / 160
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(0, -141)), 0.0L);
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(-161, 5)), 0.0L);
  EXPECT_EQ(DirectJumpLanding(Real(8.75L), 2, 1000), 1018);
  EXPECT_EQ(DirectJumpLanding(Real(8.75L), 2, 1001), 1018);
  EXPECT_EQ(DirectJumpLanding(Real(8.75L), -2, 1000), 982);
  EXPECT_EQ(DirectJumpLanding(Real(8.75L), -2, 1001), 984);
  EXPECT_EQ(DirectJumpLanding(Real(0.0L), 55, 1234), 1234);
}

TEST_F(DirectJumpTest, WaypointAcrossTheWholeMapGivesNoJump) {
  // Planets at the ends of the 16-bit map: the offset wraps to -32768 on
  // both axes, whose squares sum to 2^31, beyond a 32-bit integer.
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(-32768, -32768)), 0.0L);
  EXPECT_EQ(static_cast<long double>(DirectJumpFactor(32767, -32768)), 0.0L);
  PlanetTable[1] = {-32768, -32768, {}};
  PlanetTable[2] = {0, 0, {}};
  Context.Report.Enabled = true;
  StartMainPanel(F(1) + "1\r" + F(1) + "2\r" + "\x1b");
  ComputeDirectJump(Course, Context.Report);
  // Each number takes the columns it needs, over the " Y" between them.
  EXPECT_EQ(WorkCells(28, 5, 14), "-32768= -32768");
  EXPECT_EQ(Course.OffsetX, 0);
  EXPECT_EQ(static_cast<long double>(Course.Distance), 0.0L);
  EXPECT_EQ(Report(),
            "* Hyperjump with given waypoint (   0;   0):\r\n"
            "     Position: (-32768;-32768) Destination: (-32768;-32768) Distance:  0.0 LY\r\n\r\n");
}

TEST_F(DirectJumpTest, TheFormDuringAndAfterTheJump) {
  RunJump(2000, 2000, 2030, 2040);
  EXPECT_EQ(WorkRow(1), "                Direct Jump                 ");
  EXPECT_EQ(WorkRow(3), "      Current Location: X= 2000 Y= 2000     ");
  EXPECT_EQ(WorkRow(4), "      Current Waypoint: X= 2030 Y= 2040     ");
  EXPECT_EQ(WorkRow(5), "      Destination:      X= 2210 Y= 2280     ");
  EXPECT_EQ(Course.LocationX, 2000);
  EXPECT_EQ(Course.WaypointY, 2040);
  EXPECT_EQ(static_cast<long double>(Course.Distance), 350.0L);
}

TEST_F(DirectJumpTest, StartsWithTheWaypointOnTheLocation) {
  Course.LocationX = 1500;
  Course.LocationY = 700;
  Course.WaypointX = 9;
  Context.ActiveField = 3;  // not the tool's start field
  Context.Report.Enabled = true;
  StartMainPanel("\r\r\r\r\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(WorkRow(4), "      Current Waypoint: X= 1500 Y=  700     ");
  EXPECT_EQ(WorkRow(5), "      Destination:      X= 1500 Y=  700     ");
  EXPECT_EQ(Report(),
            "* Hyperjump with given waypoint (1500; 700):\r\n"
            "     Position: (1500; 700) Destination: (1500; 700) Distance:  0.0 LY\r\n\r\n");
}

TEST_F(DirectJumpTest, EscInFieldFourStillReports) {
  Context.Report.Enabled = true;
  // Field 4 is left with Esc: its previous value counts, the location's Y
  // as the waypoint took it over when the tool opened.
  Course.LocationX = 2000;
  Course.LocationY = 2000;
  StartMainPanel("\r\r" "2030" "\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(WorkCells(28, 5, 12), "2350 Y= 2000");
  EXPECT_EQ(Report(),
            "* Hyperjump with given waypoint (2030;2000):\r\n"
            "     Position: (2000;2000) Destination: (2350;2000) Distance: 350.0 LY\r\n\r\n");
  EXPECT_EQ(Context.ActiveField, 1);
}

TEST_F(DirectJumpTest, EscInTheFirstThreeFieldsDoesNotReport) {
  const std::string lead[] = {"", "2000", "2000" "2000"};
  for (const std::string& keys : lead) {
    ResetState();
    Context.Report.Enabled = true;
    StartMainPanel(keys + "\x1b");
    ComputeDirectJump(Course, Context.Report);
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(WorkRow(5), "      Destination:      X=    0 Y=    0     ");
  }
}

TEST_F(DirectJumpTest, NoReportWhenReportingIsOff) {
  StartMainPanel("2000" "2000" "2030" "2040" "\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(WorkCells(28, 5, 4), "2210");
  EXPECT_EQ(Report(), "");
}

TEST_F(DirectJumpTest, MessageRowIsBlankedAfterTheFirstThreeFieldsOnly) {
  // A wrong key in field 2 is removed when the field is done.
  StartMainPanel("2000" "x" "2000" "2030" "x" "2040" "\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(WorkRow(6), std::string(44, ' '));
  // In field 4 it stays (here the tool is left there with Esc).
  ResetState();
  StartMainPanel("2000" "2000" "2030" "x" "\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(WorkRow(6), "      Error! Please reenter or press ESC!   ");
}

TEST_F(DirectJumpTest, PlanetPickMakesThePlanetTheWaypoint) {
  PlanetTable[7] = {2030, 2040, {}};
  // From field 3 the loop goes on with field 4.
  Context.Report.Enabled = true;
  StartMainPanel("2000" "2000" + F(1) + "7\r" + "\r" + "\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(Course.WaypointX, 2030);
  EXPECT_EQ(Course.WaypointY, 2040);
  EXPECT_EQ(Course.DestinationX, 2030) << "the main screen restores the destination";
  EXPECT_EQ(WorkCells(28, 5, 12), "2210 Y= 2280");
  EXPECT_NE(Report().find("(2210;2280) Distance: 350.0 LY"), std::string::npos);

  // From field 4 it computes at once.
  ResetState();
  PlanetTable[7] = {2030, 2040, {}};
  Context.Report.Enabled = true;
  StartMainPanel("2000" "2000" "\r" + F(1) + "7\r" + "\x1b");
  ComputeDirectJump(Course, Context.Report);
  EXPECT_EQ(WorkCells(28, 4, 12), "2030 Y= 2040");
  EXPECT_EQ(WorkCells(28, 5, 12), "2210 Y= 2280");
  EXPECT_EQ(Report(),
            "* Hyperjump with given waypoint (2030;2040):\r\n"
            "     Position: (2000;2000) Destination: (2210;2280) Distance: 350.0 LY\r\n\r\n");
}

}  // namespace
