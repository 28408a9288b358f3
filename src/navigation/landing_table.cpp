#include "navigation/landing_table.h"

namespace {

// The program's rules, as the template takes them.
struct ProgramRules {
  static CandidateLanding LandingOfCandidate(int a, int b) { return ::LandingOfCandidate(a, b); }
  static bool RoundsWithoutDoubt(Real landing) { return ::RoundsWithoutDoubt(landing); }
};

}  // namespace

void ComputeLandingTable(LandingTable& table) { ComputeLandingTableWith<ProgramRules>(table); }
