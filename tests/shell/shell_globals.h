// The course and the other globals of a run, reachable from tests that also
// use the key-script helpers (whose Extended(scan) shares its name with the
// number model's Extended type, so the two headers cannot meet in one file).
#pragma once
#include <cstdint>
#include <string>

struct MainCoordinates {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  bool operator==(const MainCoordinates&) const = default;
};

// Every global a run uses back to its start value.
void ResetRunGlobals();
MainCoordinates CurrentCoordinates();
void SetCoordinates(const MainCoordinates& coordinates);

// The binding of catsclaw.dat (declared with the navigation core).
extern std::string JumpVectorFilePath;
