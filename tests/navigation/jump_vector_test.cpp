// Choosing the jump vector for a slope from catsclaw.dat, and placing the
// last jump of a route with it.
#include <gtest/gtest.h>

#include <cerrno>

#include "navigation/navigation.h"
#include "support/navigation_fixtures.h"
#include "support/script_backend.h"
#include "support/run_program.h"
#include "support/course.h"

namespace {

// Records told apart by their WaypointOffsetX; landing offsets give the ratio.
constexpr JumpVectorRecord Ratio2{2, 0, 1, 2};
constexpr JumpVectorRecord Ratio3Quarters{3, 0, 4, 3};  // exact as a real
constexpr JumpVectorRecord RatioThird{4, 0, 3, 1};      // stored slope rounds up
constexpr JumpVectorRecord RatioSeventh{5, 0, 7, 1};    // stored slope rounds down
constexpr JumpVectorRecord RatioZero{6, 0, 1, 0};
// No table in these tests holds this record, so getting it back means the lookup left ChosenVector
// untouched.
constexpr JumpVectorRecord Sentinel{99, 99, 99, 99};

bool Same(const JumpVectorRecord& a, const JumpVectorRecord& b) {
  return a.WaypointOffsetX == b.WaypointOffsetX && a.WaypointOffsetY == b.WaypointOffsetY &&
         a.LandingOffsetX == b.LandingOffsetX && a.LandingOffsetY == b.LandingOffsetY;
}

// std::to_string turns the waypoint offsets into digits; streamed directly, byte-sized fields
// would print as characters.
std::string Describe(const JumpVectorRecord& r) {
  return "(" + std::to_string(r.WaypointOffsetX) + "," + std::to_string(r.WaypointOffsetY) +
         "," + std::to_string(r.LandingOffsetX) + "," + std::to_string(r.LandingOffsetY) + ")";
}

// The vector chosen for the course from (0, 0) by (dx, dy).
JumpVectorRecord ChooseFor(int16_t dx, int16_t dy) {
  // The order matters: the lookup works on the measured course, so both end points are set before
  // MeasureCourse and the lookup comes last. The sentinel is written after measuring, right before
  // the lookup, so whatever is returned is the work of this one lookup and not left over from an
  // earlier case.
  Course.LocationX = 0;
  Course.LocationY = 0;
  Course.DestinationX = dx;
  Course.DestinationY = dy;
  MeasureCourse(Course);
  Course.ChosenVector = Sentinel;
  LookupJumpVector(Course);
  return Course.ChosenVector;
}

TEST(LookupJumpVector, ChoosesByTheStoredSlope) {
  ResetNavigation();
  // The ratios fall from record to record, which the scan relies on. It starts at record 2, keeps
  // each record steeper than the slope and stops at the first that is not. An equal record is
  // taken itself, otherwise the one kept before it. For (1, 1) the slope is 1: ratio 2 is kept,
  // 3/4 stops the scan, and Ratio2 is chosen.
  UseTable({Placeholder, Ratio2, Ratio3Quarters, RatioThird, RatioSeventh, RatioZero});
  // Not a record of the table: this is what the lookup supplies when the very first compared
  // record already stops the scan, so that no steeper one has been kept.
  const JumpVectorRecord Vertical{0, 50, 0, 350};
  const struct {
    int16_t dx, dy;
    JumpVectorRecord chosen;
    const char* why;
  } cases[] = {
      {0, 300, Vertical, "no X difference: record 2 stops the scan, built-in record"},
      {0, 0, Vertical, "location equal to destination"},
      {0, -300, Vertical, "towards smaller Y"},
      {1, 3, Vertical, "steeper than record 2"},
      {1, 2, Ratio2, "equal ratio taken itself"},
      {-1, -2, Ratio2, "signs do not matter"},
      {1, 1, Ratio2, "between ratios 2 and 3/4: the steeper"},
      {4, 3, Ratio3Quarters, "3/4 is exact as a real: equal, taken"},
      {400, 299, Ratio3Quarters, "just below 3/4: the steeper neighbour, not the nearer"},
      {3, 1, Ratio3Quarters, "1/3 stored above 1/3: its record stops the scan unequal"},
      {-6, 2, Ratio3Quarters, "2/6 is the same stored slope"},
      {5, 1, RatioThird, "between 1/3 and 1/7"},
      {7, 1, RatioSeventh, "1/7 stored below 1/7: passed over, ratio 0 stops, 1/7 chosen"},
      {700, 99, RatioSeventh, "just below 1/7"},
      {300, 0, RatioZero, "slope 0 equals the last record"},
  };
  for (const auto& c : cases) {
    const JumpVectorRecord got = ChooseFor(c.dx, c.dy);
    EXPECT_TRUE(Same(got, c.chosen))
        << c.dx << "," << c.dy << ": " << c.why << ": got " << Describe(got);
  }
}

// A kept record is chosen only once a later record stops the scan. For (2, 1) the slope is 1/2;
// ratios 2 and 3/4 both lie above it, the table runs out, and the kept 3/4 is dropped.
TEST(LookupJumpVector, LeavesChosenVectorWhenNothingQualifies) {
  ResetNavigation();
  // The last record's ratio is above the slope: nothing found.
  UseTable({Placeholder, Ratio2, Ratio3Quarters});
  EXPECT_TRUE(Same(ChooseFor(2, 1), Sentinel));
  // A table of one record compares nothing.
  UseTable({Ratio2});
  // Even a vertical course does not get the built-in record here, because that too needs a
  // compared record to stop the scan.
  EXPECT_TRUE(Same(ChooseFor(0, 100), Sentinel));
  EXPECT_TRUE(Same(ChooseFor(100, 0), Sentinel));
}

TEST(LookupJumpVector, RecordsWithoutXLandingArePassedOver) {
  ResetNavigation();
  // A broken record after the first: neither compared, kept nor chosen.
  constexpr JumpVectorRecord Broken{7, 7, 0, 0};
  // With a landing X of 0 there is no ratio to form, even though the landing Y looks like a full
  // vertical jump.
  constexpr JumpVectorRecord BrokenVertical{8, 8, 0, 350};
  // Broken records stand before, between and after the good ones. For (5, 1), slope 0.2, the scan
  // skips Broken, keeps 2, skips BrokenVertical, keeps 1/3 and stops at 0, giving RatioThird. For
  // (0, 100) Ratio2 still counts as the first compared record, so the built-in one is chosen.
  UseTable({Placeholder, Broken, Ratio2, BrokenVertical, RatioThird, RatioZero, Broken});
  const JumpVectorRecord Vertical{0, 50, 0, 350};
  EXPECT_TRUE(Same(ChooseFor(0, 100), Vertical));
  EXPECT_TRUE(Same(ChooseFor(1, 3), Vertical));
  EXPECT_TRUE(Same(ChooseFor(1, 2), Ratio2));
  EXPECT_TRUE(Same(ChooseFor(1, 1), Ratio2));
  EXPECT_TRUE(Same(ChooseFor(5, 1), RatioThird));
  EXPECT_TRUE(Same(ChooseFor(5, 0), RatioZero));
  // Only broken records after the first: nothing found.
  UseTable({Placeholder, Broken, BrokenVertical});
  EXPECT_TRUE(Same(ChooseFor(0, 100), Sentinel));
}

TEST(LookupJumpVector, ReadsTheFileAnewAtEveryCall) {
  ResetNavigation();
  const std::string path = UseTable({Placeholder, Ratio2, RatioZero});
  EXPECT_TRUE(Same(ChooseFor(4, 3), Ratio2));
  // Same path, new contents. A table remembered from the first call would give Ratio2 again,
  // whereas the fresh one holds 3/4, equal to the slope.
  WriteFile(path, TableBytes({Placeholder, Ratio3Quarters, RatioZero}));
  EXPECT_TRUE(Same(ChooseFor(4, 3), Ratio3Quarters));
}

TEST(LookupJumpVector, ReadsLittleEndianSixByteRecords) {
  ResetNavigation();
  // Record 2: waypoint (200, 7), landing (-1, -2): ratio 2, equal to the
  // slope 2, so taken with its fields decoded.
  std::string bytes(6, '\0');
  // The explicit length 6 keeps the whole record; for the second record below, which contains zero
  // bytes, the literal would otherwise end early.
  bytes += std::string("\xC8\x07\xFF\xFF\xFE\xFF", 6);
  UseTableFile(bytes);
  const JumpVectorRecord got = ChooseFor(10, 20);
  EXPECT_TRUE(Same(got, JumpVectorRecord{200, 7, -1, -2})) << Describe(got);
  // Ratio 0, taken for the slope 0.
  bytes = std::string(6, '\0') + std::string("\xC8\xFF\x10\x27\x00\x00", 6);
  UseTableFile(bytes);
  const JumpVectorRecord zero = ChooseFor(10, 0);
  // The waypoint bytes are unsigned, so FF reads as 255, while the landing words are signed, as
  // the -1 and -2 above show.
  EXPECT_TRUE(Same(zero, JumpVectorRecord{200, 255, 10000, 0})) << Describe(zero);
}

// The fatal I/O error rule: the program ends with the error number.
int LookupStatus() {
  try {
    LookupJumpVector(Course);
  } catch (const ProgramEnded& ended) {
    return ended.Status;
  }
  // Returned when the lookup comes back normally; it differs from both statuses expected below.
  return -1;
}

TEST(LookupJumpVector, FileFailuresEndTheProgram) {
  ResetNavigation();
  UseTableFile("");
  EXPECT_EQ(LookupStatus(), 100) << "an empty table: the first read runs past the end";
  UseTableFile(TableBytes({Placeholder}) + "\x01\x02");
  // LookupStatus does not measure the course, so the slope is set by hand. Record 1 is whole and
  // record 2 has two of its six bytes.
  Course.Slope = 0;
  EXPECT_EQ(LookupStatus(), 100) << "a record cut short";
  JumpVectorFilePath = "/nonexistent-folder/catsclaw.dat";
  EXPECT_EQ(LookupStatus(), ENOENT);
}

// The landing offset is taken back from the destination against the direction of travel, then the
// waypoint offset is added forward from the jump point. In the first case X runs negative: 1000 +
// 159 = 1159, then 1159 - 10 = 1149; Y runs positive: 1000 - 318 = 682, then 682 + 20 = 702.
TEST(PlaceLastJump, PutsTheJumpBackFromTheDestination) {
  ResetNavigation();
  const struct {
    bool negativeX, negativeY;
    JumpVectorRecord vector;
    int16_t jumpX, jumpY, wayX, wayY;
  } cases[] = {
      {true, false, {10, 20, 159, 318}, 1159, 682, 1149, 702},
      {false, false, {10, 20, 159, 318}, 841, 682, 851, 702},
      {false, true, {0, 50, 0, 350}, 1000, 1350, 1000, 1300},
      {true, true, {255, 255, 300, 180}, 1300, 1180, 1045, 925},
  };
  for (const auto& c : cases) {
    Course.DestinationX = 1000;
    Course.DestinationY = 1000;
    Course.NegativeX = c.negativeX;
    Course.NegativeY = c.negativeY;
    Course.ChosenVector = c.vector;
    PlaceLastJump(Course);
    EXPECT_EQ(Course.JumpPointX, c.jumpX);
    EXPECT_EQ(Course.JumpPointY, c.jumpY);
    EXPECT_EQ(Course.WaypointX, c.wayX);
    EXPECT_EQ(Course.WaypointY, c.wayY);
  }
}

}  // namespace
