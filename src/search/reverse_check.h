// F5: the reverse jump check and the planet scan it shares with F6.
#pragma once
#include <cstdint>

inline constexpr int ReachableListSize = 15;
// Ids of the planets the last scan found, entries 1..15; 0 marks an empty one.
extern int16_t ReachableList[ReachableListSize + 1];

void ScanReachablePlanets(int16_t x, int16_t y);
void ReverseJumpCheck();
