// The 16-bit course arithmetic every search and tool shares: the signed
// difference of two coordinates, its magnitude and its direction.
#pragma once
#include <cstdint>

// The coordinate difference to - from, wrapped to 16 bits.
inline int16_t SignedDifference(int16_t to, int16_t from) {
  return static_cast<int16_t>(to - from);
}
// |d| in 16-bit arithmetic (-32768 stays -32768).
inline int16_t AbsoluteOffset(int16_t d) { return static_cast<int16_t>(d < 0 ? -d : d); }
// The direction of a difference: -1 when negative, otherwise +1 (zero counts
// as positive). Takes an int so wider candidate offsets keep their sign.
inline int16_t DirectionSign(int d) { return d < 0 ? -1 : 1; }
