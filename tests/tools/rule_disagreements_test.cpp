// The direct jump rounds the absolute landing coordinate of the unstored
// product; the exact-landing search's model stores each product and rounds
// the offset. Both rules are kept as they are; this walks every waypoint
// offset the direct jump accepts and lists where the two disagree, so the
// difference stays known and bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "tools_fixture.h"
#include "tools/direct_jump.h"
#include "support/course.h"

namespace {

enum class HalfKind {
  ExactHalf,   // the product is exactly m + 0.5: the start's parity decides
  StoredHalf,  // only the stored product is a half: differs from every start
  Other,
};

struct AxisDisagreement {
  int Delta;       // the waypoint offset on this axis
  int Model;       // offset the search's model gives
  int FromEven;    // offset the direct jump gives from an even start
  int FromOdd;     // ... and from an odd start
  HalfKind Kind;
};

// One axis of a jump with factor k: both rules, from an even and an odd start.
bool CompareAxis(Real k, int delta, AxisDisagreement& out) {
  const long double product = static_cast<long double>(k) * delta;
  const Real stored = product;
  const int model = static_cast<int>(RoundToInteger(stored));
  const int16_t even = 1000, odd = 1001;
  const int fromEven = DirectJumpLanding(k, static_cast<int16_t>(delta), even) - even;
  const int fromOdd = DirectJumpLanding(k, static_cast<int16_t>(delta), odd) - odd;
  if (fromEven == model && fromOdd == model) return false;
  const long double half = std::floor(product) + 0.5L;
  HalfKind kind = HalfKind::Other;
  if (product == half) {
    kind = HalfKind::ExactHalf;
  } else if (static_cast<long double>(stored) == std::floor(static_cast<long double>(stored)) + 0.5L) {
    kind = HalfKind::StoredHalf;
  }
  out = {delta, model, fromEven, fromOdd, kind};
  return true;
}

struct PairDisagreement {
  int A, B;
  bool HasX = false, HasY = false;
  AxisDisagreement X{}, Y{};
  bool SearchGivesIt = false;  // the exact-landing search hands out (A, B)
};

std::vector<PairDisagreement> EnumerateDisagreements() {
  std::vector<PairDisagreement> found;
  for (int a = -160; a <= 160; ++a) {
    for (int b = -140; b <= 140; ++b) {
      const Real k = DirectJumpFactor(static_cast<int16_t>(a), static_cast<int16_t>(b));
      if (static_cast<long double>(k) == 0) continue;
      PairDisagreement d;
      d.A = a;
      d.B = b;
      d.HasX = CompareAxis(k, a, d.X);
      d.HasY = CompareAxis(k, b, d.Y);
      if (!d.HasX && !d.HasY) continue;
      found.push_back(d);
    }
  }
  return found;
}

std::string Describe(const PairDisagreement& d) {
  std::ostringstream out;
  out << "waypoint offset (" << d.A << "," << d.B << ")";
  auto axis = [&](const char* name, const AxisDisagreement& x) {
    out << " " << name << ": model " << x.Model << ", direct " << x.FromEven << " (even start) / "
        << x.FromOdd << " (odd start)"
        << (x.Kind == HalfKind::ExactHalf ? " [exact half]"
            : x.Kind == HalfKind::StoredHalf ? " [stored half]" : " [other]");
  };
  if (d.HasX) axis("X", d.X);
  if (d.HasY) axis("Y", d.Y);
  if (d.SearchGivesIt) out << " <- handed out by the exact-landing search";
  return out.str();
}

TEST(RuleDisagreementTest, DirectJumpAgainstTheSearchModel) {
  std::vector<PairDisagreement> all = EnumerateDisagreements();
  int exactHalves = 0, storedHalves = 0, other = 0, handedOut = 0;
  for (PairDisagreement& d : all) {
    for (const AxisDisagreement* x : {d.HasX ? &d.X : nullptr, d.HasY ? &d.Y : nullptr}) {
      if (!x) continue;
      if (x->Kind == HalfKind::ExactHalf) {
        ++exactHalves;
        // An exact half: the direct jump agrees from an even start and is
        // one LY off (further out) from an odd one.
        EXPECT_EQ(x->FromEven, x->Model) << Describe(d);
        EXPECT_EQ(std::abs(x->FromOdd - x->Model), 1) << Describe(d);
      } else if (x->Kind == HalfKind::StoredHalf) {
        ++storedHalves;
        EXPECT_EQ(x->FromEven, x->FromOdd) << Describe(d);
        EXPECT_EQ(std::abs(x->FromEven - x->Model), 1) << Describe(d);
      } else {
        ++other;
        ADD_FAILURE() << "a disagreement of neither kind: " << Describe(d);
      }
    }
    // Whether the program itself hands out this waypoint for the model's
    // landing: the exact-landing search works on positive offsets.
    if (d.A > 0 && d.B > 0 && d.A <= 140) {
      const Real k = DirectJumpFactor(static_cast<int16_t>(d.A), static_cast<int16_t>(d.B));
      const int ox = static_cast<int>(RoundToInteger(Real(static_cast<long double>(k) * d.A)));
      const int oy = static_cast<int>(RoundToInteger(Real(static_cast<long double>(k) * d.B)));
      const ExactWaypoint w =
          FindExactWaypoint(static_cast<int16_t>(ox), static_cast<int16_t>(oy), 0, 0, 1, 1);
      if (w.Found && w.X == d.A && w.Y == d.B) {
        d.SearchGivesIt = true;
        ++handedOut;
      }
    }
  }
  std::cout << all.size() << " waypoint offsets disagree (" << exactHalves << " exact-half axes, "
            << storedHalves << " stored-half axes, " << other << " other); " << handedOut
            << " of them are handed out by the exact-landing search\n";
  // Both rules treat the four quadrants alike; the list (printed when
  // CATSCLAW_LIST_DISAGREEMENTS is set) shows the first.
  const bool listAll = std::getenv("CATSCLAW_LIST_DISAGREEMENTS") != nullptr;
  int quadrant = 0, quadrantStored = 0;
  for (const PairDisagreement& d : all) {
    if (d.A < 0 || d.B < 0) continue;
    ++quadrant;
    const bool storedHalf = (d.HasX && d.X.Kind == HalfKind::StoredHalf) ||
                            (d.HasY && d.Y.Kind == HalfKind::StoredHalf);
    if (storedHalf) ++quadrantStored;
    if (listAll && (d.SearchGivesIt || storedHalf)) std::cout << "  " << Describe(d) << "\n";
  }
  std::cout << quadrant << " of them with both offsets 0 or more, " << quadrantStored
            << " of those with a stored half\n";

  auto find = [&](int a, int b) -> const PairDisagreement* {
    for (const PairDisagreement& d : all)
      if (d.A == a && d.B == b) return &d;
    return nullptr;
  };
  // (1, 28) lands on (12, 350) under the model (12.5 rounds down to 12), and
  // one LY further, 13, from an odd start under the direct jump.
  const PairDisagreement* half = find(1, 28);
  ASSERT_NE(half, nullptr);
  EXPECT_TRUE(half->HasX);
  EXPECT_FALSE(half->HasY);
  EXPECT_EQ(half->X.Model, 12);
  EXPECT_EQ(half->X.FromEven, 12);
  EXPECT_EQ(half->X.FromOdd, 13);
  EXPECT_TRUE(half->SearchGivesIt);
  // (45, 51): the stored product is 262.5 (model 262), the unstored one lies
  // above the half, so the direct jump lands on 263 from every start.
  const PairDisagreement* stored = find(45, 51);
  ASSERT_NE(stored, nullptr);
  EXPECT_FALSE(stored->HasX);
  EXPECT_EQ(stored->Y.Model, 262);
  EXPECT_EQ(stored->Y.FromEven, 263);
  EXPECT_EQ(stored->Y.FromOdd, 263);
  EXPECT_EQ(stored->Y.Kind, HalfKind::StoredHalf);
  EXPECT_TRUE(stored->SearchGivesIt);

  // Of the waypoints the search hands out, only (45, 51) and (51, 45), for
  // the landings (232, 262) and (262, 232), disagree from every start; all
  // others are exact halves and disagree from odd starts only.
  std::vector<std::pair<int, int>> handedOutStored;
  for (const PairDisagreement& d : all) {
    if (!d.SearchGivesIt) continue;
    if ((d.HasX && d.X.Kind == HalfKind::StoredHalf) || (d.HasY && d.Y.Kind == HalfKind::StoredHalf))
      handedOutStored.push_back({d.A, d.B});
  }
  EXPECT_EQ(handedOutStored, (std::vector<std::pair<int, int>>{{45, 51}, {51, 45}}));
}

}  // namespace
