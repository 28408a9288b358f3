#pragma once
#include <cstdint>

// F2: an intermediate point from which two exact jumps reach the destination.
void ComputeDoubleJump();
void ShowScanningNotice();

// A route found by the double-jump scan: the candidate offset (I, J) from
// the location, the intermediate point and the waypoints of its two jumps.
struct DoubleJumpResult {
  int16_t I = 0, J = 0;
  int16_t IntermediateX = 0, IntermediateY = 0;
  int16_t FirstWaypointX = 0, FirstWaypointY = 0;
  int16_t SecondWaypointX = 0, SecondWaypointY = 0;
};

// The 36 candidates below ApexX/ApexY, i-major, both rising, each marking
// its progress cell in the work window; true at the first candidate whose
// two jumps both land exactly. Needs MeasureCourse and DoubleJumpApex first.
bool ScanDoubleJumpCandidates(DoubleJumpResult& route);
