/*
 * Builds the jump table, turns it into bytes and back, and checks such bytes against the table's
 * rules. The generator tries the waypoint offsets, keeps the best landing for each direction and
 * sorts the result by falling ratio. The checker decodes the records, compares neighbours and puts
 * each one through RecordLandsSoundly, collecting problems instead of stopping at the first bad
 * record. Both rely on the same landing model and the same exact comparison of ratios, so they
 * agree on what a landing and an order are.
 */
#include "lib/jump_table.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <utility>

#include "lib/jump_model.h"

namespace {

std::string Pair(long long x, long long y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Ratio(const JumpVectorRecord& r) {
  return std::to_string(r.LandingOffsetY) + "/" + std::to_string(r.LandingOffsetX);
}

// Ratio of `steeper` strictly above that of `flatter`; both LandingOffsetX >= 1.
bool RatioAbove(const JumpVectorRecord& steeper, const JumpVectorRecord& flatter) {
  // Multiplying crosswise avoids the rounding of a division: 3/4 is above 2/3 because 3 x 3 = 9
  // exceeds 2 x 4 = 8. A LandingOffsetX of 0 or less would make the result meaningless.
  return static_cast<long long>(steeper.LandingOffsetY) * flatter.LandingOffsetX >
         static_cast<long long>(flatter.LandingOffsetY) * steeper.LandingOffsetX;
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// |length of the landing offset - 350| in double. Of two landings in one
// direction, m and m' times a primitive length L, the nearer to 350 never
// needs more: equal errors mean (m + m')L = 700 with L then whole (exact in
// double), and otherwise the errors differ by at least 1 / 1400.
double LandingLengthError(long long x, long long y) {
  return std::fabs(std::sqrt(static_cast<double>(x * x + y * y)) - JumpLength);
}

// Lets callers pass null for a text they do not want.
void Set(std::string* target, const std::string& value) {
  if (target) *target = value;
}

}  // namespace

void EncodeJumpRecord(const JumpVectorRecord& record, uint8_t out[JumpRecordSize]) {
  // The bytes are placed one by one, low byte first, so the layout depends on neither the
  // machine's byte order nor the struct's padding. 350 is 0x015E and is stored as 5E 01; -2 is
  // stored as FE FF.
  const auto lx = static_cast<uint16_t>(record.LandingOffsetX);
  const auto ly = static_cast<uint16_t>(record.LandingOffsetY);
  out[0] = record.WaypointOffsetX;
  out[1] = record.WaypointOffsetY;
  out[2] = static_cast<uint8_t>(lx & 0xFF);
  out[3] = static_cast<uint8_t>(lx >> 8);
  out[4] = static_cast<uint8_t>(ly & 0xFF);
  out[5] = static_cast<uint8_t>(ly >> 8);
}

JumpVectorRecord DecodeJumpRecord(const uint8_t in[JumpRecordSize]) {
  JumpVectorRecord record;
  record.WaypointOffsetX = in[0];
  record.WaypointOffsetY = in[1];
  // The two bytes are joined as an unsigned value first and then read as signed: FE FF gives
  // 65534, which becomes -2.
  record.LandingOffsetX = static_cast<int16_t>(static_cast<uint16_t>(in[2] | (in[3] << 8)));
  record.LandingOffsetY = static_cast<int16_t>(static_cast<uint16_t>(in[4] | (in[5] << 8)));
  return record;
}

std::string EncodeJumpTable(const std::vector<JumpVectorRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * JumpRecordSize);
  for (const JumpVectorRecord& record : records) {
    uint8_t raw[JumpRecordSize];
    EncodeJumpRecord(record, raw);
    bytes.append(reinterpret_cast<const char*>(raw), JumpRecordSize);
  }
  return bytes;
}

bool RecordLandsSoundly(const JumpVectorRecord& record, std::string* rule, std::string* detail,
                        StartRange starts) {
  const int a = record.WaypointOffsetX;
  const int b = record.WaypointOffsetY;
  const std::string waypoint = "waypoint offset " + Pair(a, b);
  // Limits come first, so an offset that is too short or too long is turned away before a landing
  // is computed from it.
  if (!WithinDirectJumpLimits(a, b)) {
    Set(rule, "waypoint limits");
    Set(detail, waypoint + " is not within |dx| <= " +
                    std::to_string(DirectJumpLimits::MaxOffsetX) + ", |dy| <= " +
                    std::to_string(DirectJumpLimits::MaxOffsetY) + " and longer than " +
                    std::to_string(DirectJumpLimits::MinLengthExclusive) + " LY");
    return false;
  }
  const SearchLanding landing = SearchReading(a, b);
  // Compared before the doubt tests, so a record with a wrong landing is reported as wrong even
  // when its products also lie near a half.
  if (landing.X != record.LandingOffsetX || landing.Y != record.LandingOffsetY) {
    Set(rule, "wrong landing offset");
    Set(detail, waypoint + " lands on " + Pair(landing.X, landing.Y) + ", the record says " +
                    Pair(record.LandingOffsetX, record.LandingOffsetY));
    return false;
  }
  double nearHalf = 0;
  if (landing.Doubt || LandingNearHalf(a, b, &nearHalf)) {
    Set(rule, "rounding doubt");
    Set(detail, waypoint + " gives the landing value " + Number(nearHalf) + ", within " +
                    Number(LandingMargin) + " of a half");
    return false;
  }
  const Real k = JumpFactorForOffset(a, b);
  int badStart = 0;
  const struct {
    const char* axis;
    int offset;
    long long expected;
  } axes[2] = {{"X", a, record.LandingOffsetX}, {"Y", b, record.LandingOffsetY}};
  // The axes are tried separately, since each landing coordinate depends only on its own offset
  // and start; the first start that differs ends the check.
  for (const auto& axis : axes) {
    const bool alike =
        starts == StartRange::Every
            ? DirectLandsAlikeFromEveryStart(k, axis.offset, axis.expected, &badStart)
            : DirectLandsAlikeFromSampleStarts(k, axis.offset, axis.expected, &badStart);
    if (!alike) {
      // Worked out again from the reported start, only to show in the message how far the jump
      // really moves.
      const long long moved = DirectLandingCoordinate(k, axis.offset, badStart) - badStart;
      Set(rule, "rounding doubt");
      Set(detail, waypoint + ": the direct jump from " + axis.axis + " = " +
                      std::to_string(badStart) + " moves " + std::to_string(moved) + ", not " +
                      std::to_string(axis.expected));
      return false;
    }
  }
  return true;
}

std::vector<JumpVectorRecord> BuildJumpTable() {
  // Best sound candidate per direction (reduced LandingOffsetY, LandingOffsetX).
  struct Candidate {
    JumpVectorRecord Record;
    double LengthError = 0;   // |landing length - 350|
    long long WaypointSquared = 0;
  };
  // The key is the landing offset divided by its greatest common divisor, so landings on one line
  // from the start share an entry. (280, 210) has divisor 70 and key (3, 4); its length is exactly
  // 350, so its error is 0.
  std::map<std::pair<int, int>, Candidate> best;
  for (int a = 1; a <= DirectJumpLimits::MaxOffsetX; ++a) {
    // b starts at 0 so that landings along the X axis, with ratio 0, are candidates for the last
    // record.
    for (int b = 0; b <= DirectJumpLimits::MaxOffsetY; ++b) {
      // These are the limit and margin tests of RecordLandsSoundly. The landing needs no
      // comparison here because the record is filled from SearchReading itself; the direct jump is
      // not tried in this loop.
      if (!WithinDirectJumpLimits(a, b) || LandingNearHalf(a, b)) continue;
      const SearchLanding landing = SearchReading(a, b);
      if (landing.Doubt) continue;
      Candidate c;
      c.Record.WaypointOffsetX = static_cast<uint8_t>(a);
      c.Record.WaypointOffsetY = static_cast<uint8_t>(b);
      c.Record.LandingOffsetX = static_cast<int16_t>(landing.X);
      c.Record.LandingOffsetY = static_cast<int16_t>(landing.Y);
      c.LengthError = LandingLengthError(landing.X, landing.Y);
      c.WaypointSquared = static_cast<long long>(a) * a + static_cast<long long>(b) * b;
      const long long g = std::gcd(landing.X, landing.Y);
      const std::pair<int, int> direction{static_cast<int>(landing.Y / g),
                                          static_cast<int>(landing.X / g)};
      auto found = best.find(direction);
      // Nearest 350 first; then the shorter waypoint (a rising within it,
      // which the loop order gives by keeping the first).
      if (found == best.end() || c.LengthError < found->second.LengthError ||
          (c.LengthError == found->second.LengthError &&
           c.WaypointSquared < found->second.WaypointSquared)) {
        best[direction] = c;
      }
    }
  }
  std::vector<JumpVectorRecord> records;
  records.reserve(best.size());
  for (const auto& entry : best) records.push_back(entry.second.Record);
  // The map is ordered by its key pairs, not by ratio, so a sort is needed. Each direction occurs
  // once, so no two ratios are equal and the order is strictly falling.
  std::sort(records.begin(), records.end(), RatioAbove);
  // Added after the sort: with LandingOffsetX 0 it would compare as equal to every record and
  // break the ordering that std::sort requires.
  records.insert(records.begin(), JumpVectorRecord{});  // record 1, never read
  return records;
}

std::vector<TableProblem> CheckJumpTable(const std::string& bytes, StartRange starts) {
  std::vector<TableProblem> problems;
  if (bytes.empty()) {
    problems.push_back({0, "empty", "the file is empty"});
    return problems;
  }
  // Rounds down, so the whole records are still checked when the length is wrong: 20 bytes give 3
  // records, and the 2 left over are reported only as a length problem.
  const long count = static_cast<long>(bytes.size() / JumpRecordSize);
  if (bytes.size() % JumpRecordSize != 0) {
    problems.push_back({0, "length",
                        "length " + std::to_string(bytes.size()) +
                            " bytes is not a multiple of 6 (the lookup would read past the end)"});
  }
  if (count < 2) {
    problems.push_back({0, "no records", "no record after the placeholder record 1"});
    return problems;
  }
  std::vector<JumpVectorRecord> records(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i)
    records[static_cast<size_t>(i)] =
        DecodeJumpRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + i * JumpRecordSize);

  // Records with LandingOffsetX of 0 or less are passed over, so the next good one is compared
  // with the last good one. 0 means none yet.
  long previous = 0;  // last record with LandingOffsetX >= 1, for the order
  for (long number = 2; number <= count; ++number) {
    const JumpVectorRecord& r = records[static_cast<size_t>(number - 1)];
    if (r.LandingOffsetX <= 0) {
      problems.push_back({number, r.LandingOffsetX == 0 ? "LandingOffsetX 0" : "LandingOffsetX negative",
                          "landing offset " + Pair(r.LandingOffsetX, r.LandingOffsetY) +
                              "; records after the first need LandingOffsetX of 1 or more"});
    } else {
      if (previous != 0 && !RatioAbove(records[static_cast<size_t>(previous - 1)], r)) {
        problems.push_back({number, "out of order",
                            "ratio " + Ratio(r) + " is not below the ratio " +
                                Ratio(records[static_cast<size_t>(previous - 1)]) + " of record " +
                                std::to_string(previous)});
      }
      // Moves on even after an order problem. For the ratios 0.9, 0.5, 0.7, 0.4 only 0.7 is
      // reported, since 0.4 is then compared with 0.7.
      previous = number;
    }
    std::string rule, detail;
    // Runs whatever the tests above found, so one record can add more than one problem.
    if (!RecordLandsSoundly(r, &rule, &detail, starts)) problems.push_back({number, rule, detail});
  }
  const JumpVectorRecord& last = records.back();
  if (last.LandingOffsetY != 0 || last.LandingOffsetX <= 0) {
    problems.push_back({count, "last ratio not 0",
                        "the last record's landing offset is " +
                            Pair(last.LandingOffsetX, last.LandingOffsetY) +
                            "; it needs ratio 0 so that every slope finds a record"});
  }
  return problems;
}

std::string DescribeProblem(const TableProblem& problem) {
  const std::string where =
      problem.Record == 0 ? std::string("file") : "record " + std::to_string(problem.Record);
  return where + ": " + problem.Rule + ": " + problem.Detail;
}

bool ReadFileBytes(const std::string& path, std::string* bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    Set(error, path + ": " + std::strerror(errno));
    return false;
  }
  bytes->clear();
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may change errno.
  const int readErrno = errno;
  std::fclose(file);
  if (failed) {
    Set(error, path + ": " + std::strerror(readErrno));
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Set(error, path + ": " + std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  // Closed even after a failed write, so the handle is released. Buffered bytes may first reach
  // the disk here, so a failed close counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    Set(error, path + ": " + std::strerror(written ? errno : writeErrno));
    return false;
  }
  return true;
}
