// The exact-landing table: for every landing offset, the first candidate of
// the candidate loop that lands on it without doubt. FindExactWaypoint
// answers from the copy compiled into the program, which the build makes with
// this same computation on the target (make_landing_table), so no run pays
// for it.
#pragma once
#include <cstdint>

// Every landing of a candidate lies within 350 x 359 / 350 LY of the start.
inline constexpr int LandingLimit = 384;

struct LandingTable {
  // Whether every doubt-free landing lies inside the table; when not, the
  // search sends offsets outside it to the candidate loop itself.
  bool Complete = true;
  // The first candidate (a << 8 | b) landing on (x, y); 0 for none.
  uint16_t FirstCandidate[LandingLimit][LandingLimit] = {};
};

// One pass of the candidate loop in its own order (a outer, b inner, both
// rising) under the number model: for every landing offset the first
// candidate that lands on it without doubt.
void ComputeLandingTable(LandingTable& table);

// The table compiled into the program (generated at build time).
extern const LandingTable BuiltInLandingTable;
