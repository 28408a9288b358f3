// Our jump-vector table: the generated table keeps every rule, checked here
// against the jump model written out afresh; the checker names the records
// of broken tables; the tool's command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "numbers/jump_rules.h"
#include "lib/jump_model.h"
#include "lib/jump_table.h"
#include "run_tool.h"
#include "support/run_program.h"

namespace {

// The exact-landing search's examination of one candidate, step by step.
struct Examined {
  // The landing offset as whole numbers, each rounded from the product after it was stored as a
  // Real.
  long long X = 0, Y = 0;
  bool Refused = false;
  long double Products[4] = {};  // k*a, k*b in extended, then as stored reals
};

Examined ExamineCandidate(int a, int b) {
  const Real k = JumpFactor(std::llrint(std::sqrt(static_cast<long double>(a * a + b * b))));
  const Real ly = k * static_cast<long double>(b);
  const Real lx = k * static_cast<long double>(a);
  Examined e;
  e.Y = std::llrint(static_cast<long double>(ly));
  e.X = std::llrint(static_cast<long double>(lx));
  e.Refused = !RoundsWithoutDoubt(lx) || !RoundsWithoutDoubt(ly);
  e.Products[0] = k * static_cast<long double>(a);
  e.Products[1] = k * static_cast<long double>(b);
  e.Products[2] = lx;
  e.Products[3] = ly;
  return e;
}

// Demands that all four products stay more than LandingMargin away from a half, so neither the
// extended nor the stored form can round the other way. A product of 12.5 has distance 0 and
// fails; 10.0 has distance 0.5 and passes.
bool ClearOfHalves(const Examined& e) {
  for (long double p : e.Products)
    if (std::fabs(p - std::floor(p) - 0.5L) <= LandingMargin) return false;
  return true;
}

// The direct jump's landing point from a location with a waypoint, step by
// step: limits, rounded length, the factor stored as a real, the absolute
// coordinate rounded ties to even.
std::pair<long long, long long> DirectJump(int locationX, int locationY, int waypointX,
                                           int waypointY) {
  const long dx = waypointX - locationX, dy = waypointY - locationY;
  // Stays 0 when the offset is outside the limits, so such a jump lands on its own starting point.
  Real jumpFactor = 0.0L;
  if (WithinDirectJumpLimits(dx, dy))
    jumpFactor = JumpFactor(std::llrint(std::sqrt(static_cast<long double>(dx * dx + dy * dy))));
  // The location is added before rounding, unlike in ExamineCandidate, which rounds the bare
  // offset. For a product at an exact half the two can differ, depending on whether the start is
  // even or odd.
  return {std::llrint(jumpFactor * static_cast<long double>(dx) + locationX),
          std::llrint(jumpFactor * static_cast<long double>(dy) + locationY)};
}

// Built on the first call and then shared by the tests. It is handed out as const, so a test that
// wants a broken table has to copy it first.
const std::vector<JumpVectorRecord>& Table() {
  static const std::vector<JumpVectorRecord> table = BuildJumpTable();
  return table;
}

// Ratio of p strictly above that of q, as fractions.
bool Steeper(const JumpVectorRecord& p, const JumpVectorRecord& q) {
  // Cross-multiplies instead of dividing, which keeps the comparison exact: slope 1/3 against 1/7
  // becomes 1 * 7 > 1 * 3. This holds only while both LandingOffsetX values are positive.
  return static_cast<long>(p.LandingOffsetY) * q.LandingOffsetX >
         static_cast<long>(q.LandingOffsetY) * p.LandingOffsetX;
}

// The reduced slope with Y first, so (350, 50) becomes {1, 7} and (350, 0) becomes {0, 1}. At
// least one argument must be nonzero, or the divisor g would be 0.
std::pair<int, int> Direction(long long x, long long y) {
  const long long g = std::gcd(x, y);
  return {static_cast<int>(y / g), static_cast<int>(x / g)};
}

using Found = std::set<std::pair<long, std::string>>;

// Sends the records through their byte form, as a file would hold them, and keeps only record
// number and rule. Being a set, the result ignores the order of the reports and any repeats.
Found Problems(const std::vector<JumpVectorRecord>& records) {
  Found found;
  for (const TableProblem& p : CheckJumpTable(EncodeJumpTable(records), StartRange::Sample))
    found.insert({p.Record, p.Rule});
  return found;
}

}  // namespace

TEST(JumpTable, GeneratedTablePassesEveryCheckFromEveryStart) {
  // Tries every start, where the tests of broken tables make do with StartRange::Sample.
  const auto problems = CheckJumpTable(EncodeJumpTable(Table()), StartRange::Every);
  for (const TableProblem& p : problems) ADD_FAILURE() << DescribeProblem(p);
  EXPECT_TRUE(problems.empty());
}

TEST(JumpTable, LayoutOrderAndLimits) {
  const auto& t = Table();
  ASSERT_GE(t.size(), 2u);
  const JumpVectorRecord& first = t.front();
  EXPECT_EQ(0, first.WaypointOffsetX + first.WaypointOffsetY + first.LandingOffsetX +
                   first.LandingOffsetY);
  // Index 0 is the placeholder, which the rules for real records do not fit. Records are numbered
  // from 1 in messages, hence i + 1.
  for (size_t i = 1; i < t.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    const JumpVectorRecord& r = t[i];
    EXPECT_GE(r.LandingOffsetX, 1);
    EXPECT_GE(r.LandingOffsetY, 0);
    EXPECT_LE(r.WaypointOffsetX, 160);
    EXPECT_LE(r.WaypointOffsetY, 140);
    // 441 is 21 squared, so the waypoint must be farther than 21: (22, 0) gives 484 and passes,
    // while (21, 0) does not.
    EXPECT_GT(r.WaypointOffsetX * r.WaypointOffsetX + r.WaypointOffsetY * r.WaypointOffsetY, 441);
    // The first real record has only the placeholder before it, whose landing offset gives no
    // ratio to compare. From then on the slope must fall strictly, which also rules out two
    // records for one direction.
    if (i >= 2) {
      EXPECT_TRUE(Steeper(t[i - 1], r));
    }
  }
  EXPECT_EQ(0, t.back().LandingOffsetY);
  // The flat direction with the shortest waypoint that reaches it soundly.
  EXPECT_EQ(22, t.back().WaypointOffsetX);
  EXPECT_EQ(0, t.back().WaypointOffsetY);
  EXPECT_EQ(350, t.back().LandingOffsetX);
}

TEST(JumpTable, EveryRecordLandsByTheSearchAndTheDirectJump) {
  // Runs of neighbouring values, so even and odd starts both occur, at the low end, around zero
  // and over the map, and at the high end. The last run stops at 32767 - 160 so that a start plus
  // the longest X offset still fits in 16 bits.
  const std::vector<int> starts = [] {
    std::vector<int> s;
    for (int v = -32768; v < -32768 + 64; ++v) s.push_back(v);
    for (int v = -64; v <= 4000; ++v) s.push_back(v);
    for (int v = 32767 - 160 - 64; v <= 32767 - 160; ++v) s.push_back(v);
    return s;
  }();
  const int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  const auto& t = Table();
  for (size_t i = 1; i < t.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    const JumpVectorRecord& r = t[i];
    // The record is first compared with the search's own result. The asserts stop the test here,
    // before thousands of jumps are tried with a record that is already wrong.
    const Examined e = ExamineCandidate(r.WaypointOffsetX, r.WaypointOffsetY);
    ASSERT_FALSE(e.Refused);
    ASSERT_EQ(r.LandingOffsetX, e.X);
    ASSERT_EQ(r.LandingOffsetY, e.Y);
    ASSERT_TRUE(ClearOfHalves(e));
    // A jump placed backwards from a destination, as the main route does,
    // lands on it from every start, on every mirrored course.
    for (const auto& sign : signs) {
      for (size_t s = 0; s < starts.size(); ++s) {
        // Y walks the list from the far end while X walks it from the near end. Each axis meets
        // every start, and low values pair with high ones, without trying all combinations.
        const int startX = starts[s], startY = starts[starts.size() - 1 - s];
        const auto landing = DirectJump(startX, startY, startX + sign[0] * r.WaypointOffsetX,
                                        startY + sign[1] * r.WaypointOffsetY);
        ASSERT_EQ(startX + sign[0] * r.LandingOffsetX, landing.first) << "from " << startX;
        ASSERT_EQ(startY + sign[1] * r.LandingOffsetY, landing.second) << "from " << startY;
      }
    }
  }
}

TEST(JumpTable, OneRecordPerSoundDirectionNearest350) {
  // Every sound waypoint offset within the direct jump's limits, by direction.
  struct Best {
    // Starts larger than any real error, so the first sound candidate for a direction always
    // replaces it.
    long double LengthError = 1e9L;
    int WaypointSquared = 0;
  };
  std::map<std::pair<int, int>, Best> best;
  for (int a = 1; a <= DirectJumpLimits::MaxOffsetX; ++a) {
    for (int b = 0; b <= DirectJumpLimits::MaxOffsetY; ++b) {
      if (!WithinDirectJumpLimits(a, b)) continue;
      const Examined e = ExamineCandidate(a, b);
      // Applies the same two conditions that the test above demands of each record, so both tests
      // mean the same thing by a sound waypoint.
      if (e.Refused || !ClearOfHalves(e)) continue;
      const long double error =
          std::fabs(std::sqrt(static_cast<long double>(e.X * e.X + e.Y * e.Y)) - 350);
      Best& d = best[Direction(e.X, e.Y)];
      // The exact comparison of errors is deliberate: equal landing offsets go through the same
      // calculation and give identical values. The tie then goes to the shorter waypoint, so for
      // landing (350, 0) a waypoint of 22 with square 484 beats one of 25 with square 625.
      if (error < d.LengthError || (error == d.LengthError && a * a + b * b < d.WaypointSquared))
        d = {error, a * a + b * b};
    }
  }
  const auto& t = Table();
  // Equal counts, with the placeholder left out, together with the lookups below show that no
  // direction is missing and none is extra.
  ASSERT_EQ(best.size(), t.size() - 1);
  for (size_t i = 1; i < t.size(); ++i) {
    const JumpVectorRecord& r = t[i];
    SCOPED_TRACE("record " + std::to_string(i + 1));
    const auto d = best.find(Direction(r.LandingOffsetX, r.LandingOffsetY));
    ASSERT_NE(d, best.end());
    const long x = r.LandingOffsetX, y = r.LandingOffsetY;
    EXPECT_EQ(d->second.LengthError, std::fabs(std::sqrt(static_cast<long double>(x * x + y * y)) - 350));
    // Compares squared lengths, not the offsets themselves, so another waypoint of the same length
    // would be accepted too.
    EXPECT_EQ(d->second.WaypointSquared,
              r.WaypointOffsetX * r.WaypointOffsetX + r.WaypointOffsetY * r.WaypointOffsetY);
  }
}

TEST(JumpTable, KnownDirectionsAndRefusedHalves) {
  std::map<std::pair<int, int>, JumpVectorRecord> byDirection;
  for (size_t i = 1; i < Table().size(); ++i)
    byDirection[Direction(Table()[i].LandingOffsetX, Table()[i].LandingOffsetY)] = Table()[i];
  // The diagonal and the slopes 1/3 and 1/7 have their records.
  for (auto ratio : {std::pair{1, 1}, std::pair{1, 3}, std::pair{1, 7}})
    EXPECT_TRUE(byDirection.count(ratio)) << ratio.first << "/" << ratio.second;
  // Indexing a map inserts an all-zero record when the key is absent; the count check above has
  // already reported that case for {1, 7}.
  const JumpVectorRecord seventh = byDirection[{1, 7}];
  EXPECT_EQ(350, seventh.LandingOffsetX);
  EXPECT_EQ(50, seventh.LandingOffsetY);

  // (30, 18): k = 10 exactly, landing (300, 180) without doubt.
  EXPECT_TRUE(RecordLandsSoundly({30, 18, 300, 180}));
  // (1, 28): k = 12.5; the search accepts Lx = 12.5 (rounded down to 12), but
  // the direct jump rounds the absolute coordinate: from an odd start it moves
  // 13. Such a record would hold only from even starts.
  std::string rule, detail;
  EXPECT_FALSE(ExamineCandidate(1, 28).Refused);
  EXPECT_FALSE(RecordLandsSoundly({1, 28, 12, 350}, &rule, &detail));
  EXPECT_EQ("rounding doubt", rule);
  const Real k = JumpFactorForOffset(1, 28);
  EXPECT_EQ(12, DirectLandingCoordinate(k, 1, 0) - 0);
  // 12.5 + 1 is 13.5, which rounds to the even 14, a move of 13. From 0 the sum 12.5 rounds to 12,
  // so the distance depends on the start.
  EXPECT_EQ(13, DirectLandingCoordinate(k, 1, 1) - 1);
  // (3, 28): Lx = 37.5 rounds up to 38; the search itself refuses it.
  EXPECT_TRUE(SearchReading(3, 28).Doubt);
  EXPECT_FALSE(RecordLandsSoundly({3, 28, 38, 350}, &rule, &detail));
  EXPECT_EQ("rounding doubt", rule);
}

TEST(JumpTableCheck, NamesEveryBrokenRecord) {
  const std::vector<JumpVectorRecord> good = Table();
  // Records are numbered from 1, so the size is also the number of the last record.
  const long last = static_cast<long>(good.size());
  struct Case {
    const char* Name;
    std::vector<JumpVectorRecord> Records;
    Found Expected;
  };
  std::vector<Case> cases;
  {
    auto t = good;
    // Only the second of the pair is named: record 100 is still flatter than 99, record 101 is now
    // steeper than 100, and 102 is flatter than both.
    std::swap(t[99], t[100]);  // records 100 and 101
    cases.push_back({"swapped neighbours", t, {{101, "out of order"}}});
  }
  {
    auto t = good;
    // A zero X leaves the record without a ratio, and the expected set has no "out of order" for
    // it or for its neighbour.
    t[49].LandingOffsetX = 0;
    cases.push_back({"LandingOffsetX 0", t, {{50, "LandingOffsetX 0"}, {50, "wrong landing offset"}}});
  }
  {
    auto t = good;
    t[1].LandingOffsetY -= 1;
    // Shortening the flat record's X leaves its ratio at 0, so only the landing offset is wrong.
    t.back().LandingOffsetX -= 1;
    cases.push_back({"wrong landing offsets", t,
                     {{2, "wrong landing offset"}, {last, "wrong landing offset"}}});
  }
  {
    auto t = good;
    t[9].LandingOffsetX = 0;
    // A second fault far behind the first, to show that the checker goes on after a bad record.
    std::swap(t[200], t[201]);
    cases.push_back({"two faults", t,
                     {{10, "LandingOffsetX 0"}, {10, "wrong landing offset"}, {202, "out of order"}}});
  }
  {
    auto t = good;
    // The record before it becomes the last one, hence last - 1 in the expectation.
    t.pop_back();
    cases.push_back({"no flat record", t, {{last - 1, "last ratio not 0"}}});
  }
  // A small table written by hand: the placeholder, the faulty record, then a sound flat record
  // that satisfies the rule about the last ratio, so that only the fault under test is reported.
  cases.push_back({"exact half", {{}, {1, 28, 12, 350}, {22, 0, 350, 0}}, {{2, "rounding doubt"}}});
  cases.push_back({"waypoint too long", {{}, {161, 0, 350, 0}}, {{2, "waypoint limits"}}});
  cases.push_back({"waypoint of 21 LY", {{}, {21, 0, 350, 0}}, {{2, "waypoint limits"}}});
  cases.push_back({"negative LandingOffsetX", {{}, {22, 0, -350, 0}},
                   {{2, "LandingOffsetX negative"}, {2, "wrong landing offset"}, {2, "last ratio not 0"}}});
  cases.push_back({"only the placeholder", {{}}, {{0, "no records"}}});
  for (const Case& c : cases) EXPECT_EQ(c.Expected, Problems(c.Records)) << c.Name;
}

TEST(JumpTableCheck, FileLength) {
  const std::string good = EncodeJumpTable(Table());
  // Takes raw bytes, since Problems encodes whole records and could not produce a file of broken
  // length.
  const auto rules = [](const std::string& bytes) {
    Found found;
    for (const TableProblem& p : CheckJumpTable(bytes, StartRange::Sample)) found.insert({p.Record, p.Rule});
    return found;
  };
  EXPECT_EQ((Found{{0, "empty"}}), rules(""));
  EXPECT_EQ((Found{{0, "length"}}), rules(good + "abc"));
  // Nine bytes are one six-byte record and half of another. The whole one is the placeholder, so
  // the table also counts as having no records.
  EXPECT_EQ((Found{{0, "length"}, {0, "no records"}}), rules(good.substr(0, 9)));
  EXPECT_EQ(Found{}, rules(good));
}

TEST(JumpTableCheck, RecordBytesAreLittleEndian) {
  uint8_t raw[6];
  EncodeJumpRecord({10, 250, 300, -2}, raw);
  // 300 is 0x012C and is stored as 2C 01; -2 is stored as FE FF. The waypoint offsets take one
  // unsigned byte each, so 250 must come back as 250 and not as a negative number.
  const uint8_t expected[6] = {10, 250, 0x2C, 0x01, 0xFE, 0xFF};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], raw[i]) << i;
  const JumpVectorRecord back = DecodeJumpRecord(raw);
  EXPECT_EQ(250, back.WaypointOffsetY);
  EXPECT_EQ(300, back.LandingOffsetX);
  EXPECT_EQ(-2, back.LandingOffsetY);
}

TEST(JumpTableTool, WritesAndChecks) {
  const std::string folder = MakeTempFolder();
  const std::string path = folder + "/catsclaw.dat";
  ToolRun run = RunTool("catsclaw-table", Quoted(path));
  ASSERT_EQ(0, run.Status) << run.Output;
  EXPECT_EQ(EncodeJumpTable(Table()), ReadFile(path));

  run = RunTool("catsclaw-table", "--check " + Quoted(path));
  EXPECT_EQ(0, run.Status) << run.Output;
  // A single newline means that a good table gets one line of report and nothing else.
  EXPECT_EQ(1, std::count(run.Output.begin(), run.Output.end(), '\n')) << run.Output;
  EXPECT_NE(std::string::npos, run.Output.find("every rule holds")) << run.Output;

  // auto drops the reference and makes a copy, so the shared table stays intact for other tests.
  auto broken = Table();
  broken[49].LandingOffsetX = 0;
  std::swap(broken[99], broken[100]);
  WriteFile(path, EncodeJumpTable(broken));
  run = RunTool("catsclaw-table", "--check " + Quoted(path));
  EXPECT_EQ(1, run.Status);
  EXPECT_NE(std::string::npos, run.Output.find("record 50: LandingOffsetX 0: landing offset (0, "))
      << run.Output;
  EXPECT_NE(std::string::npos, run.Output.find("record 101: out of order: ratio ")) << run.Output;

  WriteFile(path, "");
  run = RunTool("catsclaw-table", "--check " + Quoted(path));
  EXPECT_EQ(1, run.Status);
  EXPECT_NE(std::string::npos, run.Output.find("file: empty")) << run.Output;
}

TEST(JumpTableTool, BadCommandLines) {
  const std::string folder = MakeTempFolder();
  // In turn: nothing at all, an option without its file, an unknown option, one argument too many,
  // an input that does not exist and an output folder that does not exist. Each must fail and also
  // say something.
  for (const std::string& args : std::vector<std::string>{"", "--check", "--frobnicate x", "a b",
                                 "--check " + Quoted(folder + "/missing.dat"),
                                 Quoted(folder + "/no/such/folder/catsclaw.dat")}) {
    const ToolRun run = RunTool("catsclaw-table", args);
    EXPECT_NE(0, run.Status) << "args: " << args;
    EXPECT_FALSE(run.Output.empty()) << "args: " << args;
  }
}
