// The exact-landing waypoint search of the program. The answer depends only
// on the two offsets, so it is read from a table made once per run by one
// pass of the candidate loop in its own order: for every landing offset, the
// first candidate that lands on it without doubt. That is the candidate the
// loop of every single search would stop at (a candidate with b above
// offsetY, which that loop may skip, cannot land on offsetY: k exceeds 1.76,
// so a landing's Y is always more than b).
#include <cstring>

#include "console/end_signals.h"
#include "navigation/exact_waypoint_literal.h"
#include "navigation/navigation.h"

namespace {

// Every landing of a candidate lies within 350 x 359 / 350 LY of the start;
// a landing outside the table (none exists) would send its offsets to the
// candidate loop itself.
constexpr int LandingLimit = 384;

struct LandingTable {
  bool Built = false;
  bool Complete = true;
  // The first candidate (a << 8 | b) landing on (x, y); 0 for none.
  uint16_t FirstCandidate[LandingLimit][LandingLimit];
};

LandingTable Table;

void BuildLandingTable() {
  std::memset(Table.FirstCandidate, 0, sizeof Table.FirstCandidate);
  for (int a = 1; a <= CandidateLimit; ++a) {
    EndOnPendingSignal();
    for (int b = 1; b <= CandidateLimit; ++b) {
      if (a * a + b * b < ShortestSquaredLength) continue;
      const CandidateLanding landing = LandingOfCandidate(a, b);
      if (!RoundsWithoutDoubt(landing.Lx) || !RoundsWithoutDoubt(landing.Ly)) continue;
      const long long x = RoundToInteger(landing.Lx);
      const long long y = RoundToInteger(landing.Ly);
      if (x < 0 || y < 0 || x >= LandingLimit || y >= LandingLimit) {
        Table.Complete = false;
        continue;
      }
      uint16_t& first = Table.FirstCandidate[x][y];
      if (first == 0) first = static_cast<uint16_t>(a << 8 | b);
    }
  }
  Table.Built = true;
}

}  // namespace

bool FindExactWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                       int16_t originY, int16_t signX, int16_t signY) {
  return AnswerExactWaypoint(
      offsetX, offsetY, originX, originY, signX, signY, [&](int& a, int& b) {
        if (!Table.Built) BuildLandingTable();
        const bool inTable = offsetX > 0 && offsetY > 0 && offsetX < LandingLimit &&
                             offsetY < LandingLimit;
        if (!inTable && !Table.Complete)
          return RunCandidateLoop(
              offsetY,
              [&](int ca, int cb) { return CandidateLandsOn(ca, cb, offsetX, offsetY); }, a,
              b);
        const uint16_t first = inTable ? Table.FirstCandidate[offsetX][offsetY] : 0;
        if (first != 0) {
          a = first >> 8;
          b = first & 0xFF;
          return true;
        }
        // Where the candidate loop ends after a miss: a = 140, b as far as
        // offsetY let it rise.
        a = CandidateLimit;
        b = offsetY < 0 ? 0 : offsetY > CandidateLimit ? CandidateLimit : offsetY;
        return false;
      });
}
