// The exact-landing table: for every landing offset, the first candidate of
// the candidate loop that lands on it without doubt. FindExactWaypoint
// answers from the copy compiled into the program, which the build makes with
// this same computation on the target (make_landing_table), so no run pays
// for it.
#pragma once
#include <cstdint>

#include "numbers/jump_rules.h"
#include "numbers/stored_real.h"

// Every landing of a candidate lies within 350 x 359 / 350 LY of the start.
inline constexpr int LandingLimit = 384;

struct LandingTable {
  // Whether every doubt-free landing lies inside the table; when not, the
  // search sends offsets outside it to the candidate loop itself.
  bool Complete = true;
  // The first candidate (a << 8 | b) landing on (x, y); 0 for none.
  uint16_t FirstCandidate[LandingLimit][LandingLimit] = {};
};

// Candidate waypoint offsets (a, b): 1..140 on each axis, squared length at
// least 440.
inline constexpr int CandidateLimit = 140;
inline constexpr int ShortestSquaredLength = 440;

// One pass of the candidate loop in its own order (a outer, b inner, both
// rising) under the rules `Rules` (LandingOfCandidate, RoundsWithoutDoubt:
// the program's own, or one path's in the equivalence test): for every
// landing offset the first candidate that lands on it without doubt.
template <class Rules>
void ComputeLandingTableWith(LandingTable& table) {
  table = LandingTable{};
  for (int a = 1; a <= CandidateLimit; ++a) {
    for (int b = 1; b <= CandidateLimit; ++b) {
      if (a * a + b * b < ShortestSquaredLength) continue;
      const CandidateLanding landing = Rules::LandingOfCandidate(a, b);
      if (!Rules::RoundsWithoutDoubt(landing.Lx) || !Rules::RoundsWithoutDoubt(landing.Ly))
        continue;
      const long long x = RoundToInteger(landing.Lx);
      const long long y = RoundToInteger(landing.Ly);
      if (x < 0 || y < 0 || x >= LandingLimit || y >= LandingLimit) {
        table.Complete = false;
        continue;
      }
      uint16_t& first = table.FirstCandidate[x][y];
      if (first == 0) first = static_cast<uint16_t>(a << 8 | b);
    }
  }
}

// The same under the program's own rules (numbers/jump_rules.h).
void ComputeLandingTable(LandingTable& table);

// The table compiled into the program (generated at build time).
extern const LandingTable BuiltInLandingTable;
