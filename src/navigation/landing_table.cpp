#include "navigation/landing_table.h"

#include "navigation/exact_waypoint_literal.h"

void ComputeLandingTable(LandingTable& table) {
  table = LandingTable{};
  for (int a = 1; a <= CandidateLimit; ++a) {
    for (int b = 1; b <= CandidateLimit; ++b) {
      if (a * a + b * b < ShortestSquaredLength) continue;
      const CandidateLanding landing = LandingOfCandidate(a, b);
      if (!RoundsWithoutDoubt(landing.Lx) || !RoundsWithoutDoubt(landing.Ly)) continue;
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
