// The scan of the jump-vector table for a course's slope, over any source of
// records and under any rules (CompareSlopeWithRatio): the program runs it on
// catsclaw.dat with its own rules (jump_vectors.cpp), the equivalence test on
// our table with each path's.
#pragma once

#include "numbers/course_rules.h"
#include "numbers/jump_rules.h"
#include "numbers/jump_vector_record.h"
#include "numbers/stored_real.h"

// Serves every course steeper than record 2: a waypoint 50 LY straight ahead
// lands 350 LY straight ahead.
inline constexpr JumpVectorRecord VerticalVector{0, 50, 0, JumpLength};

// Scans `records` (Next() gives the next record, AtEnd() says whether one
// is left) for `slope`: record 1 is taken (an empty source fails in Next())
// and never compared; from record 2 on, the records are compared in order
// until the slope is not below one's ratio. Then `chosen` becomes that
// record when the two are equal, else the one before (VerticalVector before
// the first compared). Returns whether one was found; `chosen` is left as
// it was when not.
template <class Rules, class Records>
bool ScanJumpVectors(Real slope, Records& records, JumpVectorRecord& chosen) {
  JumpVectorRecord previous = VerticalVector;
  bool found = false;
  JumpVectorRecord current = records.Next();
  SlopeOrder order = SlopeOrder::Above;
  while (!records.AtEnd() && !found) {
    current = records.Next();
    // A record with LandingOffsetX 0 breaks the table's rules and has no
    // ratio. It is passed over as if it were not in the file: never compared,
    // never kept as previous, never chosen, so a broken record cannot become
    // the vector a route is placed with. (Its only sound reading, a vertical
    // landing, is what the built-in record already serves.)
    if (current.LandingOffsetX == 0) continue;
    // The stored slope against the record's unstored ratio.
    order = Rules::CompareSlopeWithRatio(slope, current.LandingOffsetY, current.LandingOffsetX);
    if (order == SlopeOrder::Below) {
      previous = current;
    } else {
      found = true;
    }
  }
  if (found) chosen = order == SlopeOrder::Equal ? current : previous;
  return found;
}
