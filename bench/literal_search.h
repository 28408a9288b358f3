// The literal algorithms the product is measured against: the planet scan,
// the enhanced double-jump search and the double jump written as their
// plain loops, each calling the literal exact-landing search (the one that
// tries every candidate at every call). Screen output is the same as the
// product's, so that both sides of a case do the same drawing.
#pragma once
#include <cstdint>

#include "search/reverse_check.h"

// The literal exact-landing search (same contract as FindExactWaypoint): the
// reference of tests/support/reference, every landing worked out anew.
bool LiteralWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                     int16_t originY, int16_t signX, int16_t signY);

// The planet scan over all 500 planets.
void ScanReachablePlanetsLiteral(int16_t x, int16_t y);
// The planets the literal scan found last, packed from entry 1, 0 after.
extern int16_t LiteralReachable[TargetListSize + 1];

struct IntermediateRecord;

// The enhanced double-jump search without its pages: the notice, the
// candidate loop with its screen lines, scans and progress arrow; reporting
// is not transcribed (the benchmarks run with reporting off). Returns the
// number of records kept; LiteralResults() gives them.
int SearchIntermediatePointsLiteral();
IntermediateRecord* const* LiteralResults();

// That search followed by the product's result pages.
void EnhancedDoubleJumpLiteral();

// The double jump (F2) with its screens; reporting is not transcribed.
void ComputeDoubleJumpLiteral();
